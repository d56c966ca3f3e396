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
--@include origem
 group by rvf.codigo_produto
