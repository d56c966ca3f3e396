-- The levels of the synthetic returns below their row level: the returns
-- lines summed per product, description, unit and return type ("grupos"), with
-- the unit values their totals add up ("produtos"), the totals of each type
-- ("tipos") and over all rows ("geral"), and each row's basis over them
-- ("bases"). Reads "linhas".
-- Switch "cliente": per client too, with the totals of each client within
-- its type ("clientes": the report prints them in the client's footer inside
-- the type) and the row's basis over them.
grupos as (
    select
--@if cliente
           l.descricao_cliente,
--@endif
           l.codigo_produto,
           l.descricao_produto,
           l.unidade,
           l.tipo_devolucao,
           l.descricao_tipo,
--@include somas_produto devolucao custo_por_linha
      from linhas l
     group by
--@if cliente
              l.descricao_cliente,
--@endif
              l.codigo_produto,
              l.descricao_produto,
              l.unidade,
              l.tipo_devolucao,
              l.descricao_tipo
),
produtos as (
    select g.*,
           case when g.peso = 0 or g.quantidade = 0 then 0
                else round(g.peso / g.quantidade, 3)
           end                                                             as peso_medio,
           case when g.venda_liquida = 0 or g.base = 0 then 0
                else round(g.venda_liquida / g.base, 3)
           end                                                             as venda_liquida1
      from grupos g
),
tipos as (
    select p.descricao_tipo,
--@include totais devolucao parcial
      from produtos p
     group by p.descricao_tipo
),
--@if cliente
clientes as (
    select p.descricao_tipo,
           p.descricao_cliente,
--@include totais devolucao parcial
      from produtos p
     group by p.descricao_tipo,
              p.descricao_cliente
),
--@endif
geral as (
    select
--@include totais devolucao
      from produtos p
),
-- The basis of a row over a set of rows is the set's quantity, or its weight
-- for a "KG" row (or one without a unit).
bases as (
    select p.*,
           case when p.unidade <> 'KG' then t.quantidade else t.peso end  as base_tipo,
--@if cliente
           case when p.unidade <> 'KG' then c.quantidade else c.peso end  as base_cliente,
--@endif
           case when p.unidade <> 'KG' then g.quantidade else g.peso end  as base_geral
      from produtos p
      -- a bonus category without a description is a type of its own
      join tipos t
        on t.descricao_tipo is not distinct from p.descricao_tipo
--@if cliente
      join clientes c
        on c.descricao_tipo is not distinct from p.descricao_tipo
       and c.descricao_cliente = p.descricao_cliente
--@endif
     cross join geral g
),
