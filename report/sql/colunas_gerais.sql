-- The report's sums of the analytic sales as its rows print them, from "b":
-- the sums over every product row (suffix _geral, venda_bruta_geral of the
-- lines' gross, venda_bruta_soma_geral of the rows' own), the basis chosen
-- by the last row's unit (base_geral) and that row's break-day sums
-- (base_soma_agente, venda_liquida_soma_agente). Ends the select list.
           b.quantidade_geral,
           b.peso_geral,
           b.venda_bruta_geral,
           b.frete_geral,
           b.icms_geral,
           b.stipi_geral,
           b.pis_cofins_geral,
           b.desconto_geral,
           b.despesas_acessorias_geral,
           round(b.comissao_soma_geral, 3)                                 as comissao_geral,
           round(b.prazo_soma_geral / nullif(b.prazo_contagem_geral, 0))   as prazo_medio_geral,
           round(b.venda_liquida_soma_geral, 3)                            as total_venda_liquida_geral,
           case when b.base_geral = 0 then 0
                else round(b.venda_liquida_soma_geral / b.base_geral, 3)
           end                                                             as venda_liquida_geral,
           case when b.base_geral = 0 then 0
                else b.custo_total_geral / b.base_geral
           end                                                             as custo_geral,
           b.custo_total_geral,
           -- the zero rules look at the row's break-day, the value at the report
           case when b.base_soma_agente = 0 or b.base_soma_geral = 0 then 0
                else case when b.venda_liquida_soma_agente = 0 then 0
                          else b.venda_liquida_soma_geral - b.custo_total_geral
                     end / b.base_soma_geral
           end                                                             as lucro_unitario_geral,
           case when b.venda_bruta_soma_geral = 0 then 0
                else (b.venda_liquida_soma_geral - b.custo_total_geral) / b.venda_bruta_soma_geral * 100
           end                                                             as percentual_lucro_total_geral
