select /*PRG # 8906*/ * from(
    select c.codigo_cliente "Código",
           c.razao_social "Nome",
           c.nome_fantazia Fantasia
      from orbex_fin.cliente c
     order by c.razao_social
) clientes
union all
-- picking this row chooses every client
(select 0 "Código",
        '<Todos>' "Nome",
        ' ' Fantasia)
