-- The host session's state on the replica session: its role (the login is the
-- same, so no role the host could not take), its search path and its current
-- company (none stays none).
select set_config('role', :usuario, false) as papel,
       set_config('search_path', :caminho_busca, false) as caminho_busca,
       pkg_orbex.set_empresa(cast(:empresa as numeric)) as empresa
