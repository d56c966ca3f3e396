/*PRG# 8906*/
-- Synthetic sales by product (Q_RelatorioSintetico): one row per product,
-- description and unit, carrying the totals over all rows.
with
--@include parametros vendas linha_unica
--@include linhas_venda sintetico
--@include produtos_sinteticos
-- Row level: every column the layout prints. A division whose divisor is 0
-- gives 0.
sintetico as (
    select cast(b.codigo_produto as numeric)                               as codigo_produto,
           b.descricao_produto,
           b.unidade,
--@include cabecalho agente_codigo
--@include colunas_sinteticas
           case when b.base = 0 or round(g.venda_bruta_linhas, 3) = 0 then 0
                else g.venda_liquida / round(g.venda_bruta_linhas, 3) * 100
           end                                                             as perc_liquida,
           case when g.base = 0 then 0
                else (g.venda_liquida - g.custo_total) / g.base
           end                                                             as apuracao_unitario_geral,
           case when round(g.venda_bruta_linhas, 3) = 0 then 0
                else (g.venda_liquida - g.custo_total) / round(g.venda_bruta_linhas, 3) * 100
           end                                                             as perc_margem
      from bases b
     cross join geral g
      join par
        on true
)
select s.*,
       case when s.venda_bruta = 0 then 0
            else round((s.venda_liquida - s.custo_total) / s.venda_bruta * 100, 2)
       end                                                                 as percentual_lucro,
       -- the general cost rebuilt from the general unit cost; here a row without
       -- a unit takes the general quantity
       case when s.venda_bruta_geral = 0 then 0
            else round(round(s.total_venda_liquida_geral
                             - case when s.unidade = 'KG' then s.peso_geral
                                    else s.quantidade_geral
                               end * s.custo_geral,
                             3)
                       / s.venda_bruta_geral * 100,
                       2)
       end                                                                 as percentual_lucro_geral
  from sintetico s
 order by s.codigo_produto,
          s.descricao_produto,
          s.unidade
