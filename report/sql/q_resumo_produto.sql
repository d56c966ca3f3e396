/*PRG# 8906*/
-- Product summary of the analytic report (Q_ResumoProduto): one row per
-- company, product and unit over the whole period, with totals over all rows.
with
--@include parametros vendas quebra
--@include linhas_venda
-- Product level: the sales lines summed per company, product and unit.
produtos as (
    select l.codigo_empresa,
           l.razao_social_empresa,
           l.codigo_produto,
           l.descricao_produto,
           l.unidade,
--@include somas_produto
      from linhas l
     group by l.codigo_empresa,
              l.razao_social_empresa,
              l.codigo_produto,
              l.descricao_produto,
              l.unidade
),
-- Totals over all rows.
somas as (
    select p.*,
           sum(p.quantidade) over geral                                    as quantidade_geral,
           sum(p.peso) over geral                                          as peso_geral,
           sum(p.base) over geral                                          as base_soma_geral,
           sum(p.venda_bruta_linhas) over geral                            as venda_bruta_geral,
           sum(p.venda_bruta) over geral                                   as venda_bruta_soma_geral,
           sum(p.despesa_fixa) over geral                                  as despesa_fixa_geral,
           sum(p.frete) over geral                                         as frete_geral,
           round(sum(p.comissao) over geral, 3)                            as comissao_geral,
           sum(p.icms) over geral                                          as icms_geral,
           sum(p.stipi) over geral                                         as stipi_geral,
           sum(p.pis_cofins) over geral                                    as pis_cofins_geral,
           sum(p.desconto) over geral                                      as desconto_geral,
           sum(p.despesas_acessorias) over geral                           as despesas_acessorias_geral,
           sum(p.venda_liquida) over geral                                 as venda_liquida_soma_geral,
           sum(round(p.venda_liquida, 3)) over geral                       as venda_liquida_arredondada_geral,
           sum(p.custo_total) over geral                                   as custo_total_geral,
           round(sum(p.prazo_soma) over geral / nullif(sum(p.prazo_contagem) over geral, 0)) as prazo_medio_geral
      from produtos p
    window geral as ()
),
-- Row level: unit values, margins and percentages; the bases over all rows
-- are chosen by the row's unit, so with both kinds of unit they mix.
linhas_resumo as (
    select s.*,
           case when s.unidade <> 'KG' then s.quantidade_geral else s.peso_geral end as base_geral,
           round(s.venda_liquida, 3) - s.custo_total                       as apuracao,
           case when s.venda_liquida = 0 then 0
                else round(s.venda_liquida, 3) - round(s.custo_total, 3)
           end                                                             as lucro_total,
           s.venda_liquida_arredondada_geral - s.custo_total_geral         as apuracao_geral
      from somas s
),
resumo as (
    select concat(to_char(r.codigo_empresa, '09'), ' - ', r.razao_social_empresa) as empresa,
           r.codigo_produto,
           r.descricao_produto,
           r.unidade,
           par.p_data_inicial,
           par.p_data_final,
           r.custo_total,
           r.custo,
           r.quantidade,
           r.peso,
           r.quantidade_geral,
           r.peso_geral,
           case when r.peso = 0 or r.quantidade = 0 then 0
                else round(r.peso / r.quantidade, 3)
           end                                                             as peso_medio,
           case when r.quantidade_geral = 0 then 0
                else round(r.peso_geral / r.quantidade_geral, 3)
           end                                                             as peso_medio_geral,
           case when r.venda_bruta_linhas = 0 or r.base = 0 then 0
                else round(r.venda_bruta_linhas / r.base, 3)
           end                                                             as preco,
           case when r.base_geral = 0 then 0
                else round(r.venda_bruta_geral / r.base_geral, 3)
           end                                                             as preco_geral,
           r.venda_bruta,
           r.venda_bruta_geral,
           r.despesa_fixa,
           r.despesa_fixa_geral,
           r.frete,
           r.frete_geral,
           r.comissao,
           r.comissao_geral,
           r.icms,
           r.icms_geral,
           r.stipi,
           r.stipi_geral,
           r.pis_cofins,
           r.pis_cofins_geral,
           r.desconto,
           r.desconto_geral,
           r.despesas_acessorias,
           r.despesas_acessorias_geral,
           r.venda_liquida,
           round(r.prazo_soma / nullif(r.prazo_contagem, 0))               as prazo_medio,
           r.prazo_medio_geral,
           case when r.venda_liquida = 0 or r.base = 0 then 0
                else round(r.venda_liquida / r.base, 3)
           end                                                             as venda_liquida1,
           case when r.base_geral = 0 then 0
                else round(r.venda_liquida_soma_geral / r.base_geral, 3)
           end                                                             as venda_liquida_geral,
           round(r.venda_liquida, 3)                                       as total_venda_liquida,
           round(r.venda_liquida_soma_geral, 3)                            as total_venda_liquida_geral,
           case when r.base_geral = 0 then 0
                else r.custo_total_geral / r.base_geral
           end                                                             as custo_geral,
           r.custo_total_geral,
           -- a general mark-up on cost, shown on the rows that have a cost
           case when r.custo_total = 0 or r.custo_total_geral = 0 then 0
                else (r.venda_bruta_geral - r.custo_total_geral) / r.custo_total_geral * 100
           end                                                             as porcentagem_custo,
           case when r.base = 0 or r.venda_bruta_geral = 0 then 0
                else r.venda_liquida_arredondada_geral / r.venda_bruta_geral * 100
           end                                                             as perc_liquida,
           r.apuracao,
           r.apuracao_geral,
           case when r.venda_bruta_geral = 0 then 0
                else r.apuracao_geral / r.venda_bruta_geral * 100
           end                                                             as perc_margem,
           r.apuracao - r.despesa_fixa                                     as resultado_liquido,
           case when r.base = 0 then 0
                else r.venda_liquida / r.base
           end                                                             as preco_medio,
           case when r.peso_geral = 0 or r.base_soma_geral = 0 then 0
                else r.venda_liquida_soma_geral / r.base_soma_geral
           end                                                             as preco_medio_geral,
           r.lucro_total,
           sum(r.lucro_total) over ()                                      as lucro_total_geral,
           case when r.base = 0 then 0
                else case when r.venda_liquida = 0 then 0
                          else r.venda_liquida - r.base * r.custo
                     end / r.base
           end                                                             as lucro_unitario,
           case when r.base_soma_geral = 0 then 0
                else case when r.venda_liquida_soma_geral = 0 then 0
                          else r.venda_liquida_soma_geral - r.base_soma_geral * sum(r.custo) over ()
                     end / r.base_soma_geral
           end                                                             as lucro_unitario_geral,
           case when r.venda_liquida = 0 or r.venda_bruta = 0 then 0
                else (r.venda_liquida - r.custo_total) / r.venda_bruta * 100
           end                                                             as percentual_lucro_total,
           par.quebra                                                      as p_quebra,
           par.agrupar_faturamento                                         as p_agrupar_faturamento,
           -- outermost totals
           case when r.base_soma_geral = 0 then 0
                else sum(r.lucro_total) over () / r.base_soma_geral
           end                                                             as media_custo,
           case when r.venda_liquida_soma_geral = 0 or r.venda_bruta_soma_geral = 0 then 0
                else (r.venda_liquida_soma_geral - r.custo_total_geral) / r.venda_bruta_soma_geral * 100
           end                                                             as percentual_lucro_total_geral
      from linhas_resumo r
      join par
        on true
)
select r.*
  from resumo r
 -- a product sold in two units or by two companies: unit and company fix the
 -- order of its rows, so a run prints the same pages each time
 order by r.codigo_produto,
          r.descricao_produto,
          r.unidade,
          r.empresa
