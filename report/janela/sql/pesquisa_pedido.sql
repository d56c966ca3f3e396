-- Orders of the agent and the client chosen in the window; 0 keeps every one.
select /*PRG # 8906*/ * from(
    select sequencial_pedido "Pedido",
           data_faturamento "Data Emissão",
           codigo_empresa "Código Empresa",
           sequencial_romaneio "Romaneio"
      from orbex_ven.pedido p
     where p.codigo_representante = case when :agente = 0 then p.codigo_representante else :agente end
       and p.codigo_cliente = case when :cliente = 0 then p.codigo_cliente else :cliente end
) pedidos
