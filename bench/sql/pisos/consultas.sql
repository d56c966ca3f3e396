-- What no floor counts: the host's cost and freight functions called once for
-- each of the period's items, as the queries call them, and nothing else.
-- Switch "devolucoes": the items returned or shipped as a bonus, with their
-- cost at the movement date; otherwise the items billed in the period.
-- Switch "sem_chamadas": the same items read with the same arguments and no
-- call, so that the difference is the time of the calls alone.
select count(*)                                                        as itens,
--@if sem_chamadas
       sum(length(rvf.codigo_produto) + rvf.codigo_empresa
           + extract(epoch from rvf.data_custo))                       as custo,
       sum(case when rvf.valor_frete <> 0 then null
                else rvf.sequencial_romaneio
           end
           + rvf.id_item_nota)                                         as frete
--@else
       sum(coalesce(orbex_mat.custo_medio_capote(rvf.codigo_produto, rvf.data_custo, rvf.codigo_empresa),
                    orbex_mat.custo_medio(rvf.codigo_produto, rvf.data_custo, rvf.codigo_empresa),
                    0))                                                as custo,
       sum(orbex_ven.rateio_frete_item(case when rvf.valor_frete <> 0 then null
                                            else rvf.sequencial_romaneio
                                       end,
                                       rvf.id_item_nota))              as frete
--@endif
  from (select v.*,
--@if devolucoes
               v.data_movimento                                        as data_custo
          from orbex_ven.v_relacao_faturamento v
         where v.data_movimento >= cast(:inicio as timestamp)
           and v.data_movimento < cast(:fim as timestamp)
           and v.operacao_categoria in ('D', 'B')
--@else
               v.data_faturamento                                      as data_custo
          from orbex_ven.v_relacao_faturamento v
         where v.data_faturamento >= cast(:inicio as timestamp)
           and v.data_faturamento < cast(:fim as timestamp)
           and v.operacao_categoria = 'V'
--@endif
       ) rvf
