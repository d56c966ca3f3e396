/*PRG# 8906*/
-- Period totals of the analytic summary (Q_Total): per unit of measure, the
-- returns and bonus shipments of the period (suffix _D) and the sales totals
-- received as parameters less those returns (suffix _L). No row when the
-- period has neither returns nor bonus shipments.
with
--@include parametros totais
--@include linhas_devolucao total
-- Returns level. Each line's net value follows the sales rule (ST/IPI and
-- discount deducted), rounded line by line; bonus lines are not set to 0.
devolucoes as (
    select l.unidade,
           sum(round(l.custo_total, 3))                                    as custo_total_geral_d,
           sum(l.quantidade)                                               as quantidade_geral_d,
           sum(l.peso)                                                     as peso_geral_d,
           sum(round(l.venda_bruta, 3))                                    as venda_bruta_geral_d,
           round(sum(l.comissao), 3)                                       as comissao_geral_d,
           sum(l.icms)                                                     as icms_geral_d,
           sum(l.stipi)                                                    as stipi_geral_d,
           sum(l.pis_cofins)                                               as pis_cofins_geral_d,
           sum(l.desconto)                                                 as desconto_geral_d,
           sum(l.despesas_acessorias)                                      as despesas_acessorias_geral_d,
           sum(l.frete)                                                    as frete_geral_d,
           sum(round(l.valor_liquido, 3))                                  as total_venda_liquida_geral_d
      from linhas l
     group by l.unidade
),
-- Net level: the sales total of the whole report less this unit's returns,
-- a null on either side counting as 0.
liquidos as (
    select d.*,
           case when d.peso_geral_d = 0 or d.quantidade_geral_d = 0 then 0
                else round(d.peso_geral_d / d.quantidade_geral_d, 3)
           end                                                             as peso_medio_d,
           coalesce(par.custo_total_geral_v, 0) - coalesce(d.custo_total_geral_d, 0) as custo_total_geral_l,
           coalesce(par.quantidade_geral_v, 0) - coalesce(d.quantidade_geral_d, 0) as quantidade_geral_l,
           coalesce(par.peso_geral_v, 0) - coalesce(d.peso_geral_d, 0)     as peso_geral_l,
           coalesce(par.venda_bruta_geral_v, 0) - coalesce(d.venda_bruta_geral_d, 0) as venda_bruta_geral_l,
           coalesce(par.comissao_geral_v, 0) - coalesce(d.comissao_geral_d, 0) as comissao_geral_l,
           coalesce(par.icms_geral_v, 0) - coalesce(d.icms_geral_d, 0)     as icms_geral_l,
           coalesce(par.stipi_geral_v, 0) - coalesce(d.stipi_geral_d, 0)   as stipi_geral_l,
           coalesce(par.pis_cofins_geral_v, 0) - coalesce(d.pis_cofins_geral_d, 0) as pis_cofins_geral_l,
           coalesce(par.desconto_geral_v, 0) - coalesce(d.desconto_geral_d, 0) as desconto_geral_l,
           coalesce(par.despesas_acessorias_geral_v, 0)
           - coalesce(d.despesas_acessorias_geral_d, 0)                    as despesas_acessorias_geral_l,
           coalesce(par.total_venda_liquida_geral_v, 0)
           - coalesce(d.total_venda_liquida_geral_d, 0)                    as total_venda_liquida_geral_l,
           coalesce(par.frete_geral_v, 0) - coalesce(d.frete_geral_d, 0)   as total_frete_geral_l
      from devolucoes d
      join par
        on true
),
-- The figures both sides share, nulls as 0: net sale N, cost C, gross G and
-- the basis B chosen by the unit. Every unit value of a line divides by B: a
-- line sold by weight without quantities has its unit net and cost beside
-- its unit profit.
medidas as (
    select l.*,
           coalesce(l.total_venda_liquida_geral_d, 0)                      as n_d,
           coalesce(l.custo_total_geral_d, 0)                              as c_d,
           coalesce(l.venda_bruta_geral_d, 0)                              as g_d,
           case when l.unidade <> 'KG' then coalesce(l.quantidade_geral_d, 0)
                else coalesce(l.peso_geral_d, 0)
           end                                                             as b_d,
           l.total_venda_liquida_geral_l                                   as n_l,
           l.custo_total_geral_l                                           as c_l,
           l.venda_bruta_geral_l                                           as g_l,
           case when l.unidade <> 'KG' then l.quantidade_geral_l
                else l.peso_geral_l
           end                                                             as b_l
      from liquidos l
)
select m.unidade,
       m.custo_total_geral_d,
       m.quantidade_geral_d,
       m.peso_geral_d,
       m.peso_medio_d,
       m.venda_bruta_geral_d,
       m.comissao_geral_d,
       m.icms_geral_d,
       m.stipi_geral_d,
       m.pis_cofins_geral_d,
       m.desconto_geral_d,
       m.despesas_acessorias_geral_d,
       m.frete_geral_d,
       m.total_venda_liquida_geral_d,
       m.custo_total_geral_l,
       m.quantidade_geral_l,
       m.peso_geral_l,
       case when m.peso_geral_l = 0 or m.quantidade_geral_l = 0 then 0
            else round(m.peso_geral_l / m.quantidade_geral_l, 3)
       end                                                                 as peso_medio_l,
       m.venda_bruta_geral_l,
       m.comissao_geral_l,
       m.icms_geral_l,
       m.stipi_geral_l,
       m.pis_cofins_geral_l,
       m.desconto_geral_l,
       m.despesas_acessorias_geral_l,
       m.total_venda_liquida_geral_l,
       m.total_frete_geral_l,
       m.n_d - m.c_d                                                       as margem_contibuicao_d,
       m.n_l - m.c_l                                                       as margem_contibuicao_l,
       m.n_d - m.c_d                                                       as resultado_liquido_d,
       m.n_l - m.c_l                                                       as resultado_liquido_l,
       case when m.b_d = 0 then 0 else round(m.n_d / m.b_d, 3) end as venda_liquida_uni_geral_d,
       case when m.b_l = 0 then 0 else round(m.n_l / m.b_l, 3) end as venda_liquida_uni_geral_l,
       case when m.b_d = 0 then 0 else round(m.n_d / m.b_d, 3) end as preco_medio_geral_d,
       case when m.b_l = 0 then 0 else round(m.n_l / m.b_l, 3) end as preco_medio_geral_l,
       case when m.b_d = 0 then 0 else round(m.c_d / m.b_d, 3) end as custo_uni_d,
       case when m.b_l = 0 then 0 else round(m.c_l / m.b_l, 3) end as custo_uni_l,
       case when m.b_d = 0 or m.n_d = 0 then 0 else round((m.n_d - m.c_d) / m.b_d, 3) end as lucro_unitario_d,
       case when m.b_l = 0 or m.n_l = 0 then 0 else round((m.n_l - m.c_l) / m.b_l, 3) end as lucro_unitario_l,
       round(m.n_d - m.c_d, 3)                                             as lucro_total_d,
       round(m.n_l - m.c_l, 3)                                             as lucro_total_l,
       case when m.n_d = 0 or m.g_d = 0 then 0
            else round((m.n_d - m.c_d) / m.g_d * 100, 3)
       end                                                                 as percentual_lucro_total_geral_d,
       case when m.n_l = 0 or m.g_l = 0 then 0
            else round((m.n_l - m.c_l) / m.g_l * 100, 3)
       end                                                                 as percentual_lucro_total_geral_l,
       case when m.g_d = 0 then 0 else round((m.n_d - m.c_d) / m.g_d * 100, 3) end as perc_margem_contibuicao_d,
       case when m.g_l = 0 then 0 else round((m.n_l - m.c_l) / m.g_l * 100, 3) end as perc_margem_contibuicao_l
  from medidas m
