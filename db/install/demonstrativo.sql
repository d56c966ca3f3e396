-- The report library's objects in the ERP's database: its session services, the
-- IN-list table, the cost and freight functions, its role and grants, and the
-- indexes its report plans read through.
--
--   psql -d ERP_DATABASE -f demonstrativo.sql
--
-- Run by an owner of the ERP's schemas; it needs no superuser. It may be run
-- again while the ERP works: a second run of the same version changes nothing
-- and takes no lock a reader or a writer of the ERP waits on. Each change waits
-- at most lock_timeout (5 s, or psql's variable espera: -v espera=30s) for an
-- object another session holds, and then stops naming that object, with nothing
-- changed. Before it changes anything it checks the ERP's tables it reads (they
-- are the ERP's, never created here) and every object of the library that
-- already exists; on any mismatch it stops with the list and leaves the database
-- as it was. The indexes a first install needs are built after that transaction,
-- concurrently, so invoicing goes on while they build.
\set ON_ERROR_STOP on
set client_min_messages = warning;
\if :{?espera}
\else
\set espera 5s
\endif

begin;
-- Two installs at once: the second waits here for the first one's transaction to
-- end, then finds its work done.
select pg_advisory_xact_lock(8712019511) as instalacao_exclusiva \gset
set local lock_timeout = :'espera';

-- Helpers of this run only: pg_temp goes away with the session.

-- Runs one change of the object named. An object another session holds past
-- lock_timeout stops the install, naming it: the transaction is undone whole.
create function pg_temp.altera(p_objeto text, p_comando text) returns void
language plpgsql as $$
begin
    execute p_comando;
exception when lock_not_available then
    raise exception 'Demonstrativo: instalação interrompida; % está em uso por outra sessão e nada foi alterado.',
                    p_objeto
          using errcode = 'lock_not_available',
                hint = format('Rode o script de novo quando %s estiver livre (espera máxima: %s; '
                              'psql -v espera=30s para esperar mais).',
                              p_objeto, current_setting('lock_timeout'));
end
$$;

-- The comment that marks a function or view as the library's own, with a digest
-- of the definition it was made from.
create function pg_temp.marca(p_definicao text) returns text
language sql immutable as $$
    select 'Demonstrativo: objeto da biblioteca de relatórios (' || md5(p_definicao) || ')'
$$;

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

-- A valid btree index whose leading key columns are p_chave and which carries p_inclui
-- (as key or included columns), whatever its name; null when there is none.
create function pg_temp.indice_equivalente(p_tabela regclass, p_chave text[], p_inclui text[])
returns regclass
language sql stable as $$
    select i.indexrelid::regclass
      from pg_index i
     where i.indrelid = p_tabela
       and i.indisvalid
       -- a BRIN or hash index on the same columns cannot give the ordered probes
       and (select c.relam from pg_class c where c.oid = i.indexrelid)
           = (select m.oid from pg_am m where m.amname = 'btree')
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
create temp table versao_script as select 2 as versao;

-- The ERP's relations the library reads, with the columns it reads.
create temp table requisito_relacao (relacao text, colunas text[]);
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
create temp table requisito_funcao (funcao text);
insert into requisito_funcao values
    ('orbex.permissao_empresa(numeric)'),
    ('pkg_erro.mensagem_erro(text)'),
    ('pkg_inconsistencia_contabil.grava_inconsistencia()'),
    ('pkg_inconsistencia_contabil.zera_inconsistencia()');

-- The library's own relations: what an existing one must already be, so that this
-- script can keep it (a view is replaced by the same columns, a table kept).
create temp table objeto_relacao (relacao text, tipo "char", colunas text[]);
insert into objeto_relacao values
    ('orbex.orbex_session_dados', 'r', '{"sessao text","name character varying(200)","c_value character varying(4000)","n_value numeric"}'),
    ('orbex.clausula_in_dados', 'r', '{"sessao text","chave integer","numero numeric","data timestamp without time zone","caracter character varying(4000)"}'),
    ('orbex.orbex_session', 'v', '{"name character varying(200)","c_value character varying(4000)","n_value numeric"}'),
    ('orbex.clausula_in', 'v', '{"chave integer","numero numeric","data timestamp without time zone","caracter character varying(4000)"}'),
    -- its columns are the ERP's table's, of whatever types the ERP gives them
    ('orbex.inconsistencia_permitida', 'v', null),
    ('orbex.demonstrativo_versao', 'r', '{"versao integer","instalada_em timestamp with time zone"}');

-- The library's own functions: signature, attributes and body. The script marks
-- each one it creates with a comment that holds a digest of its definition:
-- only a function so marked is ever replaced (and only when the digest differs),
-- so an ERP function of the same name and arguments is never overwritten.
create temp table objeto_funcao (funcao text, argumentos text, retorno text, atributos text, corpo text);
insert into objeto_funcao values
    -- The key of this database session, or '' before its first session row.
    ('orbex.sessao_atual', '', 'text', 'language sql stable parallel safe', $c$
    select coalesce(pg_catalog.current_setting('orbex.sessao', true), '')
$c$),
    -- Called by the column defaults: the session's key, made on first use from
    -- its backend pid and a random token of its own (what any login may read:
    -- no other session's start time), and the rows of sessions that no longer
    -- exist removed. A row another session is removing is skipped, not waited
    -- for: the host's transaction may stay open for hours.
    ('orbex.sessao_garante', '', 'text', 'language plpgsql volatile security definer set search_path = pg_catalog, pg_temp', $c$
declare
    k text := current_setting('orbex.sessao', true);
begin
    if k is null or k = '' then
        k := pg_backend_pid()::text || ':' || gen_random_uuid()::text;
        perform set_config('orbex.sessao', k, false);
        -- a pid no session has, this session's pid under another token (the
        -- session that had it is gone), or a key of another form
        delete from orbex.clausula_in_dados d
         where d.ctid in (select x.ctid
                            from orbex.clausula_in_dados x
                           where case when x.sessao ~ '^[0-9]{1,9}:'
                                      then split_part(x.sessao, ':', 1)::integer not in
                                               (select a.pid from pg_stat_get_activity(null) a
                                                 where a.pid <> pg_backend_pid())
                                      else true -- a key of an earlier version
                                 end
                             and x.sessao <> k
                             for update skip locked);
        delete from orbex.orbex_session_dados d
         where d.ctid in (select x.ctid
                            from orbex.orbex_session_dados x
                           where case when x.sessao ~ '^[0-9]{1,9}:'
                                      then split_part(x.sessao, ':', 1)::integer not in
                                               (select a.pid from pg_stat_get_activity(null) a
                                                 where a.pid <> pg_backend_pid())
                                      else true -- a key of an earlier version
                                 end
                             and x.sessao <> k
                             for update skip locked);
    end if;
    return k;
end
$c$),
    ('pkg_orbex.get_empresa', '', 'numeric', 'language sql stable parallel safe', $c$
    select case when c.valor operator(pg_catalog.=) '' then null else c.valor::pg_catalog.numeric end
      from (select pg_catalog.current_setting('orbex.empresa', true) as valor) c
$c$),
    ('pkg_orbex.set_empresa', 'p_empresa numeric', 'void', 'language sql volatile', $c$
    select pg_catalog.set_config('orbex.empresa', p_empresa::text, false)
$c$),
    -- National settings of a session the library opens itself: day/month/year dates.
    ('orbex.set_nls_parameters', '', 'void', 'language sql volatile', $c$
    select pg_catalog.set_config('datestyle', 'ISO, DMY', false)
$c$),
    -- The cost and freight functions the report calls once per invoice item. Each
    -- is one indexed probe, STABLE and PARALLEL SAFE so the report's plans may
    -- run in parallel. Average cost at a date: the latest row at or before it.
    ('orbex_mat.custo_medio_capote', 'p_produto text, p_data timestamp without time zone, p_empresa integer', 'numeric',
     'language sql stable parallel safe', $c$
    select h.custo
      from orbex_mat.hist_custo_medio_capote h
     where h.codigo_empresa operator(pg_catalog.=) p_empresa
       and h.codigo_produto operator(pg_catalog.=) p_produto
       and h.data operator(pg_catalog.<=) p_data
     order by h.data desc
     limit 1
$c$),
    ('orbex_mat.custo_medio', 'p_produto text, p_data timestamp without time zone, p_empresa integer', 'numeric',
     'language sql stable parallel safe', $c$
    select h.custo
      from orbex_mat.hist_custo_medio h
     where h.codigo_empresa operator(pg_catalog.=) p_empresa
       and h.codigo_produto operator(pg_catalog.=) p_produto
       and h.data operator(pg_catalog.<=) p_data
     order by h.data desc
     limit 1
$c$),
    -- Freight share of an invoice item in a load list, or null.
    ('orbex_ven.rateio_frete_item', 'p_romaneio integer, p_id_item_nota bigint', 'numeric',
     'language sql stable strict parallel safe', $c$
    select r.valor_frete
      from orbex_ven.rateio_frete r
     where r.id_item_nota operator(pg_catalog.=) p_id_item_nota
       and r.sequencial_romaneio operator(pg_catalog.=) p_romaneio
$c$);

-- Objects of an earlier version that this one no longer has: the role password
-- check, which protected nothing (any member of orbex_user may SET ROLE without it).
create temp table objeto_antigo (objeto text, comando text);
insert into objeto_antigo values
    ('orbex.habilita_papel(text, text)', 'drop function orbex.habilita_papel(text, text)'),
    ('orbex.define_senha_papel(text, text)', 'drop function orbex.define_senha_papel(text, text)'),
    ('orbex.senha_papel', 'drop table orbex.senha_papel');

-- The session-private views, each with the definition this version wants.
create temp table objeto_visao (visao text, definicao text);
insert into objeto_visao values
    ('orbex.orbex_session', $c$
    select name, c_value, n_value
      from orbex.orbex_session_dados
     where sessao operator(pg_catalog.=) orbex.sessao_atual()$c$),
    ('orbex.clausula_in', $c$
    select chave, numero, data, caracter
      from orbex.clausula_in_dados
     where sessao operator(pg_catalog.=) orbex.sessao_atual()$c$),
    -- The accounting inconsistencies of the companies the user may see: what the
    -- library may delete once it has shown them. The companies are those of the
    -- login using the view (a view checks its functions as the caller).
    ('orbex.inconsistencia_permitida', $c$
    select i.codigo_empresa, i.data, i.chave, i.especie, i.documento, i.descricao_erro
      from orbex_fis.inconsistencia_contabilizacao i
     where i.codigo_empresa in (select p.codigo_empresa from orbex.empresas_permitidas p)$c$);

-- The indexes the report's plans read through, and the library's own; an
-- equivalent btree index of the ERP's, under any name, serves as well.
create temp table objeto_indice (nome text, tabela text, chave text[], inclui text[]);
insert into objeto_indice values
    ('rvf_data_faturamento', 'orbex_ven.v_relacao_faturamento', '{data_faturamento}', '{}'),
    ('rvf_data_movimento', 'orbex_ven.v_relacao_faturamento', '{data_movimento}', '{}'),
    ('item_pedido_valores', 'orbex_ven.item_pedido', '{sequencial_pedido,sequencial_produto}', '{valor_unitario,comissao}'),
    ('item_nota_id', 'orbex_nfe.item_nota', '{id_item_nota}', '{}'),
    ('hist_capote_chave', 'orbex_mat.hist_custo_medio_capote', '{codigo_empresa,codigo_produto,data}', '{}'),
    ('hist_medio_chave', 'orbex_mat.hist_custo_medio', '{codigo_empresa,codigo_produto,data}', '{}'),
    ('rateio_frete_item_romaneio', 'orbex_ven.rateio_frete', '{id_item_nota,sequencial_romaneio}', '{}'),
    ('relacionamento_nota', 'orbex_fin.relacionamento_titulo_receber', '{sequencial_nota_saida}', '{}'),
    ('titulo_receber_id', 'orbex_fin.titulo_receber', '{sequencial_titulo_receber}', '{}'),
    ('clausula_in_dados_chave', 'orbex.clausula_in_dados', '{sessao,chave}', '{}');

-- The create statement of each function, and whether the library may own it: one
-- it marked, or, after an install of version 1 (which marked nothing), one of its
-- names and signature.
create temp view funcao_desejada as
select f.funcao,
       f.argumentos || ' -> ' || f.retorno as assinatura,
       format('create or replace function %s(%s) returns %s %s as %L',
              f.funcao, f.argumentos, f.retorno, f.atributos, f.corpo) as comando,
       to_regprocedure(f.funcao || '(' || regexp_replace(f.argumentos, '(^|, )\w+ ', '\1', 'g') || ')')
           as existente
  from objeto_funcao f;

-- Every check before the first change: one list of everything that is wrong.
do $$
declare
    problemas text[] := '{}';
    r record;
    rel regclass;
    falta text[];
    atual text[];
    instalada integer;
    marcou_nada boolean := false;
begin
    if to_regclass('orbex.demonstrativo_versao') is not null then
        execute 'select max(versao) from orbex.demonstrativo_versao' into instalada;
        if instalada > (select versao from versao_script) then
            problemas := problemas || format('o banco já tem a versão %s dos objetos do Demonstrativo; '
                                             'este script é da versão %s', instalada,
                                             (select versao from versao_script));
        end if;
        marcou_nada := instalada = 1;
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
        continue when r.colunas is null;
        atual := pg_temp.colunas(rel);
        if (r.tipo = 'v' and atual <> r.colunas) or (r.tipo = 'r' and not atual @> r.colunas) then
            problemas := problemas || format('%s já existe com outras colunas (%s); esperadas: %s',
                                             r.relacao, array_to_string(atual, ', '),
                                             array_to_string(r.colunas, ', '));
        end if;
    end loop;

    for r in select * from funcao_desejada loop
        atual := pg_temp.assinaturas(r.funcao);
        if atual <> '{}' and atual <> array[r.assinatura] then
            problemas := problemas || format('a função %s já existe como %s; esperada: %s', r.funcao,
                                             array_to_string(atual, ' e '), r.assinatura);
        elsif r.existente is not null
              and coalesce(obj_description(r.existente, 'pg_proc'), '') not like 'Demonstrativo:%'
              and not marcou_nada then
            problemas := problemas || format('a função %s já existe e não é do Demonstrativo; '
                                             'o script não a substitui', r.existente);
        end if;
    end loop;

    for r in select * from objeto_indice loop
        rel := to_regclass(r.tabela);
        continue when rel is null or (select c.relkind from pg_class c where c.oid = rel) not in ('r', 'p');
        if pg_temp.indice_equivalente(rel, r.chave, r.inclui) is null
           and to_regclass(split_part(r.tabela, '.', 1) || '.' || r.nome) is not null
           and not exists (select 1 from pg_index i
                            where i.indexrelid = to_regclass(split_part(r.tabela, '.', 1) || '.' || r.nome)
                              and i.indrelid = rel and not i.indisvalid) then
            problemas := problemas || format('o índice %s.%s já existe, mas não é um índice btree válido em %s (%s)',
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

-- From here on each statement creates what is missing or changes what differs,
-- and nothing else: an object already as this version wants it is not touched.
create schema if not exists orbex;
create schema if not exists pkg_orbex;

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

do $$
declare
    r record;
begin
    for r in select * from objeto_antigo
              where case when objeto like '%(%' then to_regprocedure(objeto) is not null
                         else to_regclass(objeto) is not null end loop
        perform pg_temp.altera(r.objeto, r.comando);
    end loop;

    for r in select * from funcao_desejada loop
        continue when r.existente is not null
                  and obj_description(r.existente, 'pg_proc') = pg_temp.marca(r.comando);
        perform pg_temp.altera(r.funcao, r.comando);
        perform pg_temp.altera(r.funcao, format('comment on function %s is %L',
                                                (select d.existente from funcao_desejada d
                                                  where d.funcao = r.funcao),
                                                pg_temp.marca(r.comando)));
    end loop;

    for r in select t.tabela, 'orbex.sessao_garante()' as padrao
               from unnest(array['orbex.orbex_session_dados', 'orbex.clausula_in_dados']) t(tabela) loop
        continue when (select pg_get_expr(d.adbin, d.adrelid)
                         from pg_attrdef d
                         join pg_attribute a on a.attrelid = d.adrelid and a.attnum = d.adnum
                        where d.adrelid = r.tabela::regclass and a.attname = 'sessao')
                      is not distinct from r.padrao;
        perform pg_temp.altera(r.tabela, format('alter table %s alter column sessao set default %s',
                                                r.tabela, r.padrao));
    end loop;

    -- Session-private views: each session reads, inserts and deletes only its own
    -- rows; a barrier, so no function of a caller's query sees the others' rows.
    for r in select v.visao,
                    format('create or replace view %s with (security_barrier) as%s', v.visao, v.definicao) as comando
               from objeto_visao v loop
        continue when coalesce(obj_description(to_regclass(r.visao), 'pg_class'), '') = pg_temp.marca(r.comando);
        perform pg_temp.altera(r.visao, r.comando);
        perform pg_temp.altera(r.visao, format('comment on view %s is %L', r.visao, pg_temp.marca(r.comando)));
    end loop;
end
$$;

-- The role whose rights a member of it has, the ERP's logins that run the report
-- among them. A schema owner without CREATEROLE needs it made beforehand by the
-- database administrator (README).
do $$ begin
    if not exists (select 1 from pg_roles where rolname = 'orbex_user') then
        create role orbex_user nologin;
    end if;
end $$;

-- What the role may do: read the columns the report reads, keep its session rows,
-- and delete the accounting inconsistencies of the companies it may see. Granted
-- column by column, and only what it lacks; a whole-table grant of an earlier
-- version is taken back.
create temp table direito (objeto text, comando text);
insert into direito
select 'schema ' || s, format('grant usage on schema %I to orbex_user', s)
  from unnest(array['orbex', 'orbex_ven', 'orbex_mat', 'orbex_fin', 'orbex_nfe', 'orbex_fis',
                    'pkg_orbex', 'pkg_erro', 'pkg_inconsistencia_contabil']) s
 where not has_schema_privilege('orbex_user', s, 'usage')
union all
select r.relacao, format('revoke select on %s from orbex_user', r.relacao::regclass)
  from requisito_relacao r
 where exists (select 1 from pg_class c, aclexplode(c.relacl) x
                where c.oid = r.relacao::regclass and x.privilege_type = 'SELECT'
                  and x.grantee = 'orbex_user'::regrole)
union all
select r.relacao, format('grant select (%s) on %s to orbex_user',
                         (select string_agg(format('%I', c), ', ') from unnest(r.colunas) c),
                         r.relacao::regclass)
  from requisito_relacao r
 where exists (select 1 from unnest(r.colunas) c
                where not has_column_privilege('orbex_user', r.relacao::regclass, c, 'select'))
    or exists (select 1 from pg_class c, aclexplode(c.relacl) x
                where c.oid = r.relacao::regclass and x.privilege_type = 'SELECT'
                  and x.grantee = 'orbex_user'::regrole)
union all
select f.funcao, format('grant execute on function %s to orbex_user', f.funcao::regprocedure)
  from requisito_funcao f
 where not has_function_privilege('orbex_user', f.funcao::regprocedure, 'execute')
union all
select v.visao, format('grant %s on %s to orbex_user', v.direitos, v.visao)
  from (values ('orbex.orbex_session', 'select, insert, delete'),
               ('orbex.clausula_in', 'select, insert, delete'),
               ('orbex.inconsistencia_permitida', 'select, delete')) v(visao, direitos)
 where exists (select 1 from unnest(string_to_array(v.direitos, ', ')) d
                where not has_table_privilege('orbex_user', v.visao, d))
union all
-- the whole table's rows, every company's, of version 1
select 'orbex_fis.inconsistencia_contabilizacao',
       'revoke delete on orbex_fis.inconsistencia_contabilizacao from orbex_user'
 where exists (select 1 from pg_class c, aclexplode(c.relacl) x
                where c.oid = 'orbex_fis.inconsistencia_contabilizacao'::regclass
                  and x.privilege_type = 'DELETE' and x.grantee = 'orbex_user'::regrole);
do $$ begin perform pg_temp.altera(objeto, comando) from direito; end $$;

-- The version of these objects, recorded once per version.
create table if not exists orbex.demonstrativo_versao (
    versao       integer primary key,
    instalada_em timestamptz not null default now()
);
insert into orbex.demonstrativo_versao (versao)
select v.versao
  from versao_script v
 where not exists (select 1 from orbex.demonstrativo_versao d where d.versao = v.versao);

commit;

-- The indexes still missing, built after the transaction and without blocking the
-- ERP's writers (invoicing goes on): each waits for the transactions already open
-- on its table, without a lock_timeout. One install at a time builds them; another
-- that finds them being built leaves them to it. A relation that is a view in the
-- ERP is indexed on its own tables, which are the ERP's to index.
create temp table indice_a_criar (comando text, ordem integer);
select pg_try_advisory_lock(8712019512) as constroi_indices \gset
\if :constroi_indices
do $$
declare
    r record;
    rel regclass;
    velho regclass;
begin
    for r in select * from objeto_indice loop
        rel := to_regclass(r.tabela);
        if (select c.relkind from pg_class c where c.oid = rel) not in ('r', 'p') then
            raise warning 'Demonstrativo: % não é uma tabela; o ERP indexa suas tabelas por (%)',
                          r.tabela, array_to_string(r.chave, ', ');
        elsif pg_temp.indice_equivalente(rel, r.chave, r.inclui) is null then
            -- an index of ours that an interrupted build left invalid is made again
            velho := to_regclass(split_part(r.tabela, '.', 1) || '.' || r.nome);
            if velho is not null then
                insert into indice_a_criar values (format('drop index concurrently if exists %s', velho), 1);
            end if;
            insert into indice_a_criar values (
                format('create index concurrently if not exists %I on %s (%s)%s', r.nome, rel,
                       (select string_agg(format('%I', c), ', ') from unnest(r.chave) c),
                       case when r.inclui = '{}' then ''
                            else format(' include (%s)', (select string_agg(format('%I', c), ', ')
                                                            from unnest(r.inclui) c)) end), 2);
        end if;
    end loop;
end
$$;

select comando from indice_a_criar order by ordem \gexec
select pg_advisory_unlock(8712019512) as indices_liberados \gset
\else
\echo 'Demonstrativo: outra instalação está criando os índices deste banco; ela os termina.'
\endif
