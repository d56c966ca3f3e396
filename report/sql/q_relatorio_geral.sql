-- The report's sums (_GERAL) of the analytic sales for its streamed form,
-- whose rows leave the server before the report's last row exists: one row,
-- from the exact sums of the values its rows carry, added up as they printed,
-- and from its last row (the unit that chooses the basis, the break-day sums
-- the zero rules look at). Null sums add up no row.
with
b as (
    select cast(:quantidade as numeric)                                    as quantidade_geral,
           cast(:peso as numeric)                                          as peso_geral,
           cast(:base as numeric)                                          as base_soma_geral,
           cast(:venda_bruta_linhas as numeric)                            as venda_bruta_geral,
           cast(:venda_bruta as numeric)                                   as venda_bruta_soma_geral,
           cast(:frete as numeric)                                         as frete_geral,
           cast(:icms as numeric)                                          as icms_geral,
           cast(:stipi as numeric)                                         as stipi_geral,
           cast(:pis_cofins as numeric)                                    as pis_cofins_geral,
           cast(:desconto as numeric)                                      as desconto_geral,
           cast(:despesas_acessorias as numeric)                           as despesas_acessorias_geral,
           cast(:comissao as numeric)                                      as comissao_soma_geral,
           cast(:venda_liquida as numeric)                                 as venda_liquida_soma_geral,
           cast(:custo_total as numeric)                                   as custo_total_geral,
           cast(:prazo_soma as numeric)                                    as prazo_soma_geral,
           cast(:prazo_contagem as numeric)                                as prazo_contagem_geral,
           -- none counts as "KG", as in the rows
           case when cast(:unidade as varchar) <> 'KG' then cast(:quantidade as numeric)
                else cast(:peso as numeric)
           end                                                             as base_geral,
           cast(:base_soma_agente as numeric)                              as base_soma_agente,
           cast(:venda_liquida_soma_agente as numeric)                     as venda_liquida_soma_agente
)
select
--@include colunas_gerais
  from b
