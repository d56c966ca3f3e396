-- The sums of a group of lines: the first level above the lines of every
-- query that lists products. Reads "l" (linhas).
-- Switches: "devolucao" (returns groups, which show no net sale for a bonus
-- group; tipo_devolucao is then a grouping column), "custo_por_linha" (the
-- cost total adds each line's cost rounded first, and the unrounded sum comes
-- too).
           sum(l.base)                                                     as base,
           sum(l.quantidade)                                               as quantidade,
           sum(l.peso)                                                     as peso,
           -- unit cost
           case when sum(l.custo_total) = 0 or sum(l.base) = 0 then 0
                else round(sum(l.custo_total) / sum(l.base), 4)
           end                                                             as custo,
--@if custo_por_linha
           sum(round(l.custo_total, 3))                                    as custo_total,
           sum(l.custo_total)                                              as custo_total_linhas,
--@else
           round(sum(l.custo_total), 3)                                    as custo_total,
--@endif
           sum(l.venda_bruta)                                              as venda_bruta_linhas,
           sum(round(l.venda_bruta, 3))                                    as venda_bruta,
           sum(l.despesa_fixa)                                             as despesa_fixa,
           sum(l.frete)                                                    as frete,
           sum(l.icms)                                                     as icms,
           sum(l.stipi)                                                    as stipi,
           sum(l.pis_cofins)                                               as pis_cofins,
           sum(l.desconto)                                                 as desconto,
           sum(l.despesas_acessorias)                                      as despesas_acessorias,
           sum(l.comissao)                                                 as comissao_linhas,
           coalesce(round(sum(l.comissao), 3), 0)                          as comissao,
--@if devolucao
           case when l.tipo_devolucao = '99' then 0
                else round(sum(l.valor_liquido), 3)
           end                                                             as venda_liquida
--@else
           round(sum(l.valor_liquido), 3)                                  as venda_liquida,
           sum(l.prazo)                                                    as prazo_soma,
           count(l.prazo)                                                  as prazo_contagem
--@endif
