-- The rows every floor reads: the period's invoice items with their fiscal and
-- order items. Switch "devolucoes": the items returned or shipped as a bonus,
-- by movement date and without titles; otherwise the items billed in the
-- period with their receivable titles.
  from orbex_ven.v_relacao_faturamento rvf
  join orbex_nfe.item_nota it
    on it.id_item_nota = rvf.id_item_nota
  left join orbex_ven.item_pedido ip
    on ip.sequencial_produto = rvf.sequencial_produto
   and ip.sequencial_pedido = rvf.sequencial_pedido
--@if devolucoes
 where rvf.data_movimento >= cast(:inicio as timestamp)
   and rvf.data_movimento < cast(:fim as timestamp)
   and rvf.operacao_categoria in ('D', 'B')
--@else
  left join orbex_fin.relacionamento_titulo_receber r
    on r.sequencial_nota_saida = rvf.sequencial_nota_saida
  left join orbex_fin.titulo_receber t
    on t.sequencial_titulo_receber = r.sequencial_titulo_receber
 where rvf.data_faturamento >= cast(:inicio as timestamp)
   and rvf.data_faturamento < cast(:fim as timestamp)
--@endif
