select /*PRG # 8906*/ * from(
    select distinct r.codigo_representante "Código",
           r.razao_social "Agente",
           r.uf
      from orbex_fin.representante r
     order by r.razao_social
) agentes
