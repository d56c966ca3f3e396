-- The filters every item meets, sold, returned or shipped as a bonus; the
-- period and the operation category are the includer's.
-- Switches: "pedido_obrigatorio" and "cliente_obrigatorio" (the order or the
-- client must equal itself, so a row without one never passes),
-- "categorias_entrada" (returns: the entry categories filter, the exit
-- categories do not), "total" (cancelled and refused invoices count too).
     where it.cfop = coalesce(nullif(par.cfop, 0), it.cfop)
       -- the cost warehouse takes no part in the values, but an unknown one empties the report
       and exists (select 1
                      from orbex_mat.almoxarifado al
                     where al.codigo_almoxarifado = par.codigo_almoxarifado)
       and (par.empresa = 0
            or (par.empresa = 1
                and rvf.codigo_empresa in (select c.numero from orbex.clausula_in c where c.chave = 2)))
       and (par.p_codigo_representante = 0
            or coalesce(rvf.codigo_representante, 0) = par.p_codigo_representante)
       -- product codes are text holding digits; the filter compares them as numbers
       and (par.codigo_produto = 0
            or cast(rvf.codigo_produto as numeric) = par.codigo_produto)
       -- with no state chosen the state still has to equal itself: a null state never passes
       and rvf.uf_cliente = coalesce(par.uf_cliente, rvf.uf_cliente)
       and (par.linha = 0
            or (par.linha = 1
                and rvf.sequencial_linha in (select c.numero from orbex.clausula_in c where c.chave = 25)))
--@if pedido_obrigatorio
       and rvf.sequencial_pedido = coalesce(nullif(par.sequencial_pedido, 0), rvf.sequencial_pedido)
--@else
       and (par.sequencial_pedido = 0
            or coalesce(rvf.sequencial_pedido, 0) = par.sequencial_pedido)
--@endif
--@if cliente_obrigatorio
       and rvf.codigo_cliente = coalesce(nullif(par.codigo_cliente, 0), rvf.codigo_cliente)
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
