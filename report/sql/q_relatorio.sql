/*PRG# 8906*/
-- Analytic sales (Q_Relatorio): one row per company, billing date, break and
-- product, carrying on every row the totals of its break-day (suffix
-- _AGENTE), of its day (_DATA) and of the whole report (_GERAL).
-- Switch "fluxo": no report-wide sums, so that each day's rows leave the
-- server as soon as the day is summed; the rows carry instead the values the
-- report's sums add (q_relatorio_geral works the _GERAL columns out of them).
with
--@include parametros vendas quebra linha_unica
--@include linhas_venda
-- Product level: the sales lines summed per company, date, break and product.
produtos as (
    select l.data_faturamento,
           l.codigo_quebra,
           l.descricao_quebra,
           l.descricao_produto,
           l.codigo_produto,
           l.unidade,
           l.codigo_empresa,
           l.razao_social_empresa,
--@include somas_produto
      from linhas l
     -- the billing day and the break first: the windows below partition by them
     group by l.data_faturamento,
              l.codigo_quebra,
              l.descricao_quebra,
              l.descricao_produto,
              l.codigo_produto,
              l.unidade,
              l.codigo_empresa,
              l.razao_social_empresa
),
-- Partition sums over the break-day, the day and the report. A partition
-- basis is the quantity or the weight total chosen by the row's own unit; a
-- basis sum adds every row's own basis.
-- The report's sums first, while the rows are still narrow: their window holds
-- every row until the last one is read. Its frame is the whole report whatever
-- the order; the order is the one the windows above need, so the rows reach
-- them sorted.
--@if !fluxo
gerais as (
    select p.*,
           sum(p.quantidade) over geral                                    as quantidade_geral,
           sum(p.peso) over geral                                          as peso_geral,
           sum(p.base) over geral                                          as base_soma_geral,
           sum(p.venda_bruta_linhas) over geral                            as venda_bruta_geral,
           sum(p.venda_bruta) over geral                                   as venda_bruta_soma_geral,
           sum(p.frete) over geral                                         as frete_geral,
           sum(p.icms) over geral                                          as icms_geral,
           sum(p.stipi) over geral                                         as stipi_geral,
           sum(p.pis_cofins) over geral                                    as pis_cofins_geral,
           sum(p.desconto) over geral                                      as desconto_geral,
           sum(p.despesas_acessorias) over geral                           as despesas_acessorias_geral,
           sum(p.comissao) over geral                                      as comissao_soma_geral,
           sum(p.venda_liquida) over geral                                 as venda_liquida_soma_geral,
           sum(p.custo_total) over geral                                   as custo_total_geral,
           sum(p.prazo_soma) over geral                                    as prazo_soma_geral,
           sum(p.prazo_contagem) over geral                                as prazo_contagem_geral
      from produtos p
    window geral as (order by p.data_faturamento, p.codigo_quebra
                     rows between unbounded preceding and unbounded following)
),
--@endif
somas as (
    select p.*,
           sum(p.quantidade) over agente                                   as quantidade_geral_agente,
           sum(p.quantidade) over dia                                      as quantidade_geral_data,
           sum(p.peso) over agente                                         as peso_geral_agente,
           sum(p.peso) over dia                                            as peso_geral_data,
           sum(p.base) over agente                                         as base_soma_agente,
           sum(p.base) over dia                                            as base_soma_data,
           sum(p.venda_bruta_linhas) over agente                           as venda_bruta_geral_agente,
           sum(p.venda_bruta_linhas) over dia                              as venda_bruta_geral_data,
           sum(p.venda_bruta) over agente                                  as venda_bruta_agente,
           sum(p.venda_bruta) over dia                                     as venda_bruta_data,
           sum(p.frete) over agente                                        as frete_geral_agente,
           sum(p.frete) over dia                                           as frete_geral_data,
           sum(p.icms) over agente                                         as icms_geral_agente,
           sum(p.icms) over dia                                            as icms_geral_data,
           sum(p.stipi) over agente                                        as stipi_geral_agente,
           sum(p.stipi) over dia                                           as stipi_geral_data,
           sum(p.pis_cofins) over agente                                   as pis_cofins_geral_agente,
           sum(p.pis_cofins) over dia                                      as pis_cofins_geral_data,
           sum(p.desconto) over agente                                     as desconto_geral_agente,
           sum(p.desconto) over dia                                        as desconto_geral_data,
           sum(p.despesas_acessorias) over agente                          as desp_acessorias_geral_agente,
           sum(p.despesas_acessorias) over dia                             as desp_acessorias_geral_data,
           sum(p.comissao) over agente                                     as comissao_agente,
           sum(p.comissao) over dia                                        as comissao_data,
           sum(p.venda_liquida) over agente                                as venda_liquida_soma_agente,
           sum(p.venda_liquida) over dia                                   as venda_liquida_soma_data,
           sum(p.custo_total) over agente                                  as custo_total_agente,
           sum(p.custo_total) over dia                                     as custo_total_geral_data,
           sum(round(p.venda_liquida, 3) - round(p.custo_total, 3)) over agente as apuracao_geral_agente,
           sum(p.prazo_soma) over agente                                   as prazo_soma_agente,
           sum(p.prazo_soma) over dia                                      as prazo_soma_data,
           sum(p.prazo_contagem) over agente                               as prazo_contagem_agente,
           sum(p.prazo_contagem) over dia                                  as prazo_contagem_data
--@if fluxo
      from produtos p
--@else
      from gerais p
--@endif
    window agente as (partition by p.data_faturamento, p.codigo_quebra),
           dia as (partition by p.data_faturamento)
),
-- The partition bases chosen by the row's unit (none counts as "KG").
bases as (
    select s.*,
--@if !fluxo
           case when s.unidade <> 'KG' then s.quantidade_geral else s.peso_geral end               as base_geral,
--@endif
           case when s.unidade <> 'KG' then s.quantidade_geral_agente else s.peso_geral_agente end as base_agente,
           case when s.unidade <> 'KG' then s.quantidade_geral_data else s.peso_geral_data end     as base_data
      from somas s
),
-- Report level: every column the analytic layout prints. A zero rule (0 when
-- ...) is tested in the order written; a division whose divisor may be 0
-- gives 0 then.
relatorio as (
    select concat(to_char(b.codigo_empresa, '09'), ' - ', b.razao_social_empresa) as empresa,
           b.data_faturamento,
           b.codigo_quebra,
           b.descricao_quebra,
           cast(b.codigo_produto as numeric)                               as codigo_produto,
           b.descricao_produto,
           b.unidade,
--@include cabecalho
           case par.quebra
                when 0 then concat('Cliente: ', b.codigo_quebra, ' - ', b.descricao_quebra)
                when 1 then concat('Estado: ', b.descricao_quebra)
                when 2 then concat('Cfop: ', b.descricao_quebra)
                else concat('Agente: ', b.codigo_quebra, ' - ', b.descricao_quebra)
           end                                                             as descricao_grupo_quebra,
           b.custo,
           b.custo_total,
           b.quantidade,
           b.peso,
           b.quantidade_geral_agente,
           b.quantidade_geral_data,
           b.peso_geral_agente,
           b.peso_geral_data,
--@if fluxo
           case when b.quantidade_geral_data = 0 or b.peso_geral_data = 0 then 0
--@else
           case when b.quantidade_geral_data = 0 or b.peso_geral = 0 or b.quantidade_geral = 0 then 0
--@endif
                else round(b.peso_geral_data / b.quantidade_geral_data, 3)
           end                                                             as peso_medio_geral_data,
           case when b.base = 0 or b.venda_bruta_linhas = 0 then 0
                else round(b.venda_bruta_linhas / b.base, 3)
           end                                                             as preco,
--@if fluxo
           case when b.venda_bruta_geral_agente = 0 or b.base_agente = 0 then 0
--@else
           case when b.venda_bruta_geral = 0 or b.base_geral = 0 or b.base_agente = 0 then 0
--@endif
                else round(b.venda_bruta_geral_agente / b.base_agente, 3)
           end                                                             as preco_geral_agente,
           case when b.venda_bruta_geral_data = 0 or b.base_data = 0 then 0
                else round(b.venda_bruta_geral_data / b.base_data, 3)
           end                                                             as preco_geral_data,
           b.venda_bruta,
           b.venda_bruta_geral_agente,
           b.venda_bruta_geral_data,
           b.frete,
           b.icms,
           b.stipi,
           b.pis_cofins,
           b.desconto,
           b.despesas_acessorias,
           b.frete_geral_agente,
           b.frete_geral_data,
           b.icms_geral_agente,
           b.icms_geral_data,
           b.stipi_geral_agente,
           b.stipi_geral_data,
           b.pis_cofins_geral_agente,
           b.pis_cofins_geral_data,
           b.desconto_geral_agente,
           b.desconto_geral_data,
           b.desp_acessorias_geral_agente,
           b.desp_acessorias_geral_data,
           b.comissao,
           -- the break-day and day commissions look at the row's own commission
           case when b.comissao_linhas = 0 then 0 else round(b.comissao_agente, 3) end as comissao_geral_agente,
           case when b.comissao_linhas = 0 then 0 else round(b.comissao_data, 3) end   as comissao_geral_data,
           b.venda_liquida,
           round(b.prazo_soma / nullif(b.prazo_contagem, 0))               as prazo_medio,
           round(b.prazo_soma_agente / nullif(b.prazo_contagem_agente, 0)) as prazo_medio_geral_agente,
           round(b.prazo_soma_data / nullif(b.prazo_contagem_data, 0))     as prazo_medio_geral_data,
           case when b.venda_liquida = 0 or b.base = 0 then 0
                else round(b.venda_liquida / b.base, 3)
           end                                                             as venda_liquida1,
           round(b.venda_liquida, 3)                                       as total_venda_liquida,
           round(b.venda_liquida_soma_agente, 3)                           as venda_liquida_agente,
           case when b.base_agente = 0 then 0
                else round(b.venda_liquida_soma_agente / b.base_agente, 3)
           end                                                             as venda_liquida_unitario_agente,
           round(b.venda_liquida_soma_data, 3)                             as total_venda_liquida_data,
           -- a unit value, despite the name
           case when b.venda_liquida_soma_data = 0 or b.base_data = 0 then 0
                else round(b.venda_liquida_soma_data / b.base_data, 3)
           end                                                             as venda_liquida_data,
           case when b.custo_total_agente = 0 or b.base_agente = 0 then 0
                else b.custo_total_agente / b.base_agente
           end                                                             as custo_geral_agente,
           case when b.custo_total_geral_data = 0 or b.base_data = 0 then 0
                else b.custo_total_geral_data / b.base_data
           end                                                             as custo_geral_data,
           b.custo_total_geral_data,
           b.apuracao_geral_agente,
           case when b.venda_liquida = 0 then 0
                else b.venda_liquida - b.custo_total
           end                                                             as lucro_total,
           case when b.venda_liquida_soma_data = 0 then 0
                else b.venda_liquida_soma_data - b.custo_total_geral_data
           end                                                             as lucro_total_data,
           case when b.base = 0 then 0
                else case when b.venda_liquida = 0 then 0
                          else b.venda_liquida - b.base * b.custo
                     end / b.base
           end                                                             as lucro_unitario,
           case when b.base_soma_agente = 0 then 0
                else case when b.venda_liquida_soma_agente = 0 then 0
                          else b.venda_liquida_soma_agente - b.custo_total_agente
                     end / b.base_soma_agente
           end                                                             as lucro_unitario_agente,
           case when b.base_soma_data = 0 then 0
                else case when b.venda_liquida_soma_data = 0 then 0
                          else b.venda_liquida_soma_data - b.custo_total_geral_data
                     end / b.base_soma_data
           end                                                             as lucro_unitario_data,
           case when b.venda_bruta = 0 then 0
                else round(b.venda_liquida - round(b.custo_total, 3), 3) / b.venda_bruta * 100
           end                                                             as percentual_lucro_total,
           case when b.venda_liquida_soma_agente = 0 or b.venda_bruta_agente = 0 then 0
                else (round(b.venda_liquida_soma_agente, 3) - round(b.custo_total_agente, 3))
                     / b.venda_bruta_agente * 100
           end                                                             as percentual_lucro_total_agente,
           case when b.venda_liquida_soma_data = 0 or b.venda_bruta_data = 0 then 0
                else (round(b.venda_liquida_soma_data, 3) - round(b.custo_total_geral_data, 3))
                     / b.venda_bruta_data * 100
           end                                                             as percentual_lucro_total_data,
--@if fluxo
           -- what the report's sums add, and the last row's break-day that
           -- their zero rules look at
           b.base,
           b.venda_bruta_linhas,
           b.prazo_soma,
           b.prazo_contagem,
           b.base_soma_agente,
           b.venda_liquida_soma_agente
--@else
--@include colunas_gerais
--@endif
      from bases b
      join par
        on true
)
select r.*
  from relatorio r
 -- breaks by name as printed; the code keeps apart breaks that share a name
 -- (clients of one trade name), since the report groups by the code; the
 -- product's code, unit and company fix the order of the rest
 order by r.data_faturamento,
          r.descricao_quebra,
          r.codigo_quebra,
          r.descricao_produto,
          r.codigo_produto,
          r.unidade,
          r.empresa
