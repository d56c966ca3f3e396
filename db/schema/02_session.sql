-- Session services: a key per database session, the session table of the host's
-- connection parameters, the IN-list table, the current company, national settings.

-- The key of this database session: backend pid and start time, so a pid reused by
-- a later session never sees rows of an earlier one. Kept in a custom setting so
-- the views below read it cheaply.
create function orbex.sessao_atual() returns text
language sql stable parallel safe as $$
    select coalesce(current_setting('orbex.sessao', true), '')
$$;

-- Called by the column defaults: computes the key on first use in a session and
-- removes the rows left behind by sessions that no longer exist.
create function orbex.sessao_garante() returns text
language plpgsql volatile security definer set search_path = pg_catalog as $$
declare
    k text := current_setting('orbex.sessao', true);
begin
    if k is null or k = '' then
        select pg_backend_pid()::text || '@' || extract(epoch from a.backend_start)::text
          into k
          from pg_stat_get_activity(pg_backend_pid()) a;
        perform set_config('orbex.sessao', k, false);
        delete from orbex.clausula_in_dados d
         where not exists (select 1 from pg_stat_get_activity(null) a
                            where d.sessao = a.pid::text || '@' || extract(epoch from a.backend_start)::text);
        delete from orbex.orbex_session_dados d
         where not exists (select 1 from pg_stat_get_activity(null) a
                            where d.sessao = a.pid::text || '@' || extract(epoch from a.backend_start)::text);
    end if;
    return k;
end
$$;

create table orbex.orbex_session_dados (
    sessao  text not null,
    name    varchar(200),
    c_value varchar(4000),
    n_value numeric
);
create table orbex.clausula_in_dados (
    sessao   text not null,
    chave    integer,
    numero   numeric,
    data     timestamp,
    caracter varchar(4000)
);
-- The defaults reference the function, which references the tables: set afterwards.
alter table orbex.orbex_session_dados alter column sessao set default orbex.sessao_garante();
alter table orbex.clausula_in_dados alter column sessao set default orbex.sessao_garante();
create index clausula_in_dados_chave on orbex.clausula_in_dados (sessao, chave);

-- Session-private views: each session reads, inserts and deletes only its own rows.
create view orbex.orbex_session as
    select name, c_value, n_value
      from orbex.orbex_session_dados
     where sessao = orbex.sessao_atual();
create view orbex.clausula_in as
    select chave, numero, data, caracter
      from orbex.clausula_in_dados
     where sessao = orbex.sessao_atual();

-- Current company of the session (package pkg_orbex).
create function pkg_orbex.get_empresa() returns numeric
language sql stable parallel safe as $$
    select nullif(current_setting('orbex.empresa', true), '')::numeric
$$;
create function pkg_orbex.set_empresa(p_empresa numeric) returns void
language sql volatile as $$
    select set_config('orbex.empresa', p_empresa::text, false)
$$;

-- National settings of a session the library opens itself: day/month/year dates.
create function orbex.set_nls_parameters() returns void
language sql volatile as $$
    select set_config('datestyle', 'ISO, DMY', false)
$$;

-- The role the library takes in a session of its own. Its password is an
-- installation setting: only a salted hash is stored, readable by no one but
-- the owner of this function.
do $$ begin
    if not exists (select 1 from pg_roles where rolname = 'orbex_user') then
        create role orbex_user nologin;
    end if;
end $$;
create table orbex.senha_papel (
    papel text primary key,
    sal   text not null,
    hash  bytea not null
);
revoke all on orbex.senha_papel from public;

create function orbex.define_senha_papel(p_papel text, p_senha text) returns void
language plpgsql volatile security definer set search_path = pg_catalog as $$
declare
    s text := md5(random()::text || clock_timestamp()::text);
begin
    insert into orbex.senha_papel (papel, sal, hash)
    values (upper(p_papel), s, sha256(convert_to(s || p_senha, 'UTF8')))
    on conflict (papel) do update set sal = excluded.sal, hash = excluded.hash;
end
$$;
revoke all on function orbex.define_senha_papel(text, text) from public;

-- Checks the role password; the caller then issues SET ROLE. A wrong password
-- raises the same error whether or not the role exists.
create function orbex.habilita_papel(p_papel text, p_senha text) returns void
language plpgsql volatile security definer set search_path = pg_catalog as $$
begin
    if not exists (select 1 from orbex.senha_papel
                    where papel = upper(p_papel)
                      and hash = sha256(convert_to(sal || coalesce(p_senha, ''), 'UTF8'))) then
        raise exception 'senha inválida ou ausente para o papel %', upper(p_papel)
              using errcode = '28P01';
    end if;
end
$$;

-- Companies a database user may see. A row with no company allows every company.
create table orbex.usuario_empresa (
    usuario        text not null,
    codigo_empresa integer
);
insert into orbex.usuario_empresa (usuario, codigo_empresa) values ('postgres', null), ('orbex_user', null);

create function orbex.permissao_empresa(p_empresa numeric) returns numeric
language sql stable parallel safe as $$
    select case when exists (select 1 from orbex.usuario_empresa u
                              where u.usuario = current_user
                                and (u.codigo_empresa is null or u.codigo_empresa = p_empresa))
                then 1 else 0 end
$$;

-- User-facing wording of an error text: the first pattern that matches, else the
-- text itself.
create table orbex.mensagem_erro_traducao (
    ordem    integer primary key,
    padrao   text not null,
    mensagem text not null
);
insert into orbex.mensagem_erro_traducao (ordem, padrao, mensagem) values
    (10, '%division by zero%', 'Divisão por zero no cálculo do relatório.'),
    (20, '%violates foreign key constraint%', 'O registro está ligado a outros registros.'),
    (30, '%violates unique constraint%', 'Registro já cadastrado.'),
    (40, '%permission denied%', 'Usuário sem permissão para esta operação.');

create function pkg_erro.mensagem_erro(p_texto text) returns text
language sql stable as $$
    select coalesce((select t.mensagem from orbex.mensagem_erro_traducao t
                      where p_texto like t.padrao order by t.ordem limit 1),
                    p_texto)
$$;
