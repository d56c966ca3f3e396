-- The filters every item meets, sold, returned or shipped as a bonus; the
-- period and the operation category are the includer's.
-- Switches: "pedido_obrigatorio" and "cliente_obrigatorio" (the order or the
-- client must equal itself even when none is chosen, so a row without one
-- never passes),
-- "categorias_entrada" (returns: the entry categories filter, the exit
-- categories do not), "total" (cancelled and refused invoices count too).
     where case when par.cfop = 0
                -- no CFOP chosen: it still has to equal itself, so a null CFOP never passes
                then it.cfop is not null
                else it.cfop = par.cfop
           end
       -- the cost warehouse takes no part in the values, but an unknown one empties the
       -- report; asked once per statement (the subquery reads its own "par")
       and exists (select 1
                     from orbex_mat.almoxarifado al
                     join par p
                       on al.codigo_almoxarifado = p.codigo_almoxarifado)
       and (par.empresa = 0
            or (par.empresa = 1
                and rvf.codigo_empresa in (select c.numero from orbex.clausula_in c where c.chave = 2)))
       and (par.p_codigo_representante = 0
            or coalesce(rvf.codigo_representante, 0) = par.p_codigo_representante)
       -- product codes are text holding digits; the filter compares them as numbers
       and (par.codigo_produto = 0
            or cast(rvf.codigo_produto as numeric) = par.codigo_produto)
       -- no state chosen: it still has to equal itself, so a null state never passes
       and case when par.uf_cliente is null
                then rvf.uf_cliente is not null
                else rvf.uf_cliente = par.uf_cliente
           end
       and (par.linha = 0
            or (par.linha = 1
                and rvf.sequencial_linha in (select c.numero from orbex.clausula_in c where c.chave = 25)))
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
                and rvf.categoria_entrada in (select c.numero from orbex.clausula_in c where c.chave = 4)))
       and par.categoria_saida in (0, 1)
--@else
       and (par.categoria_saida = 0
            or (par.categoria_saida = 1
                and rvf.categoria_saida in (select c.numero from orbex.clausula_in c where c.chave = 3)))
       and par.categoria_entrada in (0, 1)
--@endif
--@if !total
       and rvf.situacao_nota not in ('C', 'R')
--@endif
