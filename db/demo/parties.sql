-- Sales agents and clients.

create table demo_gen.nome_pessoa (ordem integer primary key, nome varchar(30));
insert into demo_gen.nome_pessoa (ordem, nome)
select ordinality - 1, nome
  from unnest(array['JOÃO', 'MARIA', 'JOSÉ', 'ANA', 'CARLOS', 'PAULO', 'FERNANDA', 'MARCOS',
                    'LUCIANA', 'RICARDO', 'PATRÍCIA', 'ANTÔNIO', 'JULIANA', 'RAFAEL', 'CLÁUDIA',
                    'EDUARDO', 'SANDRA', 'RODRIGO', 'ADRIANA', 'FÁBIO', 'MÁRCIA', 'GUSTAVO',
                    'VANESSA', 'SÉRGIO', 'RENATA', 'ROBERTO', 'CRISTINA', 'DANIEL', 'SIMONE', 'LUIZ'])
       with ordinality as t(nome, ordinality);
create table demo_gen.sobrenome (ordem integer primary key, nome varchar(30));
insert into demo_gen.sobrenome (ordem, nome)
select ordinality - 1, nome
  from unnest(array['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'PEREIRA', 'COSTA', 'RODRIGUES',
                    'ALMEIDA', 'NASCIMENTO', 'LIMA', 'ARAÚJO', 'FERNANDES', 'CARVALHO', 'GOMES',
                    'MARTINS', 'ROCHA', 'RIBEIRO', 'ALVES', 'MONTEIRO', 'MENDES', 'BARROS',
                    'FREITAS', 'BARBOSA', 'PINTO', 'MOURA', 'CAVALCANTI', 'DIAS', 'CASTRO',
                    'CAMPOS', 'CARDOSO', 'TEIXEIRA', 'VIEIRA'])
       with ordinality as t(nome, ordinality);

-- Fifty agents: each covers a state of its company's region; the last one
-- handles the export clients. pct is the agent's usual commission percentage.
create table demo_gen.agente as
select a.codigo,
       case when a.codigo = 50
            then 'TRADE EXPORT ASSESSORIA COMERCIAL LTDA'
            else n.nome || ' ' || s1.nome || ' ' || s2.nome
                 || case a.codigo % 3 when 0 then ' REPRESENTAÇÕES LTDA'
                                      when 1 then ' REPRESENTAÇÕES COMERCIAIS'
                                      else ' - ME' end
       end as nome,
       a.uf,
       e.empresa,
       a.codigo = 50 as exportacao,
       2.0 + 0.5 * demo_gen.pick(a.codigo, 401, 5) as pct
  from unnest(array['MS', 'MS', 'MS', 'MS', 'MS', 'MS', 'MT', 'MT', 'MT', 'GO', 'GO', 'GO',
                    'DF', 'TO', 'RO', 'PA', 'AM', 'SP', 'SP', 'SP', 'SP', 'SP', 'SP', 'SP',
                    'SP', 'RJ', 'RJ', 'RJ', 'MG', 'MG', 'MG', 'PR', 'PR', 'SC', 'RS', 'RS',
                    'ES', 'PE', 'PE', 'PE', 'BA', 'BA', 'CE', 'CE', 'PB', 'RN', 'AL', 'MA',
                    'PI', 'MS'])
       with ordinality as a(uf, codigo)
  join demo_gen.uf e on e.uf = a.uf
  join demo_gen.nome_pessoa n on n.ordem = demo_gen.pick(a.codigo, 402, 30)
  join demo_gen.sobrenome s1 on s1.ordem = demo_gen.pick(a.codigo, 403, 32)
  join demo_gen.sobrenome s2 on s2.ordem = demo_gen.pick(a.codigo, 404, 32);

insert into orbex_fin.representante (codigo_representante, razao_social, uf)
select codigo, nome, uf from demo_gen.agente order by codigo;

-- The agents that may serve a state: those based in it, else every agent of
-- the company serving it; export clients only the export agent.
create table demo_gen.agente_uf as
select e.uf,
       a.codigo,
       (row_number() over (partition by e.uf order by a.codigo) - 1)::integer as idx,
       count(*) over (partition by e.uf)::integer as qtd
  from demo_gen.uf e
  join demo_gen.agente a
    on case when e.uf = 'EX' then a.exportacao
            when exists (select 1 from demo_gen.agente b where b.uf = e.uf) then a.uf = e.uf and not a.exportacao
            else a.empresa = e.empresa and not a.exportacao
       end;

-- Kinds of client: trade-name prefix, legal activity, size (multiplies the
-- quantities bought), weight among clients and the chance of a chain contract
-- with its contractual discount.
create table demo_gen.tipo_cliente (
    ordem     integer primary key,
    prefixo   varchar(30),
    atividade varchar(60),
    porte     float8,
    peso      integer,
    rede      float8
);
insert into demo_gen.tipo_cliente (ordem, prefixo, atividade, porte, peso, rede) values
    ( 1, 'SUPERMERCADO',   'SUPERMERCADOS',                2.5, 20, 0.35),
    ( 2, 'MERCADO',        'COMÉRCIO DE ALIMENTOS',        1.4, 15, 0.10),
    ( 3, 'ATACADÃO',       'ATACADO DE ALIMENTOS',         5.0,  5, 0.50),
    ( 4, 'CASA DE CARNES', 'AÇOUGUE E COMÉRCIO DE CARNES', 1.2, 12, 0),
    ( 5, 'RESTAURANTE',    'RESTAURANTE E BAR',            1.0, 15, 0.05),
    ( 6, 'PADARIA',        'PANIFICADORA E CONFEITARIA',   0.8, 10, 0),
    ( 7, 'LANCHONETE',     'LANCHONETE',                   0.5,  6, 0),
    ( 8, 'MERCEARIA',      'MERCEARIA',                    0.6,  8, 0),
    ( 9, 'HOTEL',          'HOTELARIA',                    1.0,  3, 0.10),
    (10, 'CHURRASCARIA',   'CHURRASCARIA',                 1.5,  4, 0),
    (11, 'EMPÓRIO',        'EMPÓRIO E DELICATESSEN',       0.8,  2, 0);

create table demo_gen.lugar (ordem integer primary key, nome varchar(30));
insert into demo_gen.lugar (ordem, nome)
select ordinality - 1, nome
  from unnest(array['SÃO JOSÉ', 'BOA VISTA', 'DO POVO', 'PRIMAVERA', 'ESTRELA', 'SANTA RITA',
                    'NOVA ERA', 'DOIS IRMÃOS', 'BOM PREÇO', 'FAMÍLIA', 'DO BAIRRO', 'CENTRAL',
                    'IDEAL', 'PANORAMA', 'UNIÃO', 'PROGRESSO', 'AVENIDA', 'DA PRAÇA',
                    'BELA VISTA', 'RECANTO', 'SOL NASCENTE', 'PARAÍSO', 'TRADIÇÃO', 'VITÓRIA',
                    'ALIANÇA', 'PIONEIRO', 'ITAPUÃ', 'JARDIM', 'SERRA VERDE', 'MONTE ALTO',
                    'SANTA LUZIA', 'SÃO JORGE', 'DO PORTO', 'BOM JESUS', 'NOVA ESPERANÇA',
                    'TRÊS PODERES', 'CRUZEIRO', 'GUANABARA', 'ITAMARATY', 'PARQUE'])
       with ordinality as t(nome, ordinality);

create table demo_gen.estrangeiro (ordem integer primary key, nome varchar(30));
insert into demo_gen.estrangeiro (ordem, nome)
select ordinality - 1, nome
  from unnest(array['GULF', 'ORIENT', 'PACIFIC', 'ANDES', 'NILE', 'ATLAS', 'BALTIC', 'LEVANT',
                    'SAHARA', 'MEKONG', 'DANUBE', 'PAMPA', 'ARABIAN', 'CASPIAN', 'AEGEAN'])
       with ordinality as t(nome, ordinality);

-- Clients: the three branches first (codes 1 to 3, the receivers of transfers),
-- then 3,000 clients per scale unit from code 1001.
create table demo_gen.cliente as
with c as (
    select n,
           1000 + n as codigo,
           v.uf,
           demo_gen.u(n, 411) as u_tipo
      from generate_series(1, 3000 * (select fator from demo_gen.escala)) n
      join demo_gen.uf_vaga v on v.vaga = demo_gen.pick(n, 410, 1000)
), t as (
    select t.*,
           (sum(peso) over (order by ordem) - peso)::float8 / sum(peso) over () as inicio,
           sum(peso) over (order by ordem)::float8 / sum(peso) over () as fim
      from demo_gen.tipo_cliente t
)
select c.codigo,
       c.uf,
       e.empresa,
       case when c.uf = 'EX' then 0 else t.ordem end as tipo,
       case when c.uf = 'EX' then 4.0 else t.porte end as porte,
       a.codigo as agente,
       case when c.uf <> 'EX' and demo_gen.u(c.n, 412) < t.rede
            then 0.015 + 0.005 * demo_gen.pick(c.n, 413, 4)
       end as desconto_rede,
       case when c.uf = 'EX'
            then x.nome || ' ' || (array['FOODS', 'MEAT', 'PROVISIONS', 'TRADING'])[1 + demo_gen.pick(c.n, 414, 4)]
                 || ' ' || (array['LLC', 'LTD', 'S.A.', 'GMBH', 'CO.'])[1 + demo_gen.pick(c.n, 415, 5)]
            else s1.nome || ' ' || s2.nome || ' ' || t.atividade
                 || (array[' LTDA', ' LTDA', ' - ME', ' EIRELI', ' S.A.'])[1 + demo_gen.pick(c.n, 416, 5)]
       end as razao_social,
       case when c.uf = 'EX'
            then x.nome || ' ' || (array['FOODS', 'MEAT', 'PROVISIONS', 'TRADING'])[1 + demo_gen.pick(c.n, 414, 4)]
            else t.prefixo || ' ' || l.nome
                 || case when demo_gen.u(c.n, 417) < 0.2 then ' ' || (2 + demo_gen.pick(c.n, 418, 4))::text else '' end
       end as fantasia
  from c
  join demo_gen.uf e on e.uf = c.uf
  join t on c.u_tipo >= t.inicio and c.u_tipo < t.fim
  join demo_gen.agente_uf a on a.uf = c.uf and a.idx = demo_gen.pick(c.n, 419, a.qtd)
  join demo_gen.sobrenome s1 on s1.ordem = demo_gen.pick(c.n, 420, 32)
  join demo_gen.sobrenome s2 on s2.ordem = demo_gen.pick(c.n, 421, 32)
  join demo_gen.lugar l on l.ordem = demo_gen.pick(c.n, 422, 40)
  join demo_gen.estrangeiro x on x.ordem = demo_gen.pick(c.n, 423, 15);
alter table demo_gen.cliente add primary key (codigo);
analyze demo_gen.cliente;

insert into orbex_fin.cliente (codigo_cliente, razao_social, nome_fantazia, uf)
select e.codigo_empresa,
       e.razao_social,
       'FILIAL ' || case e.codigo_empresa when 1 then 'CAMPO GRANDE' when 2 then 'SÃO PAULO' else 'RECIFE' end,
       e.uf
  from orbex_fis.empresa e
union all
select codigo, razao_social, fantasia, uf
  from demo_gen.cliente
 order by 1;
