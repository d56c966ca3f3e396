-- Scan floor: the period's invoice items joined to their fiscal item, order
-- item and receivable titles, one group per product with sums of their values.
select rvf.codigo_produto,
       sum(rvf.quantidade_unitaria)                                    as quantidade,
       sum(rvf.quantidade_peso)                                        as peso,
       sum(rvf.valor_produto_item)                                     as valor,
       sum(rvf.valor_frete)                                            as frete,
       sum(ip.valor_unitario)                                          as preco,
       sum(it.cfop)                                                    as cfop,
       sum(extract(epoch from t.data_vencimento_original - t.data_emissao)) as prazo
  from orbex_ven.v_relacao_faturamento rvf
  join orbex_nfe.item_nota it
    on it.id_item_nota = rvf.id_item_nota
  left join orbex_ven.item_pedido ip
    on ip.sequencial_produto = rvf.sequencial_produto
   and ip.sequencial_pedido = rvf.sequencial_pedido
  left join orbex_fin.relacionamento_titulo_receber r
    on r.sequencial_nota_saida = rvf.sequencial_nota_saida
  left join orbex_fin.titulo_receber t
    on t.sequencial_titulo_receber = r.sequencial_titulo_receber
 where rvf.data_faturamento >= cast(:inicio as timestamp)
   and rvf.data_faturamento < cast(:fim as timestamp)
 group by rvf.codigo_produto
