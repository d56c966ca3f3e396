/*PRG# 8906*/
-- An entry-note category typed in its memo.
select c.sequencial_categoria_entrada                                  as codigo,
       concat(c.sequencial_categoria_entrada, ' - ', c.descricao)      as descricao
  from orbex_mat.categoria_nota_entrada c
 where c.sequencial_categoria_entrada = cast(:codigo as numeric)
