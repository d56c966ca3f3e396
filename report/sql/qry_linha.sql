/*PRG# 8906*/
-- A product line by the code the user types; the lists hold its sequence.
select l.codigo_linha,
       l.descricao,
       l.sigla,
       l.sequencial_linha                                              as codigo
  from orbex_ven.linha l
 where l.codigo_linha = :codigo_linha
