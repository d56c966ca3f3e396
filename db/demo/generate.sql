-- Demo data: one year (2026) of a food distributor with three companies that
-- sells by unit and by weight. Run by scripts/demo-db:
--   psql -v scale=N -f db/demo/generate.sql
-- Scale N multiplies clients, orders and invoices; the master lists (states,
-- companies, agents, products, categories) stay the same at every scale.
--
-- Every random choice is a hash of the row's key and a stream number (see
-- random.sql), never a call of random(): the rows do not depend on the order in
-- which the server happens to evaluate them, so the same scale always loads the
-- same data, parallel plans included.
\set ON_ERROR_STOP on
\if :{?scale}
\else
\set scale 1
\endif

begin;
set local work_mem = '256MB';
set local maintenance_work_mem = '512MB';

-- Working tables and helpers of the generator; dropped at the end.
create schema demo_gen;
create table demo_gen.escala as select (:scale)::integer as fator;
do $$ begin
    if (select fator from demo_gen.escala) < 1 then
        raise exception 'scale must be at least 1';
    end if;
end $$;

\ir random.sql
\ir masters.sql
\ir products.sql
\ir parties.sql
\ir logo.sql
\ir costs.sql
\ir orders.sql
\ir returns.sql
\ir invoices.sql
\ir titles.sql

drop schema demo_gen cascade;
commit;
