-- The ERP's accounting-inconsistency package. Its functions write the ERP's own
-- tables under their owner's rights, so a caller needs no rights on them.
create function pkg_inconsistencia_contabil.grava_inconsistencia() returns void
language sql volatile security definer set search_path = pg_catalog as $$
    insert into orbex_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select codigo_empresa, data, chave, especie, documento, descricao_erro
      from orbex_fis.inconsistencia_pendente
$$;

create function pkg_inconsistencia_contabil.zera_inconsistencia() returns void
language sql volatile security definer set search_path = pg_catalog as $$
    delete from orbex_fis.inconsistencia_pendente
$$;
