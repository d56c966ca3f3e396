-- The report library's objects in the ERP's database: its session services, the
-- IN-list table, the cost and freight functions, its role and grants, and the
-- indexes its report plans read through.
--
--   psql -d ERP_DATABASE -f demonstrativo.sql
--
-- Runs in one transaction and may be run again: a second run of the same version
-- changes nothing. Before it creates or alters anything it checks the ERP's tables
-- it reads (they are the ERP's, never created here) and every object of the
-- library that already exists; on any mismatch it stops with the list and leaves
-- the database as it was. The role's password is not set here: it is an
-- installation setting (see role-password.sql).
\set ON_ERROR_STOP on
set client_min_messages = warning;
begin;

-- Helpers of this run only: pg_temp goes away with the session.
create function pg_temp.colunas(p_relacao regclass) returns text[]
language sql stable as $$
    select coalesce(array_agg(a.attname::text || ' ' || format_type(a.atttypid, a.atttypmod)
                              order by a.attnum), '{}')
      from pg_attribute a
     where a.attrelid = p_relacao and a.attnum > 0 and not a.attisdropped
$$;

-- The signature of each function of that name, as "args -> result".
create function pg_temp.assinaturas(p_funcao text) returns text[]
language sql stable as $$
    select coalesce(array_agg(pg_get_function_identity_arguments(p.oid) || ' -> '
                              || format_type(p.prorettype, null) order by p.oid), '{}')
      from pg_proc p
      join pg_namespace n on n.oid = p.pronamespace
     where n.nspname = split_part(p_funcao, '.', 1)
       and p.proname = split_part(p_funcao, '.', 2)
$$;

-- An index whose leading key columns are p_chave and which carries p_inclui
-- (as key or included columns), whatever its name; null when there is none.
create function pg_temp.indice_equivalente(p_tabela regclass, p_chave text[], p_inclui text[])
returns regclass
language sql stable as $$
    select i.indexrelid::regclass
      from pg_index i
     where i.indrelid = p_tabela
       and i.indisvalid
       and i.indpred is null
       and (select array_agg(a.attname::text order by k.ord)
              from unnest(i.indkey[0:i.indnkeyatts - 1]) with ordinality k(attnum, ord)
              join pg_attribute a on a.attrelid = p_tabela and a.attnum = k.attnum
             where k.ord <= cardinality(p_chave)) = p_chave
       and (select coalesce(array_agg(a.attname::text), '{}')
              from unnest(i.indkey) k(attnum)
              join pg_attribute a on a.attrelid = p_tabela and a.attnum = k.attnum) @> p_inclui
     limit 1
$$;

-- What the library expects of the database, as data: the checks and the index
-- step below read these tables.
create temp table versao_script on commit drop as select 1 as versao;

-- The ERP's relations the library reads, with the columns it reads.
create temp table requisito_relacao (relacao text, colunas text[]) on commit drop;
insert into requisito_relacao values
    ('orbex.empresas_permitidas', '{codigo_empresa}'),
    ('orbex_fis.empresa', '{codigo_empresa,razao_social,uf,logotipo}'),
    ('orbex_mat.estado', '{uf,nome}'),
    ('orbex_fin.cliente', '{codigo_cliente,razao_social,nome_fantazia,uf}'),
    ('orbex_fin.representante', '{codigo_representante,razao_social,uf}'),
    ('orbex_ven.linha', '{sequencial_linha,codigo_linha,descricao,sigla}'),
    ('orbex_ven.produto', '{sequencial_produto,codigo_produto,descricao,sequencial_linha,codigo_unidade_medida}'),
    ('orbex_ven.categoria_pedido', '{sequencial_categoria_pedido,descricao}'),
    ('orbex_mat.categoria_nota_entrada', '{sequencial_categoria_entrada,descricao}'),
    ('orbex_mat.almoxarifado', '{codigo_almoxarifado,nome,ativo}'),
    ('orbex_mat.natureza_operacao', '{codigo_natureza_operacao,nome}'),
    ('orbex_ven.pedido', '{sequencial_pedido,data_faturamento,codigo_empresa,sequencial_romaneio,codigo_representante,codigo_cliente,sequencial_categoria_pedido}'),
    ('orbex_ven.item_pedido', '{sequencial_pedido,sequencial_produto,quantidade,valor_unitario,comissao}'),
    ('orbex_nfe.item_nota', '{id_item_nota,sequencial_nota_saida,cfop}'),
    ('orbex_fin.titulo_receber', '{sequencial_titulo_receber,data_emissao,data_vencimento_original,valor}'),
    ('orbex_fin.relacionamento_titulo_receber', '{sequencial_nota_saida,sequencial_titulo_receber}'),
    ('orbex_ven.v_relacao_faturamento', '{codigo_empresa,razao_social_empresa,data_faturamento,data_movimento,'
        'sequencial_produto,codigo_produto,descricao_produto,quantidade_unitaria,quantidade_peso,'
        'codigo_unidade_medida,valor_produto_item,valor_frete_nota,valor_frete,sequencial_romaneio,'
        'id_item_nota,uf_cliente,comissao,valor_custo_icms,estado_emissao,valor_retencao,valor_fundersul,'
        'valor_icms,icms_st,valor_ipi,valor_pis,valor_cofins,desconto_item,desconto_contratual,'
        'despesas_acessorias,numero_nota_fiscal,serie_nota_fiscal,codigo_cliente,nome_fantasia_cliente,'
        'razao_social_cliente,codigo_representante,razao_social_representante,sequencial_pedido,'
        'sequencial_nota_saida,operacao_categoria,categoria_saida,categoria_entrada,descricao_categoria,'
        'situacao_nota,sequencial_linha,quantidade_devolvida,peso_devolvido}'),
    ('orbex_ven.rateio_frete', '{sequencial_romaneio,id_item_nota,valor_frete}'),
    ('orbex_mat.hist_custo_medio_capote', '{codigo_produto,codigo_empresa,data,custo}'),
    ('orbex_mat.hist_custo_medio', '{codigo_produto,codigo_empresa,data,custo}'),
    ('orbex_fis.inconsistencia_contabilizacao', '{codigo_empresa,data,chave,especie,documento,descricao_erro}');

-- The ERP's functions the library calls, by their argument types.
create temp table requisito_funcao (funcao text) on commit drop;
insert into requisito_funcao values
    ('orbex.permissao_empresa(numeric)'),
    ('pkg_erro.mensagem_erro(text)'),
    ('pkg_inconsistencia_contabil.grava_inconsistencia()'),
    ('pkg_inconsistencia_contabil.zera_inconsistencia()');

-- The library's own relations: what an existing one must already be, so that this
-- script can keep it (a view is replaced by the same columns, a table kept).
create temp table objeto_relacao (relacao text, tipo "char", colunas text[]) on commit drop;
insert into objeto_relacao values
    ('orbex.orbex_session_dados', 'r', '{"sessao text","name character varying(200)","c_value character varying(4000)","n_value numeric"}'),
    ('orbex.clausula_in_dados', 'r', '{"sessao text","chave integer","numero numeric","data timestamp without time zone","caracter character varying(4000)"}'),
    ('orbex.orbex_session', 'v', '{"name character varying(200)","c_value character varying(4000)","n_value numeric"}'),
    ('orbex.clausula_in', 'v', '{"chave integer","numero numeric","data timestamp without time zone","caracter character varying(4000)"}'),
    ('orbex.senha_papel', 'r', '{"papel text","sal text","hash bytea"}'),
    ('orbex.demonstrativo_versao', 'r', '{"versao integer","instalada_em timestamp with time zone"}');

-- The library's own functions, each with the one signature it may have.
create temp table objeto_funcao (funcao text, assinatura text) on commit drop;
insert into objeto_funcao values
    ('orbex.sessao_atual', ' -> text'),
    ('orbex.sessao_garante', ' -> text'),
    ('pkg_orbex.get_empresa', ' -> numeric'),
    ('pkg_orbex.set_empresa', 'p_empresa numeric -> void'),
    ('orbex.set_nls_parameters', ' -> void'),
    ('orbex.define_senha_papel', 'p_papel text, p_senha text -> void'),
    ('orbex.habilita_papel', 'p_papel text, p_senha text -> void'),
    ('orbex_mat.custo_medio_capote', 'p_produto text, p_data timestamp without time zone, p_empresa integer -> numeric'),
    ('orbex_mat.custo_medio', 'p_produto text, p_data timestamp without time zone, p_empresa integer -> numeric'),
    ('orbex_ven.rateio_frete_item', 'p_romaneio integer, p_id_item_nota bigint -> numeric');

-- The indexes the report's plans read through; an equivalent index of the ERP's,
-- under any name, serves as well.
create temp table objeto_indice (nome text, tabela text, chave text[], inclui text[]) on commit drop;
insert into objeto_indice values
    ('rvf_data_faturamento', 'orbex_ven.v_relacao_faturamento', '{data_faturamento}', '{}'),
    ('rvf_data_movimento', 'orbex_ven.v_relacao_faturamento', '{data_movimento}', '{}'),
    ('item_pedido_valores', 'orbex_ven.item_pedido', '{sequencial_pedido,sequencial_produto}', '{valor_unitario,comissao}'),
    ('item_nota_id', 'orbex_nfe.item_nota', '{id_item_nota}', '{}'),
    ('hist_capote_chave', 'orbex_mat.hist_custo_medio_capote', '{codigo_empresa,codigo_produto,data}', '{}'),
    ('hist_medio_chave', 'orbex_mat.hist_custo_medio', '{codigo_empresa,codigo_produto,data}', '{}'),
    ('rateio_frete_item_romaneio', 'orbex_ven.rateio_frete', '{id_item_nota,sequencial_romaneio}', '{}'),
    ('relacionamento_nota', 'orbex_fin.relacionamento_titulo_receber', '{sequencial_nota_saida}', '{}'),
    ('titulo_receber_id', 'orbex_fin.titulo_receber', '{sequencial_titulo_receber}', '{}');

-- Every check before the first change: one list of everything that is wrong.
do $$
declare
    problemas text[] := '{}';
    r record;
    rel regclass;
    falta text[];
    atual text[];
    instalada integer;
begin
    if to_regclass('orbex.demonstrativo_versao') is not null then
        execute 'select max(versao) from orbex.demonstrativo_versao' into instalada;
        if instalada > (select versao from versao_script) then
            problemas := problemas || format('o banco já tem a versão %s dos objetos do Demonstrativo; '
                                             'este script é da versão %s', instalada,
                                             (select versao from versao_script));
        end if;
    end if;

    for r in select * from requisito_relacao loop
        rel := to_regclass(r.relacao);
        if rel is null then
            problemas := problemas || format('falta a tabela ou visão do ERP %s', r.relacao);
            continue;
        end if;
        select array_agg(c) into falta
          from unnest(r.colunas) c
         where not exists (select 1 from pg_attribute a
                            where a.attrelid = rel and a.attname = c and a.attnum > 0
                              and not a.attisdropped);
        if falta is not null then
            problemas := problemas || format('falta em %s a coluna %s', r.relacao,
                                             array_to_string(falta, ', '));
        end if;
    end loop;

    for r in select * from requisito_funcao loop
        if to_regprocedure(r.funcao) is null then
            problemas := problemas || format('falta a função do ERP %s', r.funcao);
        end if;
    end loop;

    for r in select * from objeto_relacao loop
        rel := to_regclass(r.relacao);
        continue when rel is null;
        if (select c.relkind from pg_class c where c.oid = rel) <> r.tipo then
            problemas := problemas || format('%s já existe, mas não como %s', r.relacao,
                                             case r.tipo when 'v' then 'visão' else 'tabela' end);
            continue;
        end if;
        atual := pg_temp.colunas(rel);
        if (r.tipo = 'v' and atual <> r.colunas) or (r.tipo = 'r' and not atual @> r.colunas) then
            problemas := problemas || format('%s já existe com outras colunas (%s); esperadas: %s',
                                             r.relacao, array_to_string(atual, ', '),
                                             array_to_string(r.colunas, ', '));
        end if;
    end loop;

    for r in select * from objeto_funcao loop
        atual := pg_temp.assinaturas(r.funcao);
        if atual <> '{}' and atual <> array[r.assinatura] then
            problemas := problemas || format('a função %s já existe como %s; esperada: %s', r.funcao,
                                             array_to_string(atual, ' e '), r.assinatura);
        end if;
    end loop;

    for r in select * from objeto_indice loop
        rel := to_regclass(r.tabela);
        continue when rel is null or (select c.relkind from pg_class c where c.oid = rel) not in ('r', 'p');
        if pg_temp.indice_equivalente(rel, r.chave, r.inclui) is null
           and to_regclass(split_part(r.tabela, '.', 1) || '.' || r.nome) is not null then
            problemas := problemas || format('o índice %s.%s já existe, mas não em %s (%s)',
                                             split_part(r.tabela, '.', 1), r.nome, r.tabela,
                                             array_to_string(r.chave, ', '));
        end if;
    end loop;

    if problemas <> '{}' then
        raise exception using
            message = 'Demonstrativo: instalação recusada; nada foi alterado.',
            detail = array_to_string(problemas, E'\n'),
            hint = 'Corrija ou remova os objetos indicados e rode o script de novo.';
    end if;
end
$$;

-- From here on every statement creates what is missing or replaces a definition
-- with the same one.
create schema if not exists orbex;
create schema if not exists pkg_orbex;

-- The key of this database session: backend pid and start time, so a pid reused
-- by a later session never sees rows of an earlier one. Kept in a custom setting
-- so the views below read it cheaply.
create or replace function orbex.sessao_atual() returns text
language sql stable parallel safe as $$
    select coalesce(current_setting('orbex.sessao', true), '')
$$;

create table if not exists orbex.orbex_session_dados (
    sessao  text not null,
    name    varchar(200),
    c_value varchar(4000),
    n_value numeric
);
create table if not exists orbex.clausula_in_dados (
    sessao   text not null,
    chave    integer,
    numero   numeric,
    data     timestamp,
    caracter varchar(4000)
);
create index if not exists clausula_in_dados_chave on orbex.clausula_in_dados (sessao, chave);

-- Called by the column defaults: computes the key on first use in a session and
-- removes the rows left behind by sessions that no longer exist.
create or replace function orbex.sessao_garante() returns text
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
alter table orbex.orbex_session_dados alter column sessao set default orbex.sessao_garante();
alter table orbex.clausula_in_dados alter column sessao set default orbex.sessao_garante();

-- Session-private views: each session reads, inserts and deletes only its own rows.
create or replace view orbex.orbex_session as
    select name, c_value, n_value
      from orbex.orbex_session_dados
     where sessao = orbex.sessao_atual();
create or replace view orbex.clausula_in as
    select chave, numero, data, caracter
      from orbex.clausula_in_dados
     where sessao = orbex.sessao_atual();

-- Current company of the session (package pkg_orbex).
create or replace function pkg_orbex.get_empresa() returns numeric
language sql stable parallel safe as $$
    select nullif(current_setting('orbex.empresa', true), '')::numeric
$$;
create or replace function pkg_orbex.set_empresa(p_empresa numeric) returns void
language sql volatile as $$
    select set_config('orbex.empresa', p_empresa::text, false)
$$;

-- National settings of a session the library opens itself: day/month/year dates.
create or replace function orbex.set_nls_parameters() returns void
language sql volatile as $$
    select set_config('datestyle', 'ISO, DMY', false)
$$;

-- The role the library takes in a session of its own. Its password is an
-- installation setting: only a salted hash is stored, readable by no one but
-- the owner of these functions.
do $$ begin
    if not exists (select 1 from pg_roles where rolname = 'orbex_user') then
        create role orbex_user nologin;
    end if;
end $$;
create table if not exists orbex.senha_papel (
    papel text primary key,
    sal   text not null,
    hash  bytea not null
);
revoke all on orbex.senha_papel from public;

create or replace function orbex.define_senha_papel(p_papel text, p_senha text) returns void
language plpgsql volatile security definer set search_path = pg_catalog as $$
declare
    s text := md5(random()::text || clock_timestamp()::text);
begin
    -- An empty password would let a session without the setting take the role.
    if coalesce(p_senha, '') = '' then
        raise exception 'a senha do papel % não pode ser vazia', upper(p_papel);
    end if;
    insert into orbex.senha_papel (papel, sal, hash)
    values (upper(p_papel), s, sha256(convert_to(s || p_senha, 'UTF8')))
    on conflict (papel) do update set sal = excluded.sal, hash = excluded.hash;
end
$$;
revoke all on function orbex.define_senha_papel(text, text) from public;

-- Checks the role password; the caller then issues SET ROLE. A wrong password
-- raises the same error whether or not the role exists.
create or replace function orbex.habilita_papel(p_papel text, p_senha text) returns void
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

-- The cost and freight functions the report calls once per invoice item. Each is
-- one indexed probe, STABLE and PARALLEL SAFE so the report's plans may run in
-- parallel.

-- Average cost at a date: the cost of the latest row at or before it, or null.
create or replace function orbex_mat.custo_medio_capote(p_produto text, p_data timestamp, p_empresa integer)
returns numeric
language sql stable parallel safe as $$
    select h.custo
      from orbex_mat.hist_custo_medio_capote h
     where h.codigo_empresa = p_empresa
       and h.codigo_produto = p_produto
       and h.data <= p_data
     order by h.data desc
     limit 1
$$;

create or replace function orbex_mat.custo_medio(p_produto text, p_data timestamp, p_empresa integer)
returns numeric
language sql stable parallel safe as $$
    select h.custo
      from orbex_mat.hist_custo_medio h
     where h.codigo_empresa = p_empresa
       and h.codigo_produto = p_produto
       and h.data <= p_data
     order by h.data desc
     limit 1
$$;

-- Freight share of an invoice item in a load list, or null.
create or replace function orbex_ven.rateio_frete_item(p_romaneio integer, p_id_item_nota bigint)
returns numeric
language sql stable strict parallel safe as $$
    select r.valor_frete
      from orbex_ven.rateio_frete r
     where r.id_item_nota = p_id_item_nota
       and r.sequencial_romaneio = p_romaneio
$$;

-- The report's indexes, where the ERP has no equivalent one. A relation that is a
-- view in the ERP is indexed on its own tables, which are the ERP's to index.
do $$
declare
    r record;
    rel regclass;
begin
    for r in select * from objeto_indice loop
        rel := to_regclass(r.tabela);
        if (select c.relkind from pg_class c where c.oid = rel) not in ('r', 'p') then
            raise warning 'Demonstrativo: % não é uma tabela; o ERP indexa suas tabelas por (%)',
                          r.tabela, array_to_string(r.chave, ', ');
        elsif pg_temp.indice_equivalente(rel, r.chave, r.inclui) is null then
            execute format('create index %I on %s (%s)%s', r.nome, rel,
                           (select string_agg(format('%I', c), ', ') from unnest(r.chave) c),
                           case when r.inclui = '{}' then ''
                                else format(' include (%s)', (select string_agg(format('%I', c), ', ')
                                                                from unnest(r.inclui) c)) end);
        end if;
    end loop;
end
$$;

-- What the library's role may do in a session of its own: read what the report
-- reads, keep its session rows, clear the inconsistency list.
grant usage on schema orbex, orbex_ven, orbex_mat, orbex_fin, orbex_nfe, orbex_fis,
                      pkg_orbex, pkg_erro, pkg_inconsistencia_contabil to orbex_user;
do $$
declare
    r record;
begin
    for r in select relacao from requisito_relacao loop
        execute format('grant select on %s to orbex_user', r.relacao::regclass);
    end loop;
    for r in select funcao from requisito_funcao loop
        execute format('grant execute on function %s to orbex_user', r.funcao::regprocedure);
    end loop;
end
$$;
grant select, insert, delete on orbex.orbex_session, orbex.clausula_in to orbex_user;
grant delete on orbex_fis.inconsistencia_contabilizacao to orbex_user;
revoke all on orbex.senha_papel from orbex_user;

-- The version of these objects, recorded once per version.
create table if not exists orbex.demonstrativo_versao (
    versao       integer primary key,
    instalada_em timestamptz not null default now()
);
insert into orbex.demonstrativo_versao (versao)
select versao from versao_script
on conflict (versao) do nothing;

commit;
