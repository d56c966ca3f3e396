-- What a replica session takes from the host's session: its identity and the
-- primary's WAL position at the click (a commit the user just saw saved lies at
-- or before it; the insert position also covers WAL not yet written out).
select session_user as usuario_sessao,
       current_user as usuario,
       current_database() as banco,
       pkg_orbex.get_empresa() as empresa,
       current_setting('search_path') as caminho_busca,
       pg_current_wal_insert_lsn()::text as posicao
