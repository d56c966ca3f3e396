-- The host ERP's own objects, for a development or test database that has no
-- ERP: its schemas, tables and services, with just the columns the library reads.
-- An ERP installation has all of these already; the library's own objects come
-- from db/install/demonstrativo.sql, run after these.
-- One schema per database package: a package's functions live in a schema named
-- after it.
create schema orbex;
create schema orbex_ven;
create schema orbex_mat;
create schema orbex_fin;
create schema orbex_nfe;
create schema orbex_fis;
create schema pkg_erro;
create schema pkg_inconsistencia_contabil;
