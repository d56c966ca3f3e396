-- The filters that differ between an item sold, returned or shipped as a
-- bonus: the order, the client and the categories. Every line starts with
-- "and", so the includer may put them after any condition.
-- Switches: "pedido_obrigatorio" and "cliente_obrigatorio" (the order or the
-- client must equal itself even when none is chosen, so a row without one
-- never passes), "categorias_entrada" (returns: the entry categories filter,
-- the exit categories do not).
--@if pedido_obrigatorio
       and case when par.sequencial_pedido = 0
                then rvf.sequencial_pedido is not null
                else rvf.sequencial_pedido = par.sequencial_pedido
           end
--@else
       and (par.sequencial_pedido = 0
            or coalesce(rvf.sequencial_pedido, 0) = par.sequencial_pedido)
--@endif
--@if cliente_obrigatorio
       and case when par.codigo_cliente = 0
                then rvf.codigo_cliente is not null
                else rvf.codigo_cliente = par.codigo_cliente
           end
--@else
       and (par.codigo_cliente = 0
            or coalesce(rvf.codigo_cliente, 0) = par.codigo_cliente)
--@endif
--@if categorias_entrada
       and (par.categoria_entrada = 0
            or (par.categoria_entrada = 1
                and rvf.categoria_entrada = any(par.lista_categoria_entrada)))
       and par.categoria_saida in (0, 1)
--@else
       and (par.categoria_saida = 0
            or (par.categoria_saida = 1
                and rvf.categoria_saida = any(par.lista_categoria_saida)))
       and par.categoria_entrada in (0, 1)
--@endif
