-- Returns lines: the goods returned in the period and the bonus shipments,
-- one row per item with its values. Reads "par"; gives "linhas".
-- Both kinds are read in one pass over the period's items, each row taking
-- the columns and the filters of its kind ('D' a return, 'B' a bonus
-- shipment): two passes read every item of the period twice.
-- Switch "total": the lines the period totals subtract from the sales, where
-- the goods value of a return carries no invoice freight, its cost and the
-- bonus period go by the billing date, and cancelled or refused invoices are
-- not left out. Its ICMS follows the recovery option as the sales' does: a
-- return charged ICMS that its sale did not bear would take off what was
-- never added.
-- Switch "descricao_cliente": each line names its client by code and legal name.
itens as (
    select
--@include colunas_item
           -- a return counts what came back, a bonus shipment what was shipped
           case when rvf.operacao_categoria = 'D' then coalesce(rvf.quantidade_devolvida, 0)
                else coalesce(rvf.quantidade_unitaria, 0)
           end                                                             as quantidade,
           case when rvf.operacao_categoria = 'D' then coalesce(rvf.peso_devolvido, 0)
                else coalesce(rvf.quantidade_peso, 0)
           end                                                             as peso,
           -- "Vendas de Bonificação": no invoice freight, no commission
--@if total
           0                                                               as frete_nota,
           par.apurar_icms,
           rvf.data_faturamento                                            as data_custo,
--@else
           case when rvf.operacao_categoria = 'D' then rvf.valor_frete_nota
                else 0
           end                                                             as frete_nota,
           par.apurar_icms,
           rvf.data_movimento                                              as data_custo,
--@endif
           rvf.operacao_categoria = 'D'                                    as comissionado,
--@if descricao_cliente
           concat(rvf.codigo_cliente, ' - ', rvf.razao_social_cliente)     as descricao_cliente,
--@endif
           case when rvf.operacao_categoria = 'D' then 'D'
                else '99'
           end                                                             as tipo_devolucao,
           case when rvf.operacao_categoria = 'D' then 'DEVOLUÇÃO'
                else rvf.descricao_categoria
           end                                                             as descricao_tipo
--@include origem_item
--@include filtro_item
       and case when rvf.operacao_categoria = 'D'
                then true
--@include filtro_escolhas categorias_entrada
                     -- something came back; a null returned quantity counts only through the weight
                     and (rvf.quantidade_devolvida <> 0 or coalesce(rvf.peso_devolvido, 0) <> 0)
                else true
--@include filtro_escolhas pedido_obrigatorio cliente_obrigatorio
           end
--@if total
       -- a bonus shipment belongs to the period it was billed in
       and ((rvf.operacao_categoria = 'D'
             and rvf.data_movimento >= par.inicio
             and rvf.data_movimento < par.fim)
            or (rvf.operacao_categoria = 'B'
                and rvf.data_faturamento >= par.inicio
                and rvf.data_faturamento < par.fim))
--@else
       and rvf.operacao_categoria in ('D', 'B')
       and rvf.data_movimento >= par.inicio
       and rvf.data_movimento < par.fim
--@endif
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
