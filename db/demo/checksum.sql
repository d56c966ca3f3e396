-- One checksum per table that the demo generator fills, over the rows in the
-- order of each table's key: two loads of the same scale must print the same
-- lines.
--   psql -d DB -f db/demo/checksum.sql
select string_agg(format('select %L as tabela, count(*) as linhas, '
                         'md5(string_agg(t::text, E''\n'' order by %s)) as md5 from %s t',
                         tabela, chave, tabela),
                  ' union all ' order by tabela)
       || ' order by 1'
  from (values
        ('orbex_fis.empresa', 't.codigo_empresa'),
        ('orbex_mat.estado', 't.uf'),
        ('orbex_mat.almoxarifado', 't.codigo_almoxarifado'),
        ('orbex_mat.natureza_operacao', 't.codigo_natureza_operacao'),
        ('orbex_ven.categoria_pedido', 't.sequencial_categoria_pedido'),
        ('orbex_mat.categoria_nota_entrada', 't.sequencial_categoria_entrada'),
        ('orbex_ven.linha', 't.sequencial_linha'),
        ('orbex_ven.produto', 't.sequencial_produto'),
        ('orbex_fin.representante', 't.codigo_representante'),
        ('orbex_fin.cliente', 't.codigo_cliente'),
        ('orbex_mat.hist_custo_medio', 't.codigo_empresa, t.codigo_produto, t.data'),
        ('orbex_mat.hist_custo_medio_capote', 't.codigo_empresa, t.codigo_produto, t.data'),
        ('orbex_ven.pedido', 't.sequencial_pedido'),
        ('orbex_ven.item_pedido', 't.sequencial_pedido, t.sequencial_produto'),
        ('orbex_nfe.item_nota', 't.id_item_nota'),
        -- a returned item has two rows: its sale and its return
        ('orbex_ven.v_relacao_faturamento', 't.id_item_nota, t.operacao_categoria'),
        ('orbex_ven.rateio_frete', 't.id_item_nota, t.sequencial_romaneio'),
        ('orbex_fin.titulo_receber', 't.sequencial_titulo_receber'),
        ('orbex_fin.relacionamento_titulo_receber', 't.sequencial_titulo_receber, t.sequencial_nota_saida')
       ) as v(tabela, chave)
\gexec
