-- Grouping floor of the sales queries: the scan floor's rows grouped by the
-- query's own keys with as many sums as its product level, no window totals,
-- no lookups. Switches "data" and "cliente": the billing day, the client are
-- keys too.
select rvf.codigo_empresa,
       rvf.razao_social_empresa,
--@if data
       date_trunc('day', rvf.data_faturamento) as dia,
--@endif
--@if cliente
       rvf.codigo_cliente,
       rvf.nome_fantasia_cliente,
--@endif
       rvf.codigo_produto,
       rvf.descricao_produto,
       rvf.codigo_unidade_medida,
       sum(rvf.quantidade_unitaria)                                    as s1,
       sum(rvf.quantidade_peso)                                        as s2,
       sum(rvf.quantidade_peso * 2)                                    as s3,
       sum(rvf.valor_produto_item)                                     as s4,
       sum(rvf.valor_produto_item + rvf.valor_frete_nota)              as s5,
       sum(round(rvf.valor_produto_item, 3))                           as s6,
       sum(rvf.valor_frete)                                            as s7,
       sum(rvf.valor_icms)                                             as s8,
       sum(rvf.icms_st + rvf.valor_ipi)                                as s9,
       sum(rvf.valor_pis + rvf.valor_cofins)                           as s10,
       sum(rvf.desconto_item + rvf.desconto_contratual)                as s11,
       sum(rvf.despesas_acessorias)                                    as s12,
       sum(rvf.comissao)                                               as s13,
       round(sum(rvf.comissao), 3)                                     as s14,
       sum(rvf.valor_custo_icms)                                       as s15,
       sum(ip.valor_unitario * rvf.quantidade_unitaria)                as s16,
       sum(ip.comissao)                                                as s17,
       sum(it.cfop)                                                    as s18,
       sum(extract(epoch from t.data_vencimento_original - t.data_emissao)) as s19,
       count(t.data_emissao)                                           as s20
--@include origem
 group by rvf.codigo_empresa,
          rvf.razao_social_empresa,
--@if data
          date_trunc('day', rvf.data_faturamento),
--@endif
--@if cliente
          rvf.codigo_cliente,
          rvf.nome_fantasia_cliente,
--@endif
          rvf.codigo_produto,
          rvf.descricao_produto,
          rvf.codigo_unidade_medida
