-- The accounting inconsistencies, the grid's description cut to 250 characters.
select i.*,
       substr(i.descricao_erro, 1, 250) as descricao
  from orbex_fis.inconsistencia_contabilizacao i
 order by i.data,
          i.especie
