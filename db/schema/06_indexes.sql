-- Access paths of the report: the period, the joins and the cost keys.
create index rvf_data_faturamento on orbex_ven.v_relacao_faturamento (data_faturamento);
create index rvf_data_movimento on orbex_ven.v_relacao_faturamento (data_movimento);
create index rvf_nota_saida on orbex_ven.v_relacao_faturamento (sequencial_nota_saida);
create index relacionamento_nota on orbex_fin.relacionamento_titulo_receber (sequencial_nota_saida);
create index hist_capote_chave on orbex_mat.hist_custo_medio_capote (codigo_empresa, codigo_produto, data);
create index hist_medio_chave on orbex_mat.hist_custo_medio (codigo_empresa, codigo_produto, data);
create index pedido_cliente on orbex_ven.pedido (codigo_cliente);
create index item_pedido_produto on orbex_ven.item_pedido (sequencial_produto);
-- The order price and commission of each item straight from the index, without
-- reading the order items' table.
create index item_pedido_valores on orbex_ven.item_pedido (sequencial_pedido, sequencial_produto)
    include (valor_unitario, comissao);
