/*PRG# 8906*/
-- Synthetic returns and bonus shipments by product (Q_DevolucaoSintetico): one
-- row per product, description, unit and return type, carrying the totals of
-- its type (suffixes _TIPO and _DESC_TIPO) and over all rows (_GERAL).
with
--@include parametros vendas linha_unica
--@include linhas_devolucao
--@include grupos_devolucao
-- Row level: every column the layouts print. A division whose divisor is 0
-- gives 0.
devolucoes as (
    select cast(b.codigo_produto as numeric)                               as codigo_produto,
           b.descricao_produto,
           b.unidade,
           b.descricao_tipo,
--@include colunas_devolucao_sintetica
           0                                                               as bonificacao,
           -- net sales per kilogram, whatever the unit: a ratio of the totals,
           -- as by client (a sum of the rows' unit values means nothing)
           case when t.venda_liquida = 0 or t.peso = 0 then 0
                else round(t.venda_liquida / t.peso, 3)
           end                                                             as venda_liquida_unit_tipo,
           case when g.venda_liquida = 0 or g.peso = 0 then 0
                else round(g.venda_liquida / g.peso, 3)
           end                                                             as venda_liquida_unit_geral,
           -- gross prices over the rows, each of rounded lines
           case when t.venda_bruta = 0 or b.base_tipo = 0 then 0
                else round(t.venda_bruta / b.base_tipo, 3)
           end                                                             as preco_desc_tipo,
           case when g.venda_bruta = 0 or b.base_geral = 0 then 0
                else round(g.venda_bruta / b.base_geral, 3)
           end                                                             as preco_geral,
           case when b.venda_bruta = 0 then 0
                else round((b.venda_liquida - b.custo_total) / b.venda_bruta * 100, 2)
           end                                                             as percentual_lucro,
           g.custo_total                                                   as custo_total_geral,
           t.custo_total                                                   as custo_total_tipo,
           t.venda_bruta                                                   as venda_bruta_tipo,
           t.venda_liquida                                                 as venda_liquida_tipo
      from bases b
      join tipos t
        on t.descricao_tipo is not distinct from b.descricao_tipo
     cross join geral g
      join par
        on true
)
-- The type's and the general profit only when gross, net and cost are all
-- positive: a bonus type, without net sale, shows 0.
select d.*,
       case when d.venda_bruta_tipo > 0 and d.venda_liquida_tipo > 0 and d.custo_total_tipo > 0
            then round((d.venda_liquida_tipo - d.custo_total_tipo) / d.venda_bruta_tipo * 100, 2)
            else 0
       end                                                                 as percentual_lucro_tipo,
       case when d.venda_bruta_geral > 0 and d.total_venda_liquida_geral > 0 and d.custo_total_geral > 0
            then round((d.total_venda_liquida_geral - d.custo_total_geral) / d.venda_bruta_geral * 100, 2)
            else 0
       end                                                                 as percentual_lucro_geral
  from devolucoes d
 order by d.descricao_tipo,
          d.codigo_produto,
          d.descricao_produto,
          d.unidade
