-- Invoice items of the demo data per billing month and company: every row of
-- the invoiced-items relation (sales, transfers, bonus shipments, returns,
-- cancelled invoices) with its goods value, a subtotal per month and the total.
select coalesce(to_char(date_trunc('month', r.data_faturamento), 'YYYY-MM'), 'Total') as "Mês",
       case when grouping(r.codigo_empresa) = 0
            then to_char(r.codigo_empresa, 'FM00') || ' - ' || min(r.razao_social_empresa)
            when grouping(date_trunc('month', r.data_faturamento)) = 0 then 'Todas'
            else ''
       end as "Empresa",
       count(*) as "Itens",
       sum(r.valor_produto_item) as "Valor bruto"
  from orbex_ven.v_relacao_faturamento r
 group by rollup (date_trunc('month', r.data_faturamento), r.codigo_empresa)
 order by date_trunc('month', r.data_faturamento) nulls last,
          r.codigo_empresa nulls last;
