-- The user-facing wording of an error text.
select pkg_erro.mensagem_erro(:1) as mensagem
