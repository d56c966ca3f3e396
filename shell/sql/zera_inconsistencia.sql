-- Resets the accounting checks and empties the list, in one round trip: only
-- the rows of the companies the user may see, which the view limits.
select pkg_inconsistencia_contabil.zera_inconsistencia();
delete from orbex.inconsistencia_permitida;
