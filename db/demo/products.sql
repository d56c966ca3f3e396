-- Products: ten articles per line, each in three brands. An article carries
-- its unit ("KG" articles are priced per kilogram and shipped in boxes of about
-- the nominal weight), its list price per unit or kilogram, and its weight: per
-- unit, or the nominal box weight for "KG".
create table demo_gen.artigo (
    linha   integer,
    ordem   integer,
    nome    varchar(80),
    unidade varchar(6),
    preco   numeric,
    peso    numeric
);
insert into demo_gen.artigo (linha, ordem, nome, unidade, preco, peso) values
    ( 1,  1, 'PICANHA BOVINA RESFRIADA',             'KG',  69.90, 18),
    ( 1,  2, 'ALCATRA BOVINA RESFRIADA',             'KG',  42.50, 20),
    ( 1,  3, 'CONTRAFILÉ BOVINO RESFRIADO',          'KG',  45.90, 20),
    ( 1,  4, 'COXÃO MOLE BOVINO RESFRIADO',          'KG',  38.90, 22),
    ( 1,  5, 'PATINHO BOVINO RESFRIADO',             'KG',  37.50, 22),
    ( 1,  6, 'ACÉM BOVINO CONGELADO',                'KG',  27.90, 25),
    ( 1,  7, 'MÚSCULO BOVINO CONGELADO',             'KG',  29.90, 25),
    ( 1,  8, 'COSTELA BOVINA CONGELADA',             'KG',  24.90, 25),
    ( 1,  9, 'FRALDINHA BOVINA RESFRIADA',           'KG',  44.90, 15),
    ( 1, 10, 'CARNE MOÍDA BOVINA 1KG CX 10UN',       'CX', 279.00, 10.4),
    ( 2,  1, 'LOMBO SUÍNO RESFRIADO',                'KG',  22.90, 20),
    ( 2,  2, 'PERNIL SUÍNO CONGELADO',               'KG',  16.90, 24),
    ( 2,  3, 'COSTELA SUÍNA CONGELADA',              'KG',  21.90, 20),
    ( 2,  4, 'BISTECA SUÍNA CONGELADA',              'KG',  18.90, 20),
    ( 2,  5, 'PANCETA SUÍNA RESFRIADA',              'KG',  23.50, 18),
    ( 2,  6, 'PALETA SUÍNA CONGELADA',               'KG',  15.90, 24),
    ( 2,  7, 'TOUCINHO SUÍNO CONGELADO',             'KG',  12.90, 20),
    ( 2,  8, 'FILÉ MIGNON SUÍNO RESFRIADO',          'KG',  29.90, 15),
    ( 2,  9, 'LINGUIÇA TOSCANA 5KG CX',              'CX',  89.90,  5.2),
    ( 2, 10, 'COPA LOMBO SUÍNA RESFRIADA',           'KG',  24.90, 18),
    ( 3,  1, 'FRANGO INTEIRO CONGELADO',             'KG',  11.90, 18),
    ( 3,  2, 'COXA E SOBRECOXA DE FRANGO CONGELADA', 'KG',  12.90, 18),
    ( 3,  3, 'PEITO DE FRANGO CONGELADO',            'KG',  15.90, 18),
    ( 3,  4, 'FILÉ DE PEITO DE FRANGO CONGELADO',    'KG',  21.90, 18),
    ( 3,  5, 'ASA DE FRANGO CONGELADA',              'KG',  17.90, 18),
    ( 3,  6, 'COXINHA DA ASA CONGELADA',             'KG',  19.90, 18),
    ( 3,  7, 'CORAÇÃO DE FRANGO 1KG CX 12UN',        'CX', 215.00, 12.3),
    ( 3,  8, 'MOELA DE FRANGO CONGELADA',            'KG',  10.90, 18),
    ( 3,  9, 'PÉ DE FRANGO CONGELADO',               'KG',   7.90, 20),
    ( 3, 10, 'CAPOTE DE FRANGO CONGELADO',           'KG',  10.50, 18),
    ( 4,  1, 'PRESUNTO COZIDO',                      'KG',  24.90,  3.5),
    ( 4,  2, 'MORTADELA TRADICIONAL',                'KG',  12.90,  5),
    ( 4,  3, 'SALAME ITALIANO',                      'KG',  59.90,  2),
    ( 4,  4, 'LINGUIÇA CALABRESA DEFUMADA',          'KG',  22.90,  5),
    ( 4,  5, 'SALSICHA HOT DOG 3KG',                 'PC',  32.90,  3),
    ( 4,  6, 'BACON EM MANTA DEFUMADO',              'KG',  34.90,  4),
    ( 4,  7, 'PEITO DE PERU DEFUMADO',               'KG',  49.90,  2.5),
    ( 4,  8, 'APRESUNTADO',                          'KG',  17.90,  3.5),
    ( 4,  9, 'LINGUIÇA PAIO',                        'KG',  27.90,  5),
    ( 4, 10, 'SALSICHÃO DEFUMADO',                   'KG',  19.90,  5),
    ( 5,  1, 'QUEIJO MUSSARELA PEÇA',                'KG',  36.90,  4),
    ( 5,  2, 'QUEIJO PRATO PEÇA',                    'KG',  39.90,  3.5),
    ( 5,  3, 'QUEIJO COALHO PEÇA',                   'KG',  44.90,  1.2),
    ( 5,  4, 'QUEIJO PARMESÃO PEÇA',                 'KG',  89.90,  6),
    ( 5,  5, 'REQUEIJÃO CREMOSO 200G',               'UN',   7.49,  0.2),
    ( 5,  6, 'MANTEIGA COM SAL 200G',                'UN',  11.90,  0.2),
    ( 5,  7, 'LEITE UHT INTEGRAL 1L CX 12UN',        'CX',  59.90, 12.4),
    ( 5,  8, 'CREME DE LEITE 200G CX 27UN',          'CX',  89.00,  5.6),
    ( 5,  9, 'IOGURTE NATURAL 170G',                 'UN',   3.29,  0.17),
    ( 5, 10, 'LEITE CONDENSADO 395G CX 27UN',        'CX', 169.00, 10.9),
    ( 6,  1, 'PIZZA CALABRESA 460G',                 'UN',  17.90,  0.46),
    ( 6,  2, 'LASANHA BOLONHESA 600G',               'UN',  18.90,  0.6),
    ( 6,  3, 'PÃO DE QUEIJO 1KG',                    'PC',  24.90,  1),
    ( 6,  4, 'BATATA PRÉ-FRITA 2KG',                 'PC',  34.90,  2),
    ( 6,  5, 'HAMBÚRGUER BOVINO 56G CX 36UN',        'CX',  59.90,  2.1),
    ( 6,  6, 'NUGGETS DE FRANGO 300G',               'UN',  12.90,  0.3),
    ( 6,  7, 'POLPA DE FRUTA 1KG',                   'PC',  11.90,  1),
    ( 6,  8, 'SORVETE 2L',                           'UN',  21.90,  1.2),
    ( 6,  9, 'EMPANADO DE FRANGO 1KG',               'PC',  22.90,  1),
    ( 6, 10, 'VEGETAIS CONGELADOS 1KG',              'PC',  14.90,  1),
    ( 7,  1, 'ARROZ TIPO 1 5KG FD 6UN',              'FD', 159.90, 30.2),
    ( 7,  2, 'FEIJÃO CARIOCA 1KG FD 10UN',           'FD',  79.90, 10.1),
    ( 7,  3, 'AÇÚCAR CRISTAL 5KG FD 6UN',            'FD', 119.90, 30.1),
    ( 7,  4, 'ÓLEO DE SOJA 900ML CX 20UN',           'CX', 149.90, 18.5),
    ( 7,  5, 'CAFÉ TORRADO E MOÍDO 500G CX 10UN',    'CX', 179.90,  5.3),
    ( 7,  6, 'MACARRÃO ESPAGUETE 500G FD 20UN',      'FD',  69.90, 10.2),
    ( 7,  7, 'FARINHA DE TRIGO 1KG FD 10UN',         'FD',  49.90, 10.1),
    ( 7,  8, 'SAL REFINADO 1KG FD 10UN',             'FD',  19.90, 10.1),
    ( 7,  9, 'MOLHO DE TOMATE 340G CX 24UN',         'CX',  59.90,  8.5),
    ( 7, 10, 'EXTRATO DE TOMATE 190G CX 24UN',       'CX',  54.90,  4.8),
    ( 8,  1, 'REFRIGERANTE COLA 2L FD 6UN',          'FD',  47.90, 12.6),
    ( 8,  2, 'REFRIGERANTE GUARANÁ 2L FD 6UN',       'FD',  41.90, 12.6),
    ( 8,  3, 'ÁGUA MINERAL 500ML FD 12UN',           'FD',  14.90,  6.2),
    ( 8,  4, 'SUCO DE LARANJA 1L CX 12UN',           'CX',  89.90, 12.8),
    ( 8,  5, 'CERVEJA PILSEN LATA 350ML FD 12UN',    'FD',  42.90,  4.6),
    ( 8,  6, 'ENERGÉTICO 250ML FD 6UN',              'FD',  38.90,  1.6),
    ( 8,  7, 'ÁGUA DE COCO 1L CX 12UN',              'CX',  99.90, 12.8),
    ( 8,  8, 'CHÁ GELADO LIMÃO 1,5L FD 6UN',         'FD',  35.90,  9.3),
    ( 8,  9, 'REFRIGERANTE LIMÃO LATA 350ML FD 12UN','FD',  29.90,  4.5),
    ( 8, 10, 'ISOTÔNICO 500ML FD 6UN',               'FD',  27.90,  3.2),
    ( 9,  1, 'DETERGENTE LÍQUIDO 500ML CX 24UN',     'CX',  52.90, 12.5),
    ( 9,  2, 'SABÃO EM PÓ 1KG CX 20UN',              'CX', 239.00, 20.4),
    ( 9,  3, 'ÁGUA SANITÁRIA 2L CX 6UN',             'CX',  32.90, 12.3),
    ( 9,  4, 'DESINFETANTE 2L CX 6UN',               'CX',  49.90, 12.3),
    ( 9,  5, 'PAPEL HIGIÊNICO FOLHA DUPLA 12 ROLOS', 'FD',  21.90,  1.2),
    ( 9,  6, 'SABONETE 85G',                         'UN',   2.49,  0.09),
    ( 9,  7, 'CREME DENTAL 90G',                     'UN',   4.99,  0.11),
    ( 9,  8, 'ESPONJA MULTIUSO PC 10UN',             'PC',   8.90,  0.1),
    ( 9,  9, 'LIMPADOR MULTIUSO 500ML',              'UN',   4.79,  0.52),
    ( 9, 10, 'AMACIANTE 2L',                         'UN',  14.90,  2.05),
    (10,  1, 'COPO DESCARTÁVEL 200ML PC 100UN',      'PC',   6.90,  0.22),
    (10,  2, 'PRATO DESCARTÁVEL 21CM PC 10UN',       'PC',   4.50,  0.15),
    (10,  3, 'GUARDANAPO DE PAPEL PC 50UN',          'PC',   2.90,  0.08),
    (10,  4, 'SACO PLÁSTICO 30L PC 100UN',           'PC',  18.90,  0.9),
    (10,  5, 'FILME PVC 28CM X 300M',                'UN',  39.90,  1.3),
    (10,  6, 'PAPEL ALUMÍNIO 30CM X 7,5M',           'UN',   6.90,  0.15),
    (10,  7, 'BANDEJA DE ISOPOR PC 100UN',           'PC',  24.90,  0.6),
    (10,  8, 'TALHER DESCARTÁVEL PC 50UN',           'PC',   7.90,  0.2),
    (10,  9, 'PAPEL TOALHA 2 ROLOS',                 'PC',   5.90,  0.25),
    (10, 10, 'LUVA PLÁSTICA PC 100UN',               'PC',   4.90,  0.1),
    (11,  1, 'FILÉ DE TILÁPIA CONGELADO',            'KG',  42.90, 10),
    (11,  2, 'POSTA DE CAÇÃO CONGELADA',             'KG',  34.90, 10),
    (11,  3, 'CAMARÃO CINZA CONGELADO',              'KG',  64.90,  5),
    (11,  4, 'SARDINHA CONGELADA',                   'KG',  12.90, 10),
    (11,  5, 'FILÉ DE MERLUZA CONGELADO',            'KG',  36.90, 10),
    (11,  6, 'SALMÃO EM POSTA CONGELADO',            'KG',  89.90,  5),
    (11,  7, 'PESCADA AMARELA CONGELADA',            'KG',  29.90, 10),
    (11,  8, 'BACALHAU SALGADO SECO',                'KG',  99.90, 10),
    (11,  9, 'ATUM EM LATA 170G CX 24UN',            'CX', 199.00,  4.5),
    (11, 10, 'SARDINHA EM LATA 125G CX 50UN',        'CX', 189.00,  6.8),
    (12,  1, 'PÃO FRANCÊS CONGELADO',                'KG',  14.90,  5),
    (12,  2, 'MASSA FOLHADA CONGELADA',              'KG',  19.90,  2),
    (12,  3, 'CHOCOLATE FORNEÁVEL',                  'KG',  39.90,  2.1),
    (12,  4, 'FERMENTO BIOLÓGICO 500G',              'UN',  16.90,  0.5),
    (12,  5, 'MISTURA PARA BOLO 5KG',                'PC',  49.90,  5),
    (12,  6, 'CREME CONFEITEIRO',                    'KG',  24.90,  1),
    (12,  7, 'GRANULADO DE CHOCOLATE 1KG',           'PC',  21.90,  1),
    (12,  8, 'LEITE EM PÓ INTEGRAL 400G',            'UN',  19.90,  0.4),
    (12,  9, 'COCO RALADO 1KG',                      'PC',  34.90,  1),
    (12, 10, 'GORDURA VEGETAL 500G',                 'UN',  14.90,  0.5);

-- Three brands per line, each with its price level.
create table demo_gen.marca (
    ordem integer primary key,
    nome  varchar(30),
    fator numeric
);
insert into demo_gen.marca (ordem, nome, fator) values
    (1, 'SABOR DO CAMPO', 1.00),
    (2, 'VALE VERDE',     1.07),
    (3, 'SERRA AZUL',     0.94),
    (4, 'TERRA BOA',      1.03),
    (5, 'CAMPO BELO',     0.97);

-- Products. The code is the line, the article and the brand in digits
-- ('1011' .. '12103'). razao_custo is the product's cost over its list price;
-- sem_custo marks the few new products that have no cost yet.
create table demo_gen.produto as
select row_number() over (order by a.linha, a.ordem, b.ordem)::integer as seq,
       (a.linha * 1000 + a.ordem * 10 + b.ordem)::text as codigo,
       a.nome || ' ' || m.nome as descricao,
       a.linha,
       a.ordem as artigo,
       a.unidade,
       round(a.preco * m.fator, 2) as preco,
       a.peso,
       l.fundersul,
       l.pis_cofins,
       l.icms_reduzido,
       l.st,
       -- IPI only on the soft drinks of the beverages line and on disposables
       case when a.linha = 8 and a.ordem in (1, 2, 9) or a.linha = 10 then l.ipi else 0 end as ipi
  from demo_gen.artigo a
  join demo_gen.linha l on l.seq = a.linha
 cross join generate_series(1, 3) b(ordem)
  join demo_gen.marca m on m.ordem = 1 + (a.linha + b.ordem) % 5;
alter table demo_gen.produto add primary key (seq);
alter table demo_gen.produto
    add column razao_custo float8,
    add column sem_custo boolean;
update demo_gen.produto
   set razao_custo = 0.62 + 0.16 * demo_gen.u(seq, 301),
       sem_custo = demo_gen.u(seq, 302) < 0.01;

insert into orbex_ven.produto (sequencial_produto, codigo_produto, descricao, sequencial_linha, codigo_unidade_medida)
select seq, codigo, descricao, linha, unidade from demo_gen.produto order by seq;

-- Product pools that orders draw from: pool 0 every product, pool 1 the meat
-- lines that export clients buy. idx orders a pool by popularity (a hash), so
-- that a skewed draw of the start index makes some products best sellers.
create table demo_gen.pool as
select 0 as pool, (row_number() over (order by demo_gen.u(seq, 303)) - 1)::integer as idx, seq as produto
  from demo_gen.produto
union all
select 1, (row_number() over (order by demo_gen.u(seq, 304)) - 1)::integer, seq
  from demo_gen.produto
 where linha in (1, 2, 3);
alter table demo_gen.pool add primary key (pool, idx);
analyze demo_gen.produto, demo_gen.pool;

-- An order walks its pool from a start index with a step prime to the pool's
-- size, so the products of one order are always distinct.
create table demo_gen.pool_passo as
with t as (select pool, count(*)::integer as tamanho from demo_gen.pool group by pool)
select t.pool,
       t.tamanho,
       (row_number() over (partition by t.pool order by s) - 1)::integer as idx,
       s as passo,
       count(*) over (partition by t.pool)::integer as qtd
  from t
 cross join unnest(array[1, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43]) s
 where gcd(s, t.tamanho) = 1;
