-- Receivable titles: a sale on credit is paid in one to three instalments
-- issued on the billing day; the terms follow one of three plans per count.
create table demo_gen.plano_prazo (parcelas integer, modelo integer, parcela integer, dias integer);
insert into demo_gen.plano_prazo (parcelas, modelo, parcela, dias) values
    (1, 0, 1, 28), (1, 1, 1, 30), (1, 2, 1, 45),
    (2, 0, 1, 28), (2, 0, 2, 42),
    (2, 1, 1, 30), (2, 1, 2, 60),
    (2, 2, 1, 21), (2, 2, 2, 35),
    (3, 0, 1, 28), (3, 0, 2, 35), (3, 0, 3, 42),
    (3, 1, 1, 30), (3, 1, 2, 60), (3, 1, 3, 90),
    (3, 2, 1, 14), (3, 2, 2, 28), (3, 2, 3, 42);

-- The invoice total split evenly, the last instalment taking the cents left.
-- Export invoices are paid at 60 days.
create table demo_gen.titulo as
with total as (
    select n,
           sum(valor + icms_st + valor_ipi + despesas_acessorias + frete_nota
               - desconto_item - desconto_contratual) as valor
      from demo_gen.item
     where tipo <> 'D'
     group by n
)
select p.nota,
       p.nota * 10 + pl.parcela as titulo,
       p.dia::timestamp as emissao,
       p.dia + case when p.uf_cliente = 'EX' then 60 else pl.dias end as vencimento,
       case when pl.parcela < p.parcelas then round(t.valor / p.parcelas, 2)
            else t.valor - (p.parcelas - 1) * round(t.valor / p.parcelas, 2) end as valor
  from demo_gen.pedido p
  join total t on t.n = p.n
  join demo_gen.plano_prazo pl on pl.parcelas = p.parcelas and pl.modelo = p.modelo_prazo;

insert into orbex_fin.titulo_receber (sequencial_titulo_receber, data_emissao, data_vencimento_original, valor)
select titulo, emissao, vencimento, valor
  from demo_gen.titulo
 order by titulo;

insert into orbex_fin.relacionamento_titulo_receber (sequencial_nota_saida, sequencial_titulo_receber)
select nota, titulo
  from demo_gen.titulo
 order by titulo;
