INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE ,
                                DATA )
VALUES ( :CHAVE , :DADOS )
