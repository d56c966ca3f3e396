-- Orders, invoices, receivable titles and the invoiced-items relation.

create table orbex_ven.pedido (
    sequencial_pedido           integer primary key,
    data_faturamento            timestamp,
    codigo_empresa              integer,
    sequencial_romaneio         integer,
    codigo_representante        integer,
    codigo_cliente              integer,
    sequencial_categoria_pedido integer
);

create table orbex_ven.item_pedido (
    sequencial_pedido  integer not null,
    sequencial_produto integer not null,
    quantidade         numeric,
    valor_unitario     numeric,
    comissao           numeric, -- commission percentage
    primary key (sequencial_pedido, sequencial_produto)
);

create table orbex_nfe.item_nota (
    id_item_nota          bigint primary key,
    sequencial_nota_saida integer,
    cfop                  numeric
);

create table orbex_fin.titulo_receber (
    sequencial_titulo_receber integer primary key,
    data_emissao              timestamp,
    data_vencimento_original  timestamp,
    valor                     numeric
);

create table orbex_fin.relacionamento_titulo_receber (
    sequencial_nota_saida     integer not null,
    sequencial_titulo_receber integer not null
);

-- In the ERP this is a view over invoices, returns and bonus shipments; here it
-- is a plain table that fixtures and the demo data fill directly. One row per
-- invoice item.
create table orbex_ven.v_relacao_faturamento (
    codigo_empresa             integer,
    razao_social_empresa       varchar(100),
    data_faturamento           timestamp,
    data_movimento             timestamp, -- movement date of a return or bonus shipment
    sequencial_produto         integer,
    codigo_produto             varchar(20),
    descricao_produto          varchar(120),
    quantidade_unitaria        numeric,
    quantidade_peso            numeric,
    codigo_unidade_medida      varchar(6),
    valor_produto_item         numeric,
    valor_frete_nota           numeric,
    valor_frete                numeric,
    sequencial_romaneio        integer,
    id_item_nota               bigint,
    uf_cliente                 varchar(2),
    comissao                   numeric,
    valor_custo_icms           numeric,
    estado_emissao             varchar(2),
    valor_retencao             numeric,
    valor_fundersul            numeric,
    valor_icms                 numeric,
    icms_st                    numeric,
    valor_ipi                  numeric,
    valor_pis                  numeric,
    valor_cofins               numeric,
    desconto_item              numeric,
    desconto_contratual        numeric,
    despesas_acessorias        numeric,
    numero_nota_fiscal         integer,
    serie_nota_fiscal          varchar(3),
    codigo_cliente             integer,
    nome_fantasia_cliente      varchar(100),
    razao_social_cliente       varchar(100),
    codigo_representante       integer,
    razao_social_representante varchar(100),
    sequencial_pedido          integer,
    sequencial_nota_saida      integer,
    operacao_categoria         varchar(2),  -- V sale, R transfer, D return, B bonus
    categoria_saida            integer,     -- order category
    categoria_entrada          integer,     -- entry-note category of a return
    descricao_categoria        varchar(100),
    situacao_nota              varchar(1),  -- C cancelled, R refused
    sequencial_linha           integer,
    quantidade_devolvida       numeric,
    peso_devolvido             numeric
);

-- Freight shares of the load lists.
create table orbex_ven.rateio_frete (
    sequencial_romaneio integer not null,
    id_item_nota        bigint not null,
    valor_frete         numeric,
    primary key (id_item_nota, sequencial_romaneio)
);

-- Dated average costs.
create table orbex_mat.hist_custo_medio_capote (
    codigo_produto varchar(20) not null,
    codigo_empresa integer not null,
    data           timestamp not null,
    custo          numeric
);
create table orbex_mat.hist_custo_medio (
    codigo_produto varchar(20) not null,
    codigo_empresa integer not null,
    data           timestamp not null,
    custo          numeric
);

-- Accounting inconsistencies: the online accounting checks leave what they
-- found in the pending table; the package copies it for the session to show.
create table orbex_fis.inconsistencia_pendente (
    codigo_empresa integer,
    data           timestamp,
    chave          varchar(60),
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
create table orbex_fis.inconsistencia_contabilizacao (
    codigo_empresa integer,
    data           timestamp,
    chave          varchar(60),
    especie        varchar(60),
    documento      varchar(60),
    descricao_erro varchar(4000)
);
