-- Functions, operators and types of the system that a schema the session
-- searches before pg_catalog redefines under the same name: the report's
-- statements would call those instead. Every name here is qualified, so this
-- statement is immune to the same thing. pg_temp is left out: functions and
-- operators are never looked up there unless named with it.
with caminho as (
    select s.nome,
           s.ordem
      from pg_catalog.unnest(pg_catalog.current_schemas(true)) with ordinality as s(nome, ordem)
),
antes as (
    select n.oid,
           n.nspname
      from caminho c
      join pg_catalog.pg_namespace n
        on n.nspname operator(pg_catalog.=) c.nome
     where c.ordem operator(pg_catalog.<) (select p.ordem from caminho p
                                            where p.nome operator(pg_catalog.=) 'pg_catalog')
       and n.nspname operator(pg_catalog.!~~) 'pg\_temp\_%'
),
encobertos as (
    select a.nspname,
           f.proname::pg_catalog.text as nome
      from antes a
      join pg_catalog.pg_proc f
        on f.pronamespace operator(pg_catalog.=) a.oid
     where exists (select 1 from pg_catalog.pg_proc s
                    where s.pronamespace operator(pg_catalog.=) 'pg_catalog'::pg_catalog.regnamespace
                      and s.proname operator(pg_catalog.=) f.proname)
    union
    select a.nspname,
           o.oprname::pg_catalog.text
      from antes a
      join pg_catalog.pg_operator o
        on o.oprnamespace operator(pg_catalog.=) a.oid
     where exists (select 1 from pg_catalog.pg_operator s
                    where s.oprnamespace operator(pg_catalog.=) 'pg_catalog'::pg_catalog.regnamespace
                      and s.oprname operator(pg_catalog.=) o.oprname)
    union
    select a.nspname,
           t.typname::pg_catalog.text
      from antes a
      join pg_catalog.pg_type t
        on t.typnamespace operator(pg_catalog.=) a.oid
     where exists (select 1 from pg_catalog.pg_type s
                    where s.typnamespace operator(pg_catalog.=) 'pg_catalog'::pg_catalog.regnamespace
                      and s.typname operator(pg_catalog.=) t.typname)
)
select e.nspname as esquema,
       pg_catalog.string_agg(e.nome, ', ' order by e.nome) as nomes
  from encobertos e
 group by e.nspname
 order by e.nspname
