/*PRG#0000*/ SELECT UF "UF",
                    NOME "Estado"
               FROM ORBEX_MAT.ESTADO
              ORDER BY UF
