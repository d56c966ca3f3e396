INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE ,
                                NUMERO )
VALUES ( :CHAVE , :DADOS )
