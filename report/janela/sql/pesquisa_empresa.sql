SELECT /*PRG# 8906*/ * from(
    select e.codigo_empresa "Código",
           to_char(e.codigo_empresa, '09') || ' - ' || e.razao_social "Empresa"
      from orbex_fis.empresa e
     where orbex.permissao_empresa(e.codigo_empresa) = 1
) empresas
order by "Empresa"
