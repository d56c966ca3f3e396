-- The accounting inconsistencies, the grid's description cut to 250 characters.
-- The columns by name: the library's role may read these and no others.
select i.codigo_empresa,
       i.data,
       i.chave,
       i.especie,
       i.documento,
       i.descricao_erro,
       substr(i.descricao_erro, 1, 250) as descricao
  from orbex_fis.inconsistencia_contabilizacao i
 order by i.data,
          i.especie
