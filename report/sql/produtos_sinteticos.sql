-- The levels of the synthetic sales below their row level: the sales lines
-- summed per product, description and unit ("produtos"), their totals over
-- all rows ("geral") and each row's basis over them ("bases"). Reads "linhas".
-- Switch "cliente": per client and product, with the totals of each client
-- ("clientes") and the row's basis over its client.
produtos as (
    select
--@if cliente
           l.descricao_cliente,
--@endif
           l.codigo_produto,
           l.descricao_produto,
           l.unidade,
--@include somas_produto custo_por_linha
      from linhas l
     group by
--@if cliente
              l.descricao_cliente,
--@endif
              l.codigo_produto,
              l.descricao_produto,
              l.unidade
),
--@if cliente
clientes as (
    select p.descricao_cliente,
--@include totais
      from produtos p
     group by p.descricao_cliente
),
--@endif
geral as (
    select
--@include totais
      from produtos p
),
-- The basis of a row over a set of rows is the set's quantity, or its weight
-- for a "KG" row (or one without a unit), so rows of different units carry
-- different unit values over the same set.
bases as (
    select p.*,
--@if cliente
           case when p.unidade <> 'KG' then c.quantidade else c.peso end  as base_cliente,
--@endif
           case when p.unidade <> 'KG' then g.quantidade else g.peso end  as base_geral
      from produtos p
--@if cliente
      join clientes c
        on c.descricao_cliente = p.descricao_cliente
--@endif
     cross join geral g
),
