-- Records this session's accounting inconsistencies for the window to list.
select pkg_inconsistencia_contabil.grava_inconsistencia()
