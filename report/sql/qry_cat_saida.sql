/*PRG# 8906*/
-- An order (exit) category typed in its memo.
select c.sequencial_categoria_pedido                                   as codigo,
       concat(c.sequencial_categoria_pedido, ' - ', c.descricao)       as descricao
  from orbex_ven.categoria_pedido c
 where c.sequencial_categoria_pedido = cast(:codigo as numeric)
