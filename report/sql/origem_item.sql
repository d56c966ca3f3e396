-- Where every item comes from: the invoiced-items view with its fiscal item
-- and its order item.
      from orbex_ven.v_relacao_faturamento rvf
      join par
        on true
      -- inner: the CFOP condition leaves out an item without a fiscal item,
      -- or with a null CFOP, even when no CFOP is chosen
      join orbex_nfe.item_nota it
        on it.id_item_nota = rvf.id_item_nota
      left join orbex_ven.item_pedido ip
        on ip.sequencial_produto = rvf.sequencial_produto
       and ip.sequencial_pedido = rvf.sequencial_pedido
