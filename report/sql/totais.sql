-- Totals of a set of product rows ("p"), over whatever the includer groups
-- them by: all rows, a client or a return type. Every total of the synthetic
-- layouts is one of these; each adds the rows' own values as they stand
-- (rounded where the rows round them), so a total over a client and the
-- total over all rows are the same sum. The rows are those of somas_produto
-- with its switch "custo_por_linha".
-- Switches: "devolucao" (returns rows, which have no payment term but an
-- average weight to add up), "parcial" (only the sums the
-- returns rows divide by their type's or client's: a total of twenty numeric
-- sums per client outgrows the memory of the grouping).
           sum(p.quantidade)                                               as quantidade,
           sum(p.peso)                                                     as peso,
           sum(p.custo_total)                                              as custo_total,
           sum(p.venda_bruta_linhas)                                       as venda_bruta_linhas,
           sum(p.venda_bruta)                                              as venda_bruta,
--@if !parcial
           -- every row's own basis: quantities and weights added together
           sum(p.base)                                                     as base,
           sum(p.custo)                                                    as custo,
           sum(p.custo_total_linhas)                                       as custo_total_linhas,
           sum(p.despesa_fixa)                                             as despesa_fixa,
           sum(p.frete)                                                    as frete,
           sum(p.icms)                                                     as icms,
           sum(p.stipi)                                                    as stipi,
           sum(p.pis_cofins)                                               as pis_cofins,
           sum(p.desconto)                                                 as desconto,
           sum(p.despesas_acessorias)                                      as despesas_acessorias,
           -- the rows' commissions, each rounded, rounded again
           round(sum(p.comissao), 3)                                       as comissao,
--@if devolucao
           avg(p.peso_medio)                                               as peso_medio,
--@else
           sum(p.prazo_soma)                                               as prazo_soma,
           sum(p.prazo_contagem)                                           as prazo_contagem,
--@endif
--@endif
           sum(p.venda_liquida)                                            as venda_liquida
