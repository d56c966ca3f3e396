-- Host functions the report calls once per invoice item. Each is one indexed
-- probe, STABLE and PARALLEL SAFE so the report's plans may run in parallel.

-- Average cost at a date: the cost of the latest row at or before it, or null.
create function orbex_mat.custo_medio_capote(p_produto text, p_data timestamp, p_empresa integer)
returns numeric
language sql stable parallel safe as $$
    select h.custo
      from orbex_mat.hist_custo_medio_capote h
     where h.codigo_empresa = p_empresa
       and h.codigo_produto = p_produto
       and h.data <= p_data
     order by h.data desc
     limit 1
$$;

create function orbex_mat.custo_medio(p_produto text, p_data timestamp, p_empresa integer)
returns numeric
language sql stable parallel safe as $$
    select h.custo
      from orbex_mat.hist_custo_medio h
     where h.codigo_empresa = p_empresa
       and h.codigo_produto = p_produto
       and h.data <= p_data
     order by h.data desc
     limit 1
$$;

-- Freight share of an invoice item in a load list, or null.
create function orbex_ven.rateio_frete_item(p_romaneio integer, p_id_item_nota bigint)
returns numeric
language sql stable strict parallel safe as $$
    select r.valor_frete
      from orbex_ven.rateio_frete r
     where r.id_item_nota = p_id_item_nota
       and r.sequencial_romaneio = p_romaneio
$$;

-- Accounting-inconsistency package.
create function pkg_inconsistencia_contabil.grava_inconsistencia() returns void
language sql volatile as $$
    insert into orbex_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    select codigo_empresa, data, chave, especie, documento, descricao_erro
      from orbex_fis.inconsistencia_pendente
$$;

create function pkg_inconsistencia_contabil.zera_inconsistencia() returns void
language sql volatile as $$
    delete from orbex_fis.inconsistencia_pendente
$$;
