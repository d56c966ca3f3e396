-- Sales lines: one row per invoiced item of the period that passes the filters,
-- with its payment term, its break and its values. Reads "par"; gives "linhas".
-- Switch "sintetico": the lines of the synthetic layouts, which carry the
-- agent and the client instead of a break, keep a client whose state is not
-- in the state table, and leave out every item without a client.
--@if !sintetico
-- States numbered in the order of their abbreviation: the number is the code
-- of the state break and is never printed.
estados as (
    select row_number() over (order by e.uf)                               as codigo_estado,
           e.uf,
           e.nome
      from orbex_mat.estado e
),
--@endif
-- Average term of each invoice billed in the period, over its receivable
-- titles, each title's term first rounded to whole days. Folded per invoice
-- before it meets the items, so every invoiced item counts exactly once.
prazos_nota as (
    select r.sequencial_nota_saida,
           avg(round(extract(epoch from t.data_vencimento_original - t.data_emissao) / 86400)) as prazo
      from orbex_fin.relacionamento_titulo_receber r
      join orbex_fin.titulo_receber t
        on t.sequencial_titulo_receber = r.sequencial_titulo_receber
     where r.sequencial_nota_saida in (select v.sequencial_nota_saida
                                         from orbex_ven.v_relacao_faturamento v
                                         join par
                                           on v.data_faturamento >= par.inicio
                                          and v.data_faturamento < par.fim)
     group by r.sequencial_nota_saida
),
itens as (
    select
--@include colunas_item
           coalesce(rvf.quantidade_unitaria, 0)                            as quantidade,
           coalesce(rvf.quantidade_peso, 0)                                as peso,
           rvf.valor_frete_nota                                            as frete_nota,
           true                                                            as comissionado,
           par.apurar_icms,
           -- the cost is taken at the billing date as stored, whatever date the line shows
           rvf.data_faturamento                                            as data_custo,
           -- billing dates not grouped: every line shows the same fixed date;
           -- grouped: the billing day, whatever the time of the billing
           case when par.agrupar_faturamento = 0 then timestamp '1800-01-01'
                else date_trunc('day', rvf.data_faturamento)
           end                                                             as data_faturamento,
--@if sintetico
           rvf.razao_social_representante                                  as nome_representante,
           concat(rvf.codigo_cliente, ' - ', rvf.nome_fantasia_cliente)    as descricao_cliente,
--@else
           case par.quebra
                when 0 then rvf.codigo_cliente
                when 1 then es.codigo_estado
                when 2 then it.cfop
                else rvf.codigo_representante
           end                                                             as codigo_quebra,
           case par.quebra
                when 0 then rvf.nome_fantasia_cliente
                when 1 then es.nome
                when 2 then cast(trim_scale(it.cfop) as varchar)
                else rvf.razao_social_representante
           end                                                             as descricao_quebra,
--@endif
           rvf.numero_nota_fiscal,
           rvf.serie_nota_fiscal,
           rvf.sequencial_nota_saida
--@include origem_item
--@if sintetico
--@include filtro_item
--@include filtro_escolhas cliente_obrigatorio
--@else
      -- a client whose state is not in the state table is left out
      join estados es
        on es.uf = rvf.uf_cliente
--@include filtro_item
--@include filtro_escolhas
--@endif
       and rvf.data_faturamento >= par.inicio
       and rvf.data_faturamento < par.fim
       and rvf.operacao_categoria in (par.vendas, par.transferencia)
),
--@include valores_linha
-- The invoice's term joins the values, one to one.
linhas as (
    select v.*,
           pz.prazo
      from valores_item v
      left join prazos_nota pz
        on pz.sequencial_nota_saida = v.sequencial_nota_saida
),
