-- What the library's role may do in a session of its own.
grant usage on schema orbex, orbex_ven, orbex_mat, orbex_fin, orbex_nfe, orbex_fis,
                      pkg_orbex, pkg_erro, pkg_inconsistencia_contabil to orbex_user;
grant select on all tables in schema orbex_ven, orbex_mat, orbex_fin, orbex_nfe, orbex_fis to orbex_user;
grant select, insert, delete on orbex.orbex_session, orbex.clausula_in to orbex_user;
grant select on orbex.empresas_permitidas, orbex.usuario_empresa, orbex.mensagem_erro_traducao to orbex_user;
grant insert, delete on orbex_fis.inconsistencia_contabilizacao, orbex_fis.inconsistencia_pendente to orbex_user;
revoke all on orbex.senha_papel from orbex_user;
