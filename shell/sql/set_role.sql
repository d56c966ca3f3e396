SET ROLE orbex_user
