-- Checks the installation's role password; SET ROLE follows.
select orbex.habilita_papel('ORBEX_USER', :senha)
