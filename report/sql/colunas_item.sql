-- Columns every item brings along, whether sold, returned or shipped as a
-- bonus: what its values are computed from (valores_linha). Reads rvf, ip and
-- rateio. The host's functions are called here, in the branch that reads the
-- item, so a union of branches calls them in the processes that read them.
-- Switch "custo_movimento": the cost is taken at the movement date, else at
-- the billing date, as stored, whatever date the line shows.
           rvf.codigo_empresa,
           rvf.razao_social_empresa,
           rvf.sequencial_produto,
           rvf.codigo_produto,
           rvf.descricao_produto,
           rvf.codigo_unidade_medida                                       as unidade,
           rvf.quantidade_unitaria,
           rvf.quantidade_peso,
           rvf.valor_produto_item,
           rvf.valor_frete,
           rvf.sequencial_romaneio,
           rvf.id_item_nota,
           rvf.uf_cliente,
           rvf.comissao                                                    as comissao_nota,
           rvf.valor_custo_icms,
           rvf.estado_emissao,
           rvf.valor_retencao,
           rvf.valor_fundersul,
           rvf.valor_icms,
           rvf.icms_st,
           rvf.valor_ipi,
           rvf.valor_pis,
           rvf.valor_cofins,
           rvf.desconto_item,
           rvf.desconto_contratual,
           rvf.despesas_acessorias                                         as despesas_acessorias_nota,
           rvf.codigo_cliente,
           rvf.codigo_representante,
           ip.valor_unitario,
           ip.comissao                                                     as percentual_comissao,
           rateio.valor                                                    as frete_rateio,
--@if custo_movimento
           coalesce(orbex_mat.custo_medio_capote(rvf.codigo_produto, rvf.data_movimento, rvf.codigo_empresa),
                    orbex_mat.custo_medio(rvf.codigo_produto, rvf.data_movimento, rvf.codigo_empresa),
                    0)                                                     as custo_medio,
--@else
           coalesce(orbex_mat.custo_medio_capote(rvf.codigo_produto, rvf.data_faturamento, rvf.codigo_empresa),
                    orbex_mat.custo_medio(rvf.codigo_produto, rvf.data_faturamento, rvf.codigo_empresa),
                    0)                                                     as custo_medio,
--@endif
