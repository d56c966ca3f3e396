-- Schemas of the host ERP that the library reads, and one schema per database
-- package (a package's procedures and functions live in a schema named after it).
create schema orbex;
create schema orbex_ven;
create schema orbex_mat;
create schema orbex_fin;
create schema orbex_nfe;
create schema orbex_fis;
create schema pkg_orbex;
create schema pkg_erro;
create schema pkg_inconsistencia_contabil;
