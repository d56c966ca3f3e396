-- Returns: about 3 % of the items of valid sales come back within twenty days
-- (never after the year's end), most in full, the rest in part. A return is a
-- second row of its invoice item (same fiscal item, invoice and load list)
-- with the returned quantity and weight and the values of the part returned.
-- For "KG" products the returned boxes are sometimes not counted, only
-- weighed. A few returns are booked without their order.
with r as (
    select i.*,
           demo_gen.u(i.id, 802) < 0.6 as total,
           0.1 + 0.8 * demo_gen.u(i.id, 803) as parte
      from demo_gen.item i
     where i.tipo = 'V'
       and i.situacao = 'N'
       and demo_gen.u(i.id, 801) < 0.03
), q as (
    select r.*,
           case when r.total then r.quantidade
                else round((r.quantidade * r.parte)::numeric) end as devolvida
      from r
), d as (
    select q.*,
           -- the share returned: of the weight for "KG", of the units otherwise
           -- (at least one unit)
           case when q.total then 1
                when q.unidade = 'KG' then q.parte::numeric
                else greatest(1, q.devolvida) / q.quantidade end as fracao,
           case when q.unidade <> 'KG' then greatest(1, q.devolvida) else q.devolvida end as quantidade_volta
      from q
)
insert into demo_gen.item (
    n,
    id,
    pedido,
    nota,
    tipo,
    situacao,
    empresa,
    uf_empresa,
    uf_cliente,
    categoria,
    faturamento,
    movimento,
    romaneio,
    modo_frete,
    produto,
    linha,
    unidade,
    quantidade,
    peso,
    valor,
    frete_nota,
    valor_frete,
    comissao,
    custo_icms,
    retencao,
    fundersul_valor,
    valor_icms,
    icms_st,
    valor_ipi,
    valor_pis,
    valor_cofins,
    desconto_item,
    desconto_contratual,
    despesas_acessorias,
    categoria_entrada,
    quantidade_devolvida,
    peso_devolvido
)
select d.n,
       d.id,
       case when demo_gen.u(d.id, 808) >= 0.03 then d.pedido end,
       d.nota,
       'D',
       'N',
       d.empresa,
       d.uf_empresa,
       d.uf_cliente,
       d.categoria,
       d.faturamento,
       least(greatest(d.dia + 1 + demo_gen.pick(d.id, 805, 20) + interval '8 hours'
                      + demo_gen.pick(d.id, 806, 32400) * interval '1 second',
                      d.faturamento),
             greatest(timestamp '2026-12-31 17:59:59', d.faturamento)),
       d.romaneio,
       d.modo_frete,
       d.produto,
       d.linha,
       d.unidade,
       d.quantidade_volta,
       round(d.peso * d.fracao, 3),
       round(d.valor * d.fracao, 2),
       round(d.frete_nota * d.fracao, 2),
       case when d.modo_frete = 'P' then 0 else round(d.frete_item * d.fracao, 2) end,
       round(d.comissao * d.fracao, 2),
       round(d.custo_icms * d.fracao, 2),
       round(d.retencao * d.fracao, 2),
       round(d.fundersul_valor * d.fracao, 2),
       round(d.valor_icms * d.fracao, 2),
       round(d.icms_st * d.fracao, 2),
       round(d.valor_ipi * d.fracao, 2),
       round(d.valor_pis * d.fracao, 2),
       round(d.valor_cofins * d.fracao, 2),
       round(d.desconto_item * d.fracao, 2),
       round(d.desconto_contratual * d.fracao, 2),
       round(d.despesas_acessorias * d.fracao, 2),
       case when demo_gen.u(d.id, 807) < 0.50 then 1
            when demo_gen.u(d.id, 807) < 0.75 then 2
            when demo_gen.u(d.id, 807) < 0.90 then 3
            else 4 end,
       case when d.unidade = 'KG' and not d.total and demo_gen.u(d.id, 804) < 0.3 then null
            else d.quantidade_volta end,
       round(d.peso * d.fracao, 3)
  from d;
