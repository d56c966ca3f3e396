-- Returns lines: the goods returned in the period, then the bonus shipments,
-- one row per item with its values. Reads "par"; gives "linhas".
-- Switch "total": the lines the period totals subtract from the sales, where
-- the goods value of a return carries no invoice freight, its ICMS is always
-- borne, its cost and the bonus period go by the billing date, and cancelled
-- or refused invoices are not left out.
itens as (
    select
--@include colunas_item
           coalesce(rvf.quantidade_devolvida, 0)                           as quantidade,
           coalesce(rvf.peso_devolvido, 0)                                 as peso,
--@if total
           0                                                               as frete_nota,
           cast(0 as numeric)                                              as apurar_icms,
           rvf.data_faturamento                                            as data_custo,
--@else
           rvf.valor_frete_nota                                            as frete_nota,
           par.apurar_icms,
           rvf.data_movimento                                              as data_custo,
--@endif
           true                                                            as comissionado,
           'D'                                                             as tipo_devolucao,
           'DEVOLUÇÃO'                                                     as descricao_tipo
--@include origem_item
--@include filtro_item categorias_entrada
       and rvf.data_movimento >= par.inicio
       and rvf.data_movimento < par.fim
       and rvf.operacao_categoria = 'D'
       -- something came back; a null returned quantity counts only through the weight
       and (rvf.quantidade_devolvida <> 0 or coalesce(rvf.peso_devolvido, 0) <> 0)
    union all
    -- "Vendas de Bonificação": no invoice freight, no commission
    select
--@include colunas_item
           coalesce(rvf.quantidade_unitaria, 0)                            as quantidade,
           coalesce(rvf.quantidade_peso, 0)                                as peso,
           0                                                               as frete_nota,
           par.apurar_icms,
--@if total
           rvf.data_faturamento                                            as data_custo,
--@else
           rvf.data_movimento                                              as data_custo,
--@endif
           false                                                           as comissionado,
           '99'                                                            as tipo_devolucao,
           rvf.descricao_categoria                                         as descricao_tipo
--@include origem_item
--@include filtro_item pedido_obrigatorio cliente_obrigatorio
--@if total
       and rvf.data_faturamento >= par.inicio
       and rvf.data_faturamento < par.fim
--@else
       and rvf.data_movimento >= par.inicio
       and rvf.data_movimento < par.fim
--@endif
       and rvf.operacao_categoria = 'B'
),
--@if total
--@include valores_linha devolucao
--@else
--@include valores_linha devolucao liquido_devolucao
--@endif
linhas as (
    select v.*
      from valores_item v
),
