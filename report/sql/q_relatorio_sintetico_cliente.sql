/*PRG# 8906*/
-- Synthetic sales by client (Q_RelatorioSinteticoCliente): one row per client,
-- product, description and unit, carrying the totals of its client (suffix
-- _CLIENTE) and over all rows (_GERAL).
with
--@include parametros vendas linha_unica
--@include linhas_venda sintetico
--@include produtos_sinteticos cliente
-- Row level: every column the layout prints. A division whose divisor is 0
-- gives 0.
sintetico as (
    select b.descricao_cliente,
           cast(b.codigo_produto as numeric)                               as codigo_produto,
           b.descricao_produto,
           b.unidade,
--@include cabecalho agente_codigo
--@include colunas_sinteticas cliente
           c.quantidade                                                    as quantidade_cliente,
           c.peso                                                          as peso_cliente,
           case when c.quantidade = 0 then 0
                else round(c.peso / c.quantidade, 3)
           end                                                             as peso_medio_cliente,
           case when b.base_cliente = 0 then 0
                else round(c.venda_bruta_linhas / b.base_cliente, 3)
           end                                                             as preco_cliente,
           -- the client's gross sale adds the unrounded lines
           c.venda_bruta_linhas                                            as venda_bruta_cliente,
           c.despesa_fixa                                                  as despesa_fixa_cliente,
           c.frete                                                         as frete_cliente,
           c.comissao                                                      as comissao_cliente,
           c.icms                                                          as icms_cliente,
           c.stipi                                                         as stipi_cliente,
           c.pis_cofins                                                    as pis_cofins_cliente,
           c.desconto                                                      as desconto_cliente,
           c.despesas_acessorias                                           as despesas_acessorias_cliente,
           round(c.prazo_soma / nullif(c.prazo_contagem, 0))               as prazo_medio_geral_cliente,
           -- net sale per kilogram, whatever the unit; 0 on a row without net sale
           case when b.venda_liquida = 0 or c.peso = 0 then 0
                else round(c.venda_liquida / c.peso, 3)
           end                                                             as venda_liquida_unit_cliente,
           case when b.venda_liquida = 0 or g.peso = 0 then 0
                else round(g.venda_liquida / g.peso, 3)
           end                                                             as venda_liquida_unit_geral,
           round(c.venda_liquida, 3)                                       as total_venda_liquida_cliente,
           -- the client's cost over its unrounded lines, and over its rows
           c.custo_total_linhas                                            as custo_total_cliente,
           c.custo_total                                                   as total_custo_cliente,
           case when c.custo = 0 or b.base_cliente = 0 then 0
                else c.custo_total / b.base_cliente
           end                                                             as custo_cliente,
           case when c.venda_bruta_linhas = 0 then 0
                else c.custo_total_linhas / c.venda_bruta_linhas * 100
           end                                                             as porcentagem_custo_cliente,
           case when g.venda_bruta_linhas = 0 then 0
                else g.venda_liquida / g.venda_bruta_linhas * 100
           end                                                             as perc_liquida,
           case when c.venda_bruta_linhas = 0 then 0
                else c.venda_liquida / c.venda_bruta_linhas * 100
           end                                                             as perc_liquida_cliente,
           -- the client's contribution
           c.venda_liquida - c.custo_total                                 as apuracao_cliente,
           case when b.base_cliente = 0 then 0
                else (c.venda_liquida - c.custo_total) / b.base_cliente
           end                                                             as apuracao_unitario_cliente,
           case when b.base_geral = 0 then 0
                else (g.venda_liquida - g.custo_total) / b.base_geral
           end                                                             as apuracao_unitario_geral,
           case when c.venda_bruta_linhas = 0 then 0
                else (c.venda_liquida - c.custo_total) / c.venda_bruta_linhas * 100
           end                                                             as perc_margem_cliente,
           case when g.venda_bruta_linhas = 0 then 0
                else (g.venda_liquida - g.custo_total) / g.venda_bruta_linhas * 100
           end                                                             as perc_margem
      from bases b
      join clientes c
        on c.descricao_cliente = b.descricao_cliente
     cross join geral g
      join par
        on true
)
select s.*,
       case when s.venda_bruta = 0 then 0
            else round((s.total_venda_liquida - s.custo_total) / s.venda_bruta * 100, 2)
       end                                                                 as percentual_lucro,
       case when s.venda_bruta_cliente = 0 then 0
            else round((s.total_venda_liquida_cliente - s.total_custo_cliente)
                       / s.venda_bruta_cliente * 100,
                       2)
       end                                                                 as percentual_lucro_cliente,
       case when s.venda_bruta_geral = 0 then 0
            else round((s.total_venda_liquida_geral - s.custo_total_geral) / s.venda_bruta_geral * 100, 2)
       end                                                                 as percentual_lucro_geral
  from sintetico s
 order by s.descricao_cliente,
          s.codigo_produto,
          s.descricao_produto,
          s.unidade
