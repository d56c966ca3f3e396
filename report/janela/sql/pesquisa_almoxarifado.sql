-- The ativo column makes the dialog offer its active/inactive filter.
select /*PRG # 8906*/ * from(
    select codigo_almoxarifado "Código",
           nome "Descrição",
           ativo
      from orbex_mat.almoxarifado
) almoxarifados
order by "Código"
