-- Resets the accounting checks and empties the list, in one round trip.
select pkg_inconsistencia_contabil.zera_inconsistencia();
delete from orbex_fis.inconsistencia_contabilizacao;
