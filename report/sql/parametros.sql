-- The run's parameters, each typed once. The block is inlined wherever a level
-- reads it, so the planner sees the bound values as constants and drops the
-- filters that are not in force.
-- Switches: "vendas" (sales/transfers, date grouping), "quebra" (the break
-- of the analytic layout, which the synthetic layouts never bind),
-- "linha_unica" (the single product line of the header), "totais" (the sales
-- totals that the period totals subtract from).
par as not materialized (
    select cast(:p_data_inicial as timestamp)                                      as p_data_inicial,
           cast(:p_data_final as timestamp)                                        as p_data_final,
           date_trunc('day', cast(:p_data_inicial as timestamp))                   as inicio,
           -- the period runs up to the last instant of its final day
           date_trunc('day', cast(:p_data_final as timestamp)) + interval '1 day'  as fim,
           cast(:codigo_almoxarifado as bigint)                                    as codigo_almoxarifado,
           cast(:cfop as numeric)                                                  as cfop,
           cast(:sequencial_pedido as bigint)                                      as sequencial_pedido,
           cast(:p_codigo_representante as bigint)                                 as p_codigo_representante,
           cast(:codigo_cliente as bigint)                                         as codigo_cliente,
           cast(:codigo_produto as numeric)                                        as codigo_produto,
           cast(:uf_cliente as varchar)                                            as uf_cliente,
           cast(:empresa as numeric)                                               as empresa,
           cast(:categoria_saida as numeric)                                       as categoria_saida,
           cast(:categoria_entrada as numeric)                                     as categoria_entrada,
           cast(:linha as numeric)                                                 as linha,
           -- the codes of each list in force, bound as one array: a run writes nothing
           cast(:lista_empresa as numeric[])                                       as lista_empresa,
           cast(:lista_categoria_saida as numeric[])                               as lista_categoria_saida,
           cast(:lista_categoria_entrada as numeric[])                             as lista_categoria_entrada,
           cast(:lista_linha as numeric[])                                         as lista_linha,
           cast(:opcao_valor as numeric)                                           as opcao_valor,
--@if vendas
           cast(:vendas as varchar)                                                as vendas,
           cast(:transferencia as varchar)                                         as transferencia,
           cast(:agrupar_faturamento as numeric)                                   as agrupar_faturamento,
--@endif
--@if quebra
           cast(:quebra as numeric)                                                as quebra,
--@endif
--@if linha_unica
           cast(:sequencial_linha as numeric)                                      as sequencial_linha,
--@endif
--@if totais
           cast(:custo_total_geral_v as numeric)                                   as custo_total_geral_v,
           cast(:quantidade_geral_v as numeric)                                    as quantidade_geral_v,
           cast(:peso_geral_v as numeric)                                          as peso_geral_v,
           cast(:venda_bruta_geral_v as numeric)                                   as venda_bruta_geral_v,
           cast(:comissao_geral_v as numeric)                                      as comissao_geral_v,
           cast(:icms_geral_v as numeric)                                          as icms_geral_v,
           cast(:stipi_geral_v as numeric)                                         as stipi_geral_v,
           cast(:pis_cofins_geral_v as numeric)                                    as pis_cofins_geral_v,
           cast(:desconto_geral_v as numeric)                                      as desconto_geral_v,
           cast(:despesas_acessorias_geral_v as numeric)                           as despesas_acessorias_geral_v,
           cast(:total_venda_liquida_geral_v as numeric)                           as total_venda_liquida_geral_v,
           cast(:frete_geral_v as numeric)                                         as frete_geral_v,
--@endif
           cast(:apurar_icms as numeric)                                           as apurar_icms
),
