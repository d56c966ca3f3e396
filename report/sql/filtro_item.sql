-- The filters every item meets, sold, returned or shipped as a bonus; the
-- period, the operation category and the choices of order, client and
-- category (filtro_escolhas) are the includer's.
-- Switch "total": cancelled and refused invoices count too.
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
       -- the companies the user may see bound every run, with or without a list
       and rvf.codigo_empresa in (select p.codigo_empresa from orbex.empresas_permitidas p)
       and (par.empresa = 0
            or (par.empresa = 1
                and rvf.codigo_empresa = any(par.lista_empresa)))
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
                and rvf.sequencial_linha = any(par.lista_linha)))
--@if !total
       and rvf.situacao_nota not in ('C', 'R')
--@endif
