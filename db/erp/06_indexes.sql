-- The ERP's own access paths. The indexes the report relies on are the library's
-- install script's to check and create.
create index rvf_nota_saida on orbex_ven.v_relacao_faturamento (sequencial_nota_saida);
create index pedido_cliente on orbex_ven.pedido (codigo_cliente);
create index item_pedido_produto on orbex_ven.item_pedido (sequencial_produto);
