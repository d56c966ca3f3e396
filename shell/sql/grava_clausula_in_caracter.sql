INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE ,
                                CARACTER )
VALUES ( :CHAVE , :DADOS )
