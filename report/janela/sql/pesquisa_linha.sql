select /*PRG # 8906*/ * from(
    select codigo_linha "Código",
           descricao "Descrição"
      from orbex_ven.linha
) linhas
