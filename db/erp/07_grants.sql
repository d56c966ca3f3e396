-- The ERP's lookup tables that its services read with the caller's rights.
grant select on orbex.usuario_empresa, orbex.mensagem_erro_traducao to public;
