-- Orders: 22,000 per scale unit over the business days of 2026, each billed
-- on one invoice. 90 % sales, 7 % bonus shipments, 3 % transfers between the
-- companies.

-- Business days and their weight: a slow start of the year, a strong year end,
-- light Saturdays, no Sundays or national holidays.
create table demo_gen.dia as
select d::date as dia,
       (array[0.85, 0.85, 0.95, 0.95, 1.0, 1.0, 1.0, 1.0, 1.0, 1.05, 1.15, 1.35])[extract(month from d)::integer]
       * case extract(isodow from d) when 6 then 0.35 when 7 then 0 else 1 end
       * case when d::date in (date '2026-01-01', date '2026-02-16', date '2026-02-17', date '2026-04-03',
                               date '2026-04-21', date '2026-05-01', date '2026-06-04', date '2026-09-07',
                               date '2026-10-12', date '2026-11-02', date '2026-11-20', date '2026-12-25')
              then 0 else 1 end as peso
  from generate_series(date '2026-01-01', date '2026-12-31', interval '1 day') d;

-- 10,000 slots shared out among the days by their weight: an order's billing
-- day is the day of a drawn slot.
create table demo_gen.dia_vaga as
with d as (
    select array_agg(dia order by dia) as dias,
           array_agg(peso order by dia) as pesos
      from demo_gen.dia
)
select v.vaga,
       d.dias[v.posicao] as dia
  from d
 cross join demo_gen.vagas(d.pesos, 10000) v;
alter table demo_gen.dia_vaga add primary key (vaga);

-- One row per order and invoice. Big clients buy more often (skewed draw of
-- the client). A client is served by the company of its region, now and then
-- by another one. Transfers go from one company to the branch client of another.
create table demo_gen.pedido_base as
with o as materialized (
    select n,
           case when demo_gen.u(n, 601) < 0.03 then 'R'
                when demo_gen.u(n, 601) < 0.10 then 'B'
                else 'V' end as tipo0,
           1001 + floor(3000 * (select fator from demo_gen.escala) * demo_gen.u_baixo(n, 602))::integer as cliente0,
           case when demo_gen.u(n, 603) < 0.45 then 1
                when demo_gen.u(n, 603) < 0.80 then 2
                else 3 end as origem_transferencia
      from generate_series(1, 22000 * (select fator from demo_gen.escala)) n
), t as materialized (
    select o.n,
           case when o.tipo0 = 'B' and c.uf = 'EX' then 'V' else o.tipo0 end as tipo,
           c.codigo as cliente_regular,
           c.uf as uf_regular,
           c.empresa as empresa_regular,
           c.tipo as tipo_cliente,
           c.porte,
           c.agente,
           c.desconto_rede,
           o.origem_transferencia
      from o
      join demo_gen.cliente c on c.codigo = o.cliente0
), e as materialized (
    select t.*,
           case when t.tipo = 'R' then t.origem_transferencia
                when t.uf_regular <> 'EX' and demo_gen.u(t.n, 604) < 0.08
                then 1 + (t.empresa_regular + demo_gen.pick(t.n, 605, 2)) % 3
                else t.empresa_regular
           end as empresa,
           case when t.tipo = 'R' then 1 + (t.origem_transferencia + demo_gen.pick(t.n, 606, 2)) % 3
                else t.cliente_regular
           end as cliente
      from t
)
select e.n,
       100000 + e.n as pedido,
       500000 + e.n as nota,
       e.tipo,
       e.empresa,
       emp.razao_social as razao_social_empresa,
       emp.uf as uf_empresa,
       e.cliente,
       cli.uf as uf_cliente,
       cli.razao_social as razao_social_cliente,
       cli.nome_fantazia as fantasia_cliente,
       cli.uf = emp.uf as interna,
       uf.regiao as regiao_cliente,
       e.tipo_cliente,
       case when e.tipo = 'R' then null else e.agente end as agente,
       case when e.tipo = 'R' then 5
            when e.tipo = 'B' then case when demo_gen.u(e.n, 607) < 0.50 then 6
                                        when demo_gen.u(e.n, 607) < 0.75 then 7
                                        when demo_gen.u(e.n, 607) < 0.90 then 8
                                        else 9 end
            when cli.uf = 'EX' then 3
            when demo_gen.u(e.n, 608) < 0.10 then 4
            when e.desconto_rede is not null then 2
            else 1
       end as categoria,
       case e.tipo when 'R' then 4.0 when 'B' then 0.3 else e.porte end as porte,
       case when e.tipo = 'V' then ag.pct else 0 end as pct_agente,
       ag.nome as nome_agente,
       e.desconto_rede,
       dv.dia,
       dv.dia + interval '7 hours' + demo_gen.pick(e.n, 610, 43200) * interval '1 second' as faturamento,
       case e.tipo when 'V' then 1 + floor(16 * demo_gen.u(e.n, 611) * demo_gen.u(e.n, 612))::integer
                   when 'B' then 1 + demo_gen.pick(e.n, 613, 3)
                   else 4 + demo_gen.pick(e.n, 614, 9) end as itens,
       case when cli.uf = 'EX' then 1 else 0 end as pool,
       -- C cancelled, R refused by the tax authority, N normal
       case when e.tipo = 'V' and demo_gen.u(e.n, 617) < 0.015 then 'C'
            when e.tipo = 'V' and demo_gen.u(e.n, 617) < 0.019 then 'R'
            when e.tipo <> 'V' and demo_gen.u(e.n, 617) < 0.005 then 'C'
            else 'N' end as situacao,
       -- invoices whose fiscal items are not there (not yet transmitted)
       demo_gen.u(e.n, 618) < 0.012 as sem_fiscal,
       -- freight of the items: I on the item, L as a share of the load list,
       -- P picked up by the client (a share of 0)
       case when e.tipo = 'R' then 'L'
            when demo_gen.u(e.n, 619) < 0.45 then 'I'
            when demo_gen.u(e.n, 619) < 0.95 then 'L'
            else 'P' end as modo_frete,
       e.tipo = 'V' and cli.uf <> 'EX' and demo_gen.u(e.n, 620) < 0.12 as cobra_frete,
       e.tipo = 'V' and demo_gen.u(e.n, 623) < 0.03 as despesa
  from e
  join orbex_fis.empresa emp on emp.codigo_empresa = e.empresa
  join orbex_fin.cliente cli on cli.codigo_cliente = e.cliente
  join demo_gen.uf uf on uf.uf = cli.uf
  left join demo_gen.agente ag on ag.codigo = e.agente and e.tipo <> 'R'
  join demo_gen.dia_vaga dv on dv.vaga = demo_gen.pick(e.n, 609, 10000);

-- Invoice numbers run per company in billing order; a load list gathers the
-- orders of one company, day and destination state (more trucks at a larger
-- scale). An order draws its products from its pool from a start index
-- (skewed towards the best sellers) with a step prime to the pool's size.
create table demo_gen.pedido as
select b.*,
       (case b.empresa when 1 then 41000 when 2 then 23000 else 9000 end
        + row_number() over (partition by b.empresa order by b.faturamento, b.n))::integer as numero_nota,
       (3000 + dense_rank() over (order by b.empresa, b.dia, b.uf_cliente,
                                           demo_gen.pick(b.n, 624, 2 * s.fator)))::integer as romaneio,
       pp.tamanho,
       floor(pp.tamanho * demo_gen.u_baixo(b.n, 615))::integer as inicio,
       pp.passo,
       -- receivable titles: none for cash sales, transfers, bonus shipments and
       -- invoices that did not go through; one for export clients
       case when b.tipo <> 'V' or b.situacao <> 'N' or b.categoria = 4 then 0
            when b.uf_cliente = 'EX' then 1
            when demo_gen.u(b.n, 621) < 0.45 then 1
            when demo_gen.u(b.n, 621) < 0.75 then 2
            else 3 end as parcelas,
       demo_gen.pick(b.n, 622, 3) as modelo_prazo
  from demo_gen.pedido_base b
 cross join demo_gen.escala s
  join demo_gen.pool_passo pp on pp.pool = b.pool and pp.idx = demo_gen.pick(b.n, 616, pp.qtd);
alter table demo_gen.pedido add primary key (n);
analyze demo_gen.pedido (n, pool, itens, inicio, passo, tamanho);

insert into orbex_ven.pedido (sequencial_pedido, data_faturamento, codigo_empresa, sequencial_romaneio,
                              codigo_representante, codigo_cliente, sequencial_categoria_pedido)
select pedido, faturamento, empresa, romaneio, agente, cliente, categoria
  from demo_gen.pedido
 order by pedido;

-- Order items with their invoiced quantities, weights, prices and taxes. Only
-- what the computation needs is carried along (names are joined when the rows
-- are written), which keeps this large table narrow.
create table demo_gen.item as
with i as (
    select p.n,
           p.k,
           p.nota::bigint * 100 + p.k as id,
           p.pedido,
           p.nota,
           p.tipo,
           p.situacao,
           p.sem_fiscal,
           p.empresa,
           p.uf_empresa,
           p.uf_cliente,
           p.interna,
           p.regiao_cliente,
           p.tipo_cliente,
           p.categoria,
           p.porte,
           p.pct_agente,
           p.desconto_rede,
           p.dia,
           p.faturamento,
           p.romaneio,
           p.modo_frete,
           p.cobra_frete,
           p.despesa,
           pr.seq as produto,
           pr.linha,
           pr.unidade,
           pr.preco as preco_lista,
           pr.peso as peso_unidade,
           pr.razao_custo,
           pr.fundersul,
           pr.pis_cofins,
           pr.icms_reduzido,
           pr.st,
           pr.ipi,
           extract(month from p.dia)::integer as mes
      from (select p.*, k, (p.inicio + k * p.passo) % p.tamanho as posicao
              from demo_gen.pedido p
             cross join lateral generate_series(1, p.itens) k) p
      join demo_gen.pool pl on pl.pool = p.pool and pl.idx = p.posicao
      join demo_gen.produto pr on pr.seq = pl.produto
), q as materialized (
    -- quantity: boxes for "KG", packs or units otherwise, times the buyer's size
    -- (materialized, as the later steps read each drawn value many times)
    select i.*,
           greatest(1, round((f.minimo + (f.maximo - f.minimo) * demo_gen.u_baixo(i.id, 701)) * i.porte))::numeric
               as quantidade,
           demo_gen.r(i.preco_lista * (1 + 0.004 * (i.mes - 1))
                      * case when i.tipo = 'R' then i.razao_custo
                             else (0.95 + 0.10 * demo_gen.u(i.id, 702))
                                  * case when i.uf_cliente = 'EX' then 1.12
                                         when i.tipo_cliente = 3 then 0.96
                                         else 1 end
                        end, 2) as preco_pedido
      from i
      join (values ('KG', 1, 8), ('CX', 1, 15), ('FD', 1, 12), ('PC', 2, 30), ('UN', 6, 72))
           as f(unidade, minimo, maximo) on f.unidade = i.unidade
), v as (
    -- invoiced price (now and then repriced at billing) and weight
    select q.*,
           case when q.tipo <> 'R' and demo_gen.u(q.id, 703) < 0.10
                then demo_gen.r(q.preco_pedido * (0.97 + 0.06 * demo_gen.u(q.id, 704)), 2)
                else q.preco_pedido end as preco_nota,
           case when q.unidade = 'KG'
                then demo_gen.r(q.quantidade * q.peso_unidade * (0.94 + 0.12 * demo_gen.u(q.id, 705)), 3)
                else round(q.quantidade * q.peso_unidade, 3) end as peso,
           -- tax substitution where the line has it, on sales and bonus shipments
           -- inside the state and on about half of those to other states
           q.st > 0 and q.tipo <> 'R' and q.uf_cliente <> 'EX'
               and (q.interna or demo_gen.u(q.id, 707) < 0.5) as cobra_st,
           case when q.tipo <> 'V' then 0
                when q.uf_cliente = 'EX' then 5
                when q.fundersul then q.pct_agente - 0.5
                else q.pct_agente end as pct_comissao,
           -- ICMS rate: none on exports; inside the state the full or the
           -- reduced rate; between states 7 % from the south-east to the north,
           -- north-east, centre-west and Espírito Santo, else 12 %
           case when q.uf_cliente = 'EX' then 0
                when q.interna then case when q.icms_reduzido then 0.07
                                         when q.uf_empresa = 'SP' then 0.18
                                         else 0.17 end
                when q.uf_empresa = 'SP' and (q.regiao_cliente in ('N', 'NE', 'CO') or q.uf_cliente = 'ES') then 0.07
                else 0.12
           end as aliquota_icms
      from q
), m as materialized (
    select v.*,
           round(v.preco_nota * case when v.unidade = 'KG' then v.peso else v.quantidade end, 2) as valor,
           -- freight cost of the item by weight and distance
           demo_gen.r(v.peso * case when v.tipo = 'R' then 0.32
                                    when v.uf_cliente = 'EX' then 0.30
                                    when v.interna then 0.18
                                    else 0.38 end
                      * (0.9 + 0.2 * demo_gen.u(v.id, 711)), 2) as frete_item
      from v
)
select m.*,
       round(m.valor * m.aliquota_icms, 2) as valor_icms,
       round(m.valor * m.pct_comissao / 100, 2) as comissao,
       -- Mato Grosso do Sul: livestock pays FUNDERSUL, and the ICMS retained
       -- inside the state; other lines there and the other companies have neither
       case when m.empresa = 1 and m.fundersul
            then case when m.uf_cliente = 'EX' then 0 else round(m.valor * 0.005, 2) end end as fundersul_valor,
       case when m.empresa = 1 and m.fundersul
            then case when m.interna then round(m.valor * 0.03, 2) else 0 end end as retencao,
       -- the part of the ICMS that is a cost: 0 means "take the ICMS itself";
       -- some sales of companies 2 and 3 carry a presumed credit
       case when m.empresa <> 1 and demo_gen.u(m.id, 706) < 0.3
            then round(m.valor * m.aliquota_icms * 0.55, 2) else 0 end as custo_icms,
       case when m.cobra_st then round(m.valor * m.st, 2) else 0 end as icms_st,
       case when m.ipi > 0 and m.tipo <> 'R' and m.uf_cliente <> 'EX' then round(m.valor * m.ipi, 2) else 0 end as valor_ipi,
       case when m.pis_cofins and m.tipo <> 'R' and m.uf_cliente <> 'EX' then round(m.valor * 0.0165, 2) else 0 end as valor_pis,
       case when m.pis_cofins and m.tipo <> 'R' and m.uf_cliente <> 'EX' then round(m.valor * 0.076, 2) else 0 end as valor_cofins,
       case when m.tipo = 'V' and demo_gen.u(m.id, 708) < 0.08
            then demo_gen.r(m.valor * (0.01 + 0.05 * demo_gen.u(m.id, 709)), 2) else 0 end as desconto_item,
       case when m.categoria = 2 then round(m.valor * m.desconto_rede, 2) else 0 end as desconto_contratual,
       case when m.despesa and m.k = 1 then demo_gen.r(5 + 45 * demo_gen.u(m.id, 710), 2) else 0 end as despesas_acessorias,
       case when m.cobra_frete then round(m.valor * 0.02, 2) else 0 end as frete_nota,
       -- the item's own freight; with a load-list share it is 0 or empty
       case m.modo_frete when 'I' then m.frete_item
                         when 'L' then case when demo_gen.u(m.id, 712) < 0.5 then 0 end
                         else 0 end as valor_frete,
       case when m.tipo = 'R' then case when m.interna then 5152 else 6152 end
            when m.tipo = 'B' then case when m.interna then 5910 else 6910 end
            when m.uf_cliente = 'EX' then case when m.empresa = 1 and m.fundersul then 7101 else 7102 end
            when m.cobra_st then case when m.interna then 5403 else 6403 end
            when m.empresa = 1 and m.fundersul then case when m.interna then 5101 else 6101 end
            else case when m.interna then 5102 else 6102 end
       end as cfop,
       demo_gen.u(m.id, 713) < 0.01 as sem_cfop,
       -- filled for the returns that returns.sql adds to this table
       m.faturamento as movimento,
       null::integer as categoria_entrada,
       null::numeric as quantidade_devolvida,
       null::numeric as peso_devolvido
  from m;
-- a returned item comes back as a second row with the same id
alter table demo_gen.item add primary key (id, tipo);

insert into orbex_ven.item_pedido (sequencial_pedido, sequencial_produto, quantidade, valor_unitario, comissao)
select pedido,
       produto,
       case when unidade = 'KG' then round(quantidade * peso_unidade, 3) else quantidade end,
       preco_pedido,
       pct_comissao
  from demo_gen.item
 order by pedido, produto;
