-- The columns of a synthetic sales row that both synthetic layouts print
-- alike: the row's sums and unit values, the general totals and unit values,
-- and the contribution. Reads "b" (bases) and "g" (geral). A division whose
-- divisor is 0 gives 0.
-- Switch "cliente": the general accessory expenses go by their full name.
           b.custo,
           b.custo_total,
           b.quantidade,
           b.peso,
           g.quantidade                                                    as quantidade_geral,
           g.peso                                                          as peso_geral,
           case when b.peso = 0 or b.quantidade = 0 then 0
                else round(b.peso / b.quantidade, 3)
           end                                                             as peso_medio,
           case when g.quantidade = 0 then 0
                else round(g.peso / g.quantidade, 3)
           end                                                             as peso_medio_geral,
           case when b.base = 0 or b.venda_bruta_linhas = 0 then 0
                else round(b.venda_bruta_linhas / b.base, 3)
           end                                                             as preco,
           case when b.base_geral = 0 then 0
                else round(g.venda_bruta_linhas / b.base_geral, 3)
           end                                                             as preco_geral,
           b.venda_bruta,
           -- the unrounded lines: it may differ in the third decimal from the rows' sum
           g.venda_bruta_linhas                                            as venda_bruta_geral,
           b.despesa_fixa,
           g.despesa_fixa                                                  as despesa_fixa_geral,
           b.frete,
           g.frete                                                         as frete_geral,
           b.comissao,
           g.comissao                                                      as comissao_geral,
           b.icms,
           g.icms                                                          as icms_geral,
           b.stipi,
           g.stipi                                                         as stipi_geral,
           b.pis_cofins,
           g.pis_cofins                                                    as pis_cofins_geral,
           b.desconto,
           g.desconto                                                      as desconto_geral,
           b.despesas_acessorias,
--@if cliente
           g.despesas_acessorias                                           as despesas_acessorias_geral,
--@else
           g.despesas_acessorias                                           as desp_acessorias_geral,
--@endif
           b.venda_liquida,
           round(b.prazo_soma / nullif(b.prazo_contagem, 0))               as prazo_medio,
           round(g.prazo_soma / nullif(g.prazo_contagem, 0))               as prazo_medio_geral,
           case when b.venda_liquida = 0 or b.base = 0 then 0
                else round(b.venda_liquida / b.base, 3)
           end                                                             as venda_liquida1,
           case when b.base_geral = 0 then 0
                else round(g.venda_liquida / b.base_geral, 3)
           end                                                             as venda_liquida_geral,
           round(b.venda_liquida, 3)                                       as total_venda_liquida,
           round(g.venda_liquida, 3)                                       as total_venda_liquida_geral,
           g.custo_total                                                   as custo_total_geral,
           case when b.base_geral = 0 then 0
                else g.custo_total / b.base_geral
           end                                                             as custo_geral,
           case when b.base_geral = 0 then 0
                else g.custo_total / b.base_geral
           end                                                             as custo_geral_agente,
           case when g.venda_bruta_linhas = 0 then 0
                else g.custo_total / g.venda_bruta_linhas * 100
           end                                                             as porcentagem_custo,
           -- the contribution: the rounded net sale less the cost, whose lines are
           -- already rounded
           b.venda_liquida - b.custo_total                                 as apuracao,
           g.venda_liquida - g.custo_total                                 as apuracao_geral,
           case when b.base = 0 then 0
                else (b.venda_liquida - b.custo_total) / b.base
           end                                                             as apuracao_unitario,
           b.venda_liquida - b.custo_total - b.despesa_fixa                as resultado_liquido,
