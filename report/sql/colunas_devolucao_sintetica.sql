-- The columns of a synthetic returns row that both synthetic layouts print
-- alike: the header, the row's sums and unit values, the general totals, the
-- unit costs over the type and over all rows, and the contribution. Reads "b"
-- (bases), "t" (tipos) and "g" (geral). A division whose divisor is 0 gives 0.
--@include cabecalho agente_codigo cliente_nome
           par.vendas                                                      as p_vendas,
           par.transferencia                                               as p_transferencia,
           par.agrupar_faturamento                                         as p_agrupar_faturamento,
           b.custo,
           b.custo_total,
           b.quantidade,
           b.peso,
           b.peso_medio,
           case when b.base = 0 or b.venda_bruta_linhas = 0 then 0
                else round(b.venda_bruta_linhas / b.base, 3)
           end                                                             as preco,
           b.venda_bruta,
           g.venda_bruta_linhas                                            as venda_bruta_geral,
           b.despesa_fixa,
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
           b.despesas_acessorias,
           g.despesas_acessorias                                           as despesas_acessorias_geral,
           -- none for a bonus type
           b.venda_liquida,
           b.venda_liquida1,
           round(b.venda_liquida, 3)                                       as total_venda_liquida,
           round(g.quantidade, 3)                                          as quantidade_geral,
           round(g.peso, 3)                                                as peso_geral,
           round(g.peso_medio, 3)                                          as peso_medio_geral,
           round(g.venda_liquida, 3)                                       as total_venda_liquida_geral,
           case when t.custo_total = 0 or b.base_tipo = 0 then 0
                else round(t.custo_total / b.base_tipo, 4)
           end                                                             as custo_total_desc_tipo,
           case when g.custo_total = 0 or b.base_geral = 0 then 0
                else round(g.custo_total / b.base_geral, 4)
           end                                                             as custo_total_geral1,
           case when g.custo_total = 0 or b.base_geral = 0 then 0
                else round(g.custo_total / b.base_geral, 4)
           end                                                             as custo_total_liquido,
           -- the contribution: the rounded net sale less the cost, whose lines are
           -- already rounded
           b.venda_liquida - b.custo_total                                 as apuracao,
           g.venda_liquida - g.custo_total                                 as apuracao_geral,
           case when b.base = 0 then 0
                else (b.venda_liquida - b.custo_total) / b.base
           end                                                             as apuracao_unitario,
           case when b.base_tipo = 0 then 0
                else (t.venda_liquida - t.custo_total) / b.base_tipo
           end                                                             as apuracao_unitario_desc_tipo,
           case when b.base_geral = 0 then 0
                else (g.venda_liquida - g.custo_total) / b.base_geral
           end                                                             as apuracao_unitario_geral,
