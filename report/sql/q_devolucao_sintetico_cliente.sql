/*PRG# 8906*/
-- Synthetic returns and bonus shipments by client
-- (Q_DevolucaoSinteticoCliente): one row per return type, client, product,
-- description and unit, carrying the totals of its type (suffixes _TIPO and
-- _DESC_TIPO), of its client within the type (_CLIENTE) and over all rows
-- (_GERAL). The client goes by code and legal name.
with
--@include parametros vendas linha_unica
--@include linhas_devolucao descricao_cliente
--@include grupos_devolucao cliente
-- Row level: every column the layouts print. A division whose divisor is 0
-- gives 0.
devolucoes as (
    select b.descricao_cliente,
           cast(b.codigo_produto as numeric)                               as codigo_produto,
           b.descricao_produto,
           b.unidade,
           b.descricao_tipo,
--@include colunas_devolucao_sintetica
           -- gross prices over the unrounded lines
           case when b.base_tipo = 0 then 0
                else round(t.venda_bruta_linhas / b.base_tipo, 3)
           end                                                             as preco_desc_tipo,
           case when b.base_cliente = 0 then 0
                else round(c.venda_bruta_linhas / b.base_cliente, 3)
           end                                                             as preco_cliente,
           case when b.base_geral = 0 then 0
                else round(g.venda_bruta_linhas / b.base_geral, 3)
           end                                                             as preco_geral,
           case when c.custo_total = 0 or b.base_cliente = 0 then 0
                else round(c.custo_total / b.base_cliente, 4)
           end                                                             as custo_total_cliente,
           t.venda_liquida - t.custo_total                                 as apuracao_desc_tipo,
           c.venda_liquida - c.custo_total                                 as apuracao_cliente,
           case when b.base_cliente = 0 then 0
                else (c.venda_liquida - c.custo_total) / b.base_cliente
           end                                                             as apuracao_unitario_cliente,
           -- net sales per kilogram, whatever the unit
           case when t.venda_liquida = 0 or t.peso = 0 then 0
                else round(t.venda_liquida / t.peso, 3)
           end                                                             as venda_liquida_unit_tipo,
           case when c.venda_liquida = 0 or c.peso = 0 then 0
                else round(c.venda_liquida / c.peso, 3)
           end                                                             as venda_liquida_unit_cliente,
           case when g.venda_liquida = 0 or g.peso = 0 then 0
                else round(g.venda_liquida / g.peso, 3)
           end                                                             as venda_liquida_unit_geral,
           round(g.custo_total, 3)                                         as custo_total_geral,
           round(t.custo_total, 3)                                         as total_custo_tipo,
           round(t.venda_bruta, 3)                                         as total_venda_bruta_tipo,
           round(t.venda_liquida, 3)                                       as total_venda_liquida_tipo,
           round(c.custo_total, 3)                                         as total_custo_cliente,
           round(c.venda_bruta, 3)                                         as total_venda_bruta_cliente,
           round(c.venda_liquida, 3)                                       as total_venda_liquida_cliente
      from bases b
      join tipos t
        on t.descricao_tipo is not distinct from b.descricao_tipo
      join clientes c
        on c.descricao_tipo is not distinct from b.descricao_tipo
       and c.descricao_cliente = b.descricao_cliente
     cross join geral g
      join par
        on true
)
-- Percentages that only test their gross divisor: a bonus row or type, without
-- net sale, shows a negative profit.
select d.*,
       case when d.venda_bruta = 0 then 0
            else round((d.total_venda_liquida - d.custo_total) / d.venda_bruta * 100, 2)
       end                                                                 as percentual_lucro,
       case when d.total_venda_bruta_cliente = 0 then 0
            else round((d.total_venda_liquida_cliente - d.total_custo_cliente)
                       / d.total_venda_bruta_cliente * 100,
                       2)
       end                                                                 as percentual_lucro_cliente,
       case when d.total_venda_bruta_tipo = 0 then 0
            else round((d.total_venda_liquida_tipo - d.total_custo_tipo) / d.total_venda_bruta_tipo * 100, 2)
       end                                                                 as percentual_lucro_tipo,
       case when d.venda_bruta_geral = 0 then 0
            else round((d.total_venda_liquida_geral - d.custo_total_geral) / d.venda_bruta_geral * 100, 2)
       end                                                                 as percentual_lucro_geral
  from devolucoes d
 order by d.descricao_tipo,
          d.descricao_cliente,
          d.codigo_produto,
          d.descricao_produto,
          d.unidade
