-- Fixed master lists: states, companies, warehouses, fiscal operations, order
-- and entry-note categories, product lines.

-- States with the share of clients each one holds (per mille) and the company
-- that serves it: 1 the centre-west and north from Mato Grosso do Sul (and the
-- export clients), 2 the south-east and south from São Paulo, 3 the north-east
-- from Pernambuco.
create table demo_gen.uf (
    uf       varchar(2) primary key,
    nome     varchar(60),
    regiao   varchar(2),
    peso     integer,
    empresa  integer
);
insert into demo_gen.uf (uf, nome, regiao, peso, empresa) values
    ('AC', 'ACRE',                'N',    4, 1),
    ('AL', 'ALAGOAS',             'NE',  12, 3),
    ('AM', 'AMAZONAS',            'N',   10, 1),
    ('AP', 'AMAPÁ',               'N',    3, 1),
    ('BA', 'BAHIA',               'NE',  40, 3),
    ('CE', 'CEARÁ',               'NE',  30, 3),
    ('DF', 'DISTRITO FEDERAL',    'CO',  20, 1),
    ('ES', 'ESPÍRITO SANTO',      'SE',  20, 2),
    ('GO', 'GOIÁS',               'CO',  50, 1),
    ('MA', 'MARANHÃO',            'NE',  12, 3),
    ('MG', 'MINAS GERAIS',        'SE',  80, 2),
    ('MS', 'MATO GROSSO DO SUL',  'CO', 100, 1),
    ('MT', 'MATO GROSSO',         'CO',  40, 1),
    ('PA', 'PARÁ',                'N',   20, 1),
    ('PB', 'PARAÍBA',             'NE',  15, 3),
    ('PE', 'PERNAMBUCO',          'NE',  50, 3),
    ('PI', 'PIAUÍ',               'NE',  10, 3),
    ('PR', 'PARANÁ',              'S',   70, 2),
    ('RJ', 'RIO DE JANEIRO',      'SE',  60, 2),
    ('RN', 'RIO GRANDE DO NORTE', 'NE',  15, 3),
    ('RO', 'RONDÔNIA',            'N',    8, 1),
    ('RR', 'RORAIMA',             'N',    3, 1),
    ('RS', 'RIO GRANDE DO SUL',   'S',   40, 2),
    ('SC', 'SANTA CATARINA',      'S',   40, 2),
    ('SE', 'SERGIPE',             'NE',  10, 3),
    ('SP', 'SÃO PAULO',           'SE', 180, 2),
    ('TO', 'TOCANTINS',           'N',    8, 1),
    ('EX', 'EXTERIOR',            'EX',  25, 1);

insert into orbex_mat.estado (uf, nome)
select uf, nome from demo_gen.uf order by uf;

-- 1,000 slots shared out among the states by their weight: a client's state
-- is the state of a drawn slot.
create table demo_gen.uf_vaga as
with e as (
    select array_agg(uf order by uf) as ufs,
           array_agg(peso::numeric order by uf) as pesos
      from demo_gen.uf
)
select v.vaga,
       e.ufs[v.posicao] as uf
  from e
 cross join demo_gen.vagas(e.pesos, 1000) v;
alter table demo_gen.uf_vaga add primary key (vaga);

insert into orbex_fis.empresa (codigo_empresa, razao_social, uf) values
    (1, 'SABOR DO CAMPO ALIMENTOS LTDA', 'MS'),
    (2, 'SABOR DO CAMPO DISTRIBUIDORA PAULISTA LTDA', 'SP'),
    (3, 'SABOR DO CAMPO NORDESTE COMÉRCIO DE ALIMENTOS LTDA', 'PE');

-- ativo: 1 active, 0 inactive (the warehouse lookup filters on "ativo = 1").
insert into orbex_mat.almoxarifado (codigo_almoxarifado, nome, ativo) values
    (1, 'DEPÓSITO CENTRAL CAMPO GRANDE', '1'),
    (2, 'CÂMARA FRIA CAMPO GRANDE', '1'),
    (3, 'DEPÓSITO SÃO PAULO', '1'),
    (4, 'CÂMARA FRIA SÃO PAULO', '1'),
    (5, 'DEPÓSITO RECIFE', '1'),
    (6, 'DEPÓSITO DOURADOS (DESATIVADO)', '0'),
    (7, 'ALMOXARIFADO DE AVARIAS', '1'),
    (8, 'DEPÓSITO GUARULHOS (DESATIVADO)', '0'),
    (9, 'CÂMARA FRIA RECIFE', '1');

insert into orbex_mat.natureza_operacao (codigo_natureza_operacao, nome) values
    (1102, 'COMPRA PARA COMERCIALIZAÇÃO'),
    (1152, 'TRANSFERÊNCIA PARA COMERCIALIZAÇÃO'),
    (1201, 'DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO'),
    (1202, 'DEVOLUÇÃO DE VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS'),
    (1910, 'ENTRADA DE BONIFICAÇÃO, DOAÇÃO OU BRINDE'),
    (2102, 'COMPRA PARA COMERCIALIZAÇÃO - INTERESTADUAL'),
    (2152, 'TRANSFERÊNCIA PARA COMERCIALIZAÇÃO - INTERESTADUAL'),
    (2201, 'DEVOLUÇÃO DE VENDA DE PRODUÇÃO DO ESTABELECIMENTO - INTERESTADUAL'),
    (2202, 'DEVOLUÇÃO DE VENDA DE MERCADORIA ADQUIRIDA DE TERCEIROS - INTERESTADUAL'),
    (5101, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO'),
    (5102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
    (5152, 'TRANSFERÊNCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS'),
    (5403, 'VENDA DE MERCADORIA SUJEITA A ST - CONTRIBUINTE SUBSTITUTO'),
    (5405, 'VENDA DE MERCADORIA SUJEITA A ST - CONTRIBUINTE SUBSTITUÍDO'),
    (5910, 'REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE'),
    (5949, 'OUTRA SAÍDA DE MERCADORIA NÃO ESPECIFICADA'),
    (6101, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO - INTERESTADUAL'),
    (6102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS - INTERESTADUAL'),
    (6152, 'TRANSFERÊNCIA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS - INTERESTADUAL'),
    (6403, 'VENDA DE MERCADORIA SUJEITA A ST - CONTRIBUINTE SUBSTITUTO - INTERESTADUAL'),
    (6910, 'REMESSA EM BONIFICAÇÃO, DOAÇÃO OU BRINDE - INTERESTADUAL'),
    (7101, 'VENDA DE PRODUÇÃO DO ESTABELECIMENTO - EXPORTAÇÃO'),
    (7102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS - EXPORTAÇÃO');

-- Order categories with the operation each one books: V sale, R transfer, B bonus.
create table demo_gen.categoria (
    codigo   integer primary key,
    operacao varchar(1),
    nome     varchar(100)
);
insert into demo_gen.categoria (codigo, operacao, nome) values
    (1, 'V', 'VENDA NORMAL'),
    (2, 'V', 'VENDA REDE / CONTRATO'),
    (3, 'V', 'VENDA EXPORTAÇÃO'),
    (4, 'V', 'VENDA À VISTA'),
    (5, 'R', 'TRANSFERÊNCIA ENTRE FILIAIS'),
    (6, 'B', 'BONIFICAÇÃO COMERCIAL'),
    (7, 'B', 'BONIFICAÇÃO POR TROCA / AVARIA'),
    (8, 'B', 'AMOSTRA GRÁTIS'),
    (9, 'B', 'BONIFICAÇÃO CONTRATUAL DE REDE');
insert into orbex_ven.categoria_pedido (sequencial_categoria_pedido, descricao)
select codigo, nome from demo_gen.categoria order by codigo;

-- Entry-note categories; the first four are returns of sales.
insert into orbex_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) values
    (1, 'DEVOLUÇÃO DE VENDA'),
    (2, 'DEVOLUÇÃO POR AVARIA'),
    (3, 'DEVOLUÇÃO POR PRAZO DE VALIDADE'),
    (4, 'DEVOLUÇÃO POR ERRO DE PEDIDO'),
    (5, 'COMPRA PARA REVENDA'),
    (6, 'TRANSFERÊNCIA RECEBIDA'),
    (7, 'ENTRADA DE BONIFICAÇÃO');

-- Product lines with their tax traits: zero PIS/COFINS (basic foods), the
-- FUNDERSUL contribution of Mato Grosso do Sul (livestock), reduced ICMS inside
-- the state, tax substitution (ST) rate, IPI rate.
create table demo_gen.linha (
    seq           integer primary key,
    codigo        varchar(20),
    nome          varchar(100),
    sigla         varchar(10),
    pis_cofins    boolean,
    fundersul     boolean,
    icms_reduzido boolean,
    st            numeric,
    ipi           numeric
);
insert into demo_gen.linha (seq, codigo, nome, sigla, pis_cofins, fundersul, icms_reduzido, st, ipi) values
    ( 1, '01', 'CARNES BOVINAS',        'BOV', false, true,  true,  0,    0),
    ( 2, '02', 'CARNES SUÍNAS',         'SUI', false, true,  true,  0,    0),
    ( 3, '03', 'AVES',                  'AVE', false, true,  true,  0,    0),
    ( 4, '04', 'EMBUTIDOS E DEFUMADOS', 'EMB', true,  false, false, 0,    0),
    ( 5, '05', 'LATICÍNIOS',            'LAT', true,  false, true,  0,    0),
    ( 6, '06', 'CONGELADOS',            'CON', true,  false, false, 0,    0),
    ( 7, '07', 'MERCEARIA',             'MER', true,  false, true,  0,    0),
    ( 8, '08', 'BEBIDAS',               'BEB', true,  false, false, 0.12, 0.04),
    ( 9, '09', 'HIGIENE E LIMPEZA',     'HIG', true,  false, false, 0.10, 0),
    (10, '10', 'DESCARTÁVEIS',          'DES', true,  false, false, 0,    0.05),
    (11, '11', 'PESCADOS',              'PES', false, false, true,  0,    0),
    (12, '12', 'PADARIA E CONFEITARIA', 'PAD', true,  false, false, 0,    0);
insert into orbex_ven.linha (sequencial_linha, codigo_linha, descricao, sigla)
select seq, codigo, nome, sigla from demo_gen.linha order by seq;
