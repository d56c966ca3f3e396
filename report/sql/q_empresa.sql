/*PRG# 8906*/
-- A company typed in the companies memo, among those the user may see.
select e.codigo_empresa,
       concat('(', to_char(e.codigo_empresa, '09'), ') ', e.razao_social) as razao_social,
       e.uf
  from orbex_fis.empresa e
 where e.codigo_empresa = cast(:codigo_empresa as numeric)
   and e.codigo_empresa in (select p.codigo_empresa from orbex.empresas_permitidas p)
