-- Average costs per product, company and month (dated the first of the month,
-- so the row of a month covers every day of it). The cost follows the list
-- price at the product's cost ratio, rises with the year's inflation and
-- wobbles a little each month; each company buys at a slightly different level.
-- A few new products have no cost at all. The capote table (poultry costed by
-- whole carcass) holds only the poultry line, a little above the plain average.
create table demo_gen.custo as
select p.codigo,
       p.linha,
       e.codigo_empresa as empresa,
       make_date(2026, m, 1)::timestamp as data,
       demo_gen.r(p.preco * p.razao_custo
                  * (1 + 0.004 * (m - 1))
                  * (0.98 + 0.04 * demo_gen.u(p.seq * 1000 + e.codigo_empresa * 100 + m, 501))
                  * (case e.codigo_empresa when 1 then 0.99 when 2 then 1.0 else 1.015 end), 4) as custo,
       p.seq * 1000 + e.codigo_empresa * 100 + m as chave
  from demo_gen.produto p
 cross join orbex_fis.empresa e
 cross join generate_series(1, 12) m
 where not p.sem_custo;

insert into orbex_mat.hist_custo_medio (codigo_produto, codigo_empresa, data, custo)
select codigo, empresa, data, custo
  from demo_gen.custo
 order by empresa, codigo, data;

insert into orbex_mat.hist_custo_medio_capote (codigo_produto, codigo_empresa, data, custo)
select codigo, empresa, data, demo_gen.r(custo * (1.02 + 0.02 * demo_gen.u(chave, 502)), 4)
  from demo_gen.custo
 where linha = 3
 order by empresa, codigo, data;
