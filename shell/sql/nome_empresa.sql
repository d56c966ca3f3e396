select RAZAO_SOCIAL NOME
  from ORBEX_FIS.EMPRESA
 WHERE Codigo_Empresa = :empresa
