-- Invoice items: the fiscal items, one row per item (and one more per return)
-- in the invoiced-items relation, and the freight shares of the load lists.

-- Fiscal items. Invoices not yet transmitted have none; about 1 % of the items
-- lack their CFOP. A return points at the fiscal item of its sale.
insert into orbex_nfe.item_nota (id_item_nota, sequencial_nota_saida, cfop)
select id,
       nota,
       case when sem_cfop then null else cfop end
  from demo_gen.item
 where not sem_fiscal
   and tipo <> 'D'
 order by id;

insert into orbex_ven.v_relacao_faturamento (
    codigo_empresa,
    razao_social_empresa,
    data_faturamento,
    data_movimento,
    sequencial_produto,
    codigo_produto,
    descricao_produto,
    quantidade_unitaria,
    quantidade_peso,
    codigo_unidade_medida,
    valor_produto_item,
    valor_frete_nota,
    valor_frete,
    sequencial_romaneio,
    id_item_nota,
    uf_cliente,
    comissao,
    valor_custo_icms,
    estado_emissao,
    valor_retencao,
    valor_fundersul,
    valor_icms,
    icms_st,
    valor_ipi,
    valor_pis,
    valor_cofins,
    desconto_item,
    desconto_contratual,
    despesas_acessorias,
    numero_nota_fiscal,
    serie_nota_fiscal,
    codigo_cliente,
    nome_fantasia_cliente,
    razao_social_cliente,
    codigo_representante,
    razao_social_representante,
    sequencial_pedido,
    sequencial_nota_saida,
    operacao_categoria,
    categoria_saida,
    categoria_entrada,
    descricao_categoria,
    situacao_nota,
    sequencial_linha,
    quantidade_devolvida,
    peso_devolvido
)
select i.empresa,
       p.razao_social_empresa,
       i.faturamento,
       i.movimento,
       i.produto,
       pr.codigo,
       pr.descricao,
       i.quantidade,
       i.peso,
       i.unidade,
       i.valor,
       i.frete_nota,
       i.valor_frete,
       i.romaneio,
       i.id,
       i.uf_cliente,
       i.comissao,
       i.custo_icms,
       i.uf_empresa,
       i.retencao,
       i.fundersul_valor,
       i.valor_icms,
       i.icms_st,
       i.valor_ipi,
       i.valor_pis,
       i.valor_cofins,
       i.desconto_item,
       i.desconto_contratual,
       i.despesas_acessorias,
       p.numero_nota,
       '1',
       p.cliente,
       p.fantasia_cliente,
       p.razao_social_cliente,
       p.agente,
       p.nome_agente,
       i.pedido,
       i.nota,
       i.tipo,
       i.categoria,
       i.categoria_entrada,
       -- the entry category of a return, else the order category
       coalesce(ce.descricao, c.nome),
       i.situacao,
       i.linha,
       i.quantidade_devolvida,
       i.peso_devolvido
  from demo_gen.item i
  join demo_gen.pedido p on p.n = i.n
  join demo_gen.produto pr on pr.seq = i.produto
  join demo_gen.categoria c on c.codigo = i.categoria
  left join orbex_mat.categoria_nota_entrada ce on ce.sequencial_categoria_entrada = i.categoria_entrada
 order by i.movimento, i.id, i.tipo;

-- Freight shares of the items that have no freight of their own; items picked
-- up by the client share nothing.
insert into orbex_ven.rateio_frete (sequencial_romaneio, id_item_nota, valor_frete)
select romaneio,
       id,
       case when modo_frete = 'L' then frete_item else 0 end
  from demo_gen.item
 where modo_frete in ('L', 'P')
   and tipo <> 'D'
 order by id;
