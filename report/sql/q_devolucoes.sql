/*PRG# 8906*/
-- Analytic returns and bonus shipments (Q_Devolucoes): one row per product and
-- return type, with the report's totals on every row.
with
--@include parametros vendas quebra linha_unica
--@include linhas_devolucao
-- Product level: the returns lines summed per product, unit and type.
produtos as (
    select l.codigo_produto,
           l.descricao_produto,
           l.unidade,
           l.tipo_devolucao,
           l.descricao_tipo,
--@include somas_produto devolucao custo_por_linha
      from linhas l
     group by l.codigo_produto,
              l.descricao_produto,
              l.unidade,
              l.tipo_devolucao,
              l.descricao_tipo
),
-- The row's average weight, and the sums over the report and over the type.
somas as (
    select p.*,
           case when p.peso = 0 or p.quantidade = 0 then 0
                else round(p.peso / p.quantidade, 2)
           end                                                             as peso_medio,
           sum(p.quantidade) over geral                                    as quantidade_soma_geral,
           sum(p.peso) over geral                                          as peso_soma_geral,
           sum(p.custo_total) over geral                                   as custo_total_soma_geral,
           sum(p.venda_bruta) over geral                                   as venda_bruta_soma_geral,
           sum(p.venda_bruta_linhas) over geral                            as venda_bruta_geral,
           sum(p.frete) over geral                                         as frete_geral,
           sum(p.icms) over geral                                          as icms_geral,
           sum(p.stipi) over geral                                         as stipi_geral,
           sum(p.pis_cofins) over geral                                    as pis_cofins_geral,
           sum(p.despesas_acessorias) over geral                           as despesas_acessorias_geral,
           round(sum(p.comissao) over geral, 3)                            as comissao_geral,
           sum(p.venda_liquida) over tipo                                  as venda_liquida_tipo,
           sum(p.venda_bruta) over tipo                                    as venda_bruta_tipo,
           sum(p.custo_total) over tipo                                    as custo_total_tipo,
           sum(p.venda_liquida) over geral                                 as venda_liquida_soma_geral,
           -- the profit a row counts: none without a net sale (a bonus row)
           sum(case when p.venda_liquida = 0 then 0
                    else p.venda_liquida - p.custo_total
               end) over tipo                                              as lucro_total_tipo,
           sum(case when p.venda_liquida = 0 then 0
                    else p.venda_liquida - p.custo_total
               end) over geral                                             as lucro_total_soma_geral,
           -- here a unit other than "KG", or none, takes the quantity
           case when p.unidade = 'KG' then sum(p.peso) over tipo
                else sum(p.quantidade) over tipo
           end                                                             as base_tipo,
           case when p.unidade = 'KG' then sum(p.peso) over geral
                else sum(p.quantidade) over geral
           end                                                             as base_geral
      from produtos p
    window geral as (),
           tipo as (partition by p.descricao_tipo)
),
devolucoes as (
    select cast(s.codigo_produto as numeric)                               as codigo_produto,
           s.descricao_produto,
           s.unidade,
           s.descricao_tipo,
--@include cabecalho agente_codigo cliente_nome
           s.custo,
           s.custo_total,
           s.quantidade,
           s.peso,
           s.frete,
           s.icms,
           s.stipi,
           s.pis_cofins,
           s.despesas_acessorias,
           s.despesa_fixa,
           s.peso_medio,
           case when s.base = 0 or s.venda_bruta_linhas = 0 then 0
                else round(s.venda_bruta_linhas / s.base, 2)
           end                                                             as preco,
           s.venda_bruta,
           s.comissao,
           s.venda_liquida,
           s.venda_bruta_geral,
           s.frete_geral,
           s.icms_geral,
           s.stipi_geral,
           s.pis_cofins_geral,
           s.despesas_acessorias_geral,
           s.comissao_geral,
           round(s.quantidade_soma_geral, 3)                               as quantidade_geral,
           round(s.peso_soma_geral, 3)                                     as peso_geral,
           round(avg(s.peso_medio) over (), 3)                             as peso_medio_geral,
           round(s.custo_total_soma_geral, 3)                              as custo_total_geral,
           case when s.venda_liquida = 0 or s.base = 0 then 0
                else round(s.venda_liquida / s.base, 3)
           end                                                             as venda_liquida1,
           case when s.venda_liquida = 0 or s.base_tipo = 0 then 0
                else round(s.venda_liquida_tipo / s.base_tipo, 3)
           end                                                             as venda_liquida_unit_tipo,
           round(s.venda_liquida, 3)                                       as total_venda_liquida,
           case when s.base = 0 then 0
                else s.venda_liquida / s.base
           end                                                             as preco_medio,
           case when s.venda_liquida = 0 then 0
                else s.venda_liquida - s.custo_total
           end                                                             as lucro_total,
           case when s.base = 0 then 0
                else case when s.venda_liquida = 0 then 0
                          else s.venda_liquida - s.custo_total
                     end / s.base
           end                                                             as lucro_unitario,
           case when s.venda_bruta = 0 then 0
                else case when s.venda_liquida = 0 then 0
                          else s.venda_liquida - s.base * s.custo
                     end / s.venda_bruta * 100
           end                                                             as percentual_lucro_total,
           -- a type's and the report's unit values and profit share are those
           -- of their totals, never sums of the rows' unit values
           case when s.base_tipo = 0 then 0
                else s.venda_liquida_tipo / s.base_tipo
           end                                                             as preco_medio_tipo,
           case when s.base_tipo = 0 then 0
                else s.lucro_total_tipo / s.base_tipo
           end                                                             as lucro_unitario_tipo,
           case when s.venda_bruta_tipo = 0 then 0
                else s.lucro_total_tipo / s.venda_bruta_tipo * 100
           end                                                             as percentual_lucro_tipo,
           case when s.base_geral = 0 then 0
                else s.venda_liquida_soma_geral / s.base_geral
           end                                                             as preco_medio_geral,
           case when s.base_geral = 0 then 0
                else s.lucro_total_soma_geral / s.base_geral
           end                                                             as lucro_unitario_geral,
           case when s.venda_bruta_soma_geral = 0 then 0
                else s.lucro_total_soma_geral / s.venda_bruta_soma_geral * 100
           end                                                             as percentual_lucro_geral,
           -- the report's gross less its cost at the report's average unit cost
           case when s.venda_bruta_soma_geral = 0 then 0
                else (s.venda_bruta_soma_geral
                      - s.base_geral * case when s.base_geral = 0 then 0
                                            else s.custo_total_soma_geral / s.base_geral
                                       end)
                     / s.venda_bruta_soma_geral * 100
           end                                                             as percentual_lucro_total_geral
      from somas s
      join par
        on true
)
select d.*
  from devolucoes d
 order by d.descricao_tipo,
          d.codigo_produto
