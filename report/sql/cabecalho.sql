-- Header columns: the filters as the report header prints them, "<Todos>" or
-- "<Todas>" for a filter not in force. Reads "par".
-- Switches: "agente_codigo" (the agent by code alone), "cliente_nome" (the
-- client by trade name alone); otherwise each by code and name.
           trim(session_user)                                              as usuario,
           case when par.uf_cliente is null then '<Todos>'
                else (select e.nome from orbex_mat.estado e where e.uf = par.uf_cliente)
           end                                                             as p_estado,
           case when par.cfop = 0 then '<Todas>'
                else cast(trim_scale(par.cfop) as varchar)
           end                                                             as p_cfop,
           case when par.p_codigo_representante = 0 then '<Todos>'
--@if agente_codigo
                else cast(par.p_codigo_representante as varchar)
--@else
                else (select concat(r.codigo_representante, ' - ', r.razao_social)
                        from orbex_fin.representante r
                       where r.codigo_representante = par.p_codigo_representante)
--@endif
           end                                                             as p_codigo_representante,
           case when par.codigo_cliente = 0 then '<Todos>'
--@if cliente_nome
                else (select c.nome_fantazia
--@else
                else (select concat(c.codigo_cliente, ' - ', c.nome_fantazia)
--@endif
                        from orbex_fin.cliente c
                       where c.codigo_cliente = par.codigo_cliente)
           end                                                             as p_codigo_cliente,
           case when par.sequencial_pedido = 0 then '<Todos>'
                else cast(par.sequencial_pedido as varchar)
           end                                                             as p_sequencial_pedido,
           case when par.codigo_produto = 0 then '<Todos>'
                else (select concat(p.codigo_produto, ' - ', p.descricao)
                        from orbex_ven.produto p
                       where cast(p.codigo_produto as numeric) = par.codigo_produto
                       order by p.sequencial_produto
                       limit 1)
           end                                                             as p_codigo_produto,
           case when par.codigo_almoxarifado = 0 then '<Todos>'
                else (select concat(a.codigo_almoxarifado, ' - ', a.nome)
                        from orbex_mat.almoxarifado a
                       where a.codigo_almoxarifado = par.codigo_almoxarifado)
           end                                                             as p_codigo_almoxarifado,
           -- the single product line of the run: none chosen, exactly one, or null for several
           case when par.sequencial_linha = 0 then '<Todas>'
                else (select concat(l.codigo_linha, ' - ', l.descricao)
                        from orbex_ven.linha l
                       where l.sequencial_linha = par.sequencial_linha)
           end                                                             as p_linha,
           par.p_data_inicial,
           par.p_data_final,
