-- Sets the password of the library's role from the installation's setting file,
-- read on standard input so the password never appears on a command line or in a
-- statement the server could log:
--
--   psql -d ERP_DATABASE -f role-password.sql < /etc/demonstrativo/role-password
--
-- The file's first line is the password, spaces around it dropped as the library
-- drops them. Run it after demonstrativo.sql and again when the setting changes.
\set ON_ERROR_STOP on
begin;
create temp table senha_nova (texto text) on commit drop;
-- CSV with control characters as delimiter and quote: the line is read as it is.
\copy senha_nova from pstdin with (format csv, delimiter E'\x01', quote E'\x02')
select orbex.define_senha_papel('ORBEX_USER', btrim((select texto from senha_nova limit 1))) as definida \gset
commit;
