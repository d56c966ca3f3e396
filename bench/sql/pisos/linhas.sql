-- Lines floor: what a query must do before it groups anything, read from the
-- query's own lines: the period's items with their fiscal and order items, the
-- host's cost and freight calls, each item's values and its invoice's term,
-- summed into one row. Bound as the query is.
-- Switches: "analitico" (the analytic sales lines and their break),
-- "sintetico" (the synthetic sales lines), "devolucao" (the returns lines;
-- with "total", those the period totals subtract).
with
--@if total
--@include parametros totais
--@else
--@if analitico
--@include parametros vendas quebra
--@else
--@include parametros vendas
--@endif
--@endif
--@if devolucao
--@include linhas_devolucao
--@else
--@include linhas_venda
--@endif
total as (
    select count(*)                                                        as linhas,
           sum(l.quantidade)                                               as quantidade,
           sum(l.peso)                                                     as peso,
           sum(l.base)                                                     as base,
           sum(l.custo_total)                                              as custo_total,
           sum(l.venda_bruta)                                              as venda_bruta,
           sum(l.frete)                                                    as frete,
           sum(l.comissao)                                                 as comissao,
           sum(l.icms)                                                     as icms,
           sum(l.stipi)                                                    as stipi,
           sum(l.pis_cofins)                                               as pis_cofins,
           sum(l.desconto)                                                 as desconto,
           sum(l.despesas_acessorias)                                      as despesas_acessorias,
--@if !devolucao
           sum(l.prazo)                                                    as prazo,
--@endif
           sum(l.valor_liquido)                                            as valor_liquido
      from linhas l
)
select t.*
  from total t
