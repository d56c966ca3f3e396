-- Grouping floor of the returns queries: the items returned or shipped as a
-- bonus in the period, joined to their fiscal and order items, grouped by the
-- query's own keys with as many sums. Switches: "unidade" (by unit alone),
-- "cliente" (the client is a key too).
select
--@if !unidade
       rvf.codigo_produto,
       rvf.descricao_produto,
       rvf.operacao_categoria,
       rvf.descricao_categoria,
--@endif
--@if cliente
       rvf.codigo_cliente,
       rvf.razao_social_cliente,
--@endif
       rvf.codigo_unidade_medida,
       sum(rvf.quantidade_devolvida)                                   as s1,
       sum(rvf.peso_devolvido)                                         as s2,
       sum(rvf.quantidade_unitaria)                                    as s3,
       sum(rvf.valor_produto_item)                                     as s4,
       sum(round(rvf.valor_produto_item, 3))                           as s5,
       sum(rvf.valor_frete)                                            as s6,
       sum(rvf.valor_icms)                                             as s7,
       sum(rvf.icms_st + rvf.valor_ipi)                                as s8,
       sum(rvf.valor_pis + rvf.valor_cofins)                           as s9,
       sum(rvf.desconto_item + rvf.desconto_contratual)                as s10,
       sum(rvf.despesas_acessorias)                                    as s11,
       sum(rvf.comissao)                                               as s12,
       sum(ip.valor_unitario * rvf.quantidade_unitaria)                as s13,
       sum(it.cfop)                                                    as s14
--@include origem devolucoes
 group by
--@if !unidade
          rvf.codigo_produto,
          rvf.descricao_produto,
          rvf.operacao_categoria,
          rvf.descricao_categoria,
--@endif
--@if cliente
          rvf.codigo_cliente,
          rvf.razao_social_cliente,
--@endif
          rvf.codigo_unidade_medida
