-- Products that occur in the order chosen (0: in any order); with lines typed in
-- the window, only products of those lines (:linhas holds them one per line).
select /*PRG # 8906*/ * from(
    select p.codigo_produto "Código",
           p.descricao "Descrição"
      from orbex_ven.produto p,
           orbex_ven.linha l
     where exists (select 1
                     from orbex_ven.item_pedido
                    where sequencial_produto = p.sequencial_produto
                      and sequencial_pedido = case when :pedido = 0 then sequencial_pedido else :pedido end)
       and l.sequencial_linha = p.sequencial_linha
--@if LINHAS
       and l.codigo_linha = any (string_to_array(:linhas, chr(10)))
--@endif
     ORDER BY p.codigo_produto::numeric
) produtos
