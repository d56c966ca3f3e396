-- Master tables of the host ERP. Only the columns the library reads are fixed;
-- every other column is nullable so a fixture gives just what it needs.

create table orbex_fis.empresa (
    codigo_empresa integer primary key,
    razao_social   varchar(100),
    uf             varchar(2),
    logotipo       bytea
);

create view orbex.empresas_permitidas as
    select e.codigo_empresa
      from orbex_fis.empresa e
     where orbex.permissao_empresa(e.codigo_empresa) = 1;

create table orbex_mat.estado (
    uf   varchar(2) primary key,
    nome varchar(60)
);

create table orbex_fin.cliente (
    codigo_cliente integer primary key,
    razao_social   varchar(100),
    nome_fantazia  varchar(100),
    uf             varchar(2)
);

create table orbex_fin.representante (
    codigo_representante integer primary key,
    razao_social         varchar(100),
    uf                   varchar(2)
);

create table orbex_ven.linha (
    sequencial_linha integer primary key,
    codigo_linha     varchar(20),
    descricao        varchar(100),
    sigla            varchar(10)
);
create index linha_codigo on orbex_ven.linha (codigo_linha);

-- Product codes are text holding digits.
create table orbex_ven.produto (
    sequencial_produto    integer primary key,
    codigo_produto        varchar(20),
    descricao             varchar(120),
    sequencial_linha      integer,
    codigo_unidade_medida varchar(6)
);
create index produto_codigo on orbex_ven.produto (codigo_produto);

create table orbex_ven.categoria_pedido (
    sequencial_categoria_pedido integer primary key,
    descricao                   varchar(100)
);

create table orbex_mat.categoria_nota_entrada (
    sequencial_categoria_entrada integer primary key,
    descricao                    varchar(100)
);

create table orbex_mat.almoxarifado (
    codigo_almoxarifado integer primary key,
    nome                varchar(100),
    ativo               integer default 1 -- 1 active, 0 inactive
);

create table orbex_mat.natureza_operacao (
    codigo_natureza_operacao numeric primary key,
    nome                     varchar(120)
);
