-- Values of an item, sold, returned or shipped as a bonus alike, read from
-- "itens"; the last level, "valores_item", gives every line its values.
-- Switches: "devolucao" (returns lines: the cost is not rounded),
-- "liquido_devolucao" (the net value of a return keeps its ST/IPI and its
-- discount).
-- The host's freight and cost functions, once per item. The freight share is
-- a function scan of its own, so every expression that needs the freight
-- reads its value instead of repeating the call.
funcoes as (
    select i.*,
           -- the item's own freight, else its share of the load list's freight
           case when i.valor_frete <> 0 then i.valor_frete
                else rateio.valor
           end                                                             as frete,
           coalesce(orbex_mat.custo_medio_capote(i.codigo_produto, i.data_custo, i.codigo_empresa),
                    orbex_mat.custo_medio(i.codigo_produto, i.data_custo, i.codigo_empresa),
                    0)                                                     as custo_medio,
           -- goods value by the value basis: the order price times the weight
           -- for "KG" or the quantity for any other unit (or none), else the
           -- invoice item's value; the latter also when the order gives none
           coalesce(case when par.opcao_valor = 0
                         then i.valor_unitario
                              * case when i.unidade = 'KG' then coalesce(i.quantidade_peso, 0)
                                     else coalesce(i.quantidade_unitaria, 0)
                                end
                         else i.valor_produto_item
                    end,
                    i.valor_produto_item)                                  as valor_mercadoria
      from itens i
      -- an item with freight of its own needs no share and asks for none: it passes
      -- no load list, so a function declared strict is not even called
      cross join lateral orbex_ven.rateio_frete_item(case when i.valor_frete <> 0 then null
                                                          else i.sequencial_romaneio
                                                     end,
                                                     i.id_item_nota) as rateio(valor)
      join par
        on true
),
valores as (
    select f.*,
           f.valor_mercadoria + f.frete_nota                               as venda_bruta_temp,
           coalesce(case when not f.comissionado then 0
                         -- export clients: recomputed from the order item's percentage
                         when f.uf_cliente = 'EX'
                         then (f.valor_mercadoria + f.frete) * f.percentual_comissao / 100
                         else coalesce(f.comissao_nota, 0)
                    end,
                    0)                                                     as comissao,
           0                                                               as despesa_fixa,
           -- ICMS borne: none when recovered; "MS" without its own cost of ICMS
           -- bears FUNDERSUL and retention; a null cost of ICMS stays null
           case f.apurar_icms
                when 1 then 0
                when 0 then case when f.valor_custo_icms = 0
                                 then case when f.estado_emissao = 'MS' and f.valor_retencao >= 0
                                           then coalesce(f.valor_fundersul, 0) + coalesce(f.valor_retencao, 0)
                                           else coalesce(f.valor_icms, 0)
                                      end
                                 else f.valor_custo_icms
                            end
           end                                                             as icms,
           coalesce(f.icms_st, 0) + coalesce(f.valor_ipi, 0)               as stipi,
           coalesce(f.valor_pis, 0) + coalesce(f.valor_cofins, 0)          as pis_cofins,
           coalesce(f.desconto_item, 0) + coalesce(f.desconto_contratual, 0) as desconto,
           coalesce(f.despesas_acessorias_nota, 0)                         as despesas_acessorias,
--@if devolucao
           f.custo_medio                                                   as custo,
--@else
           round(f.custo_medio, 3)                                         as custo,
--@endif
           -- unit values divide by the weight for "KG" or no unit, else by the quantity
           case when f.unidade <> 'KG' then f.quantidade else f.peso end   as base
      from funcoes f
),
brutos as (
    select v.*,
           round(v.custo * v.base, 4)                                      as custo_total,
           v.venda_bruta_temp + v.stipi + v.despesas_acessorias            as venda_bruta
      from valores v
),
-- Net value: 0 without a basis, minus the freight without a gross sale, else
-- the gross sale less freight and deductions. A null term leaves it null,
-- and the sums above skip it.
valores_item as (
    select b.*,
           case when b.base = 0 then 0
                when b.venda_bruta = 0 then -b.frete
                else b.venda_bruta - b.frete
                     - b.comissao - b.icms - b.pis_cofins - b.despesas_acessorias
--@if !liquido_devolucao
                     - b.stipi - b.desconto
--@endif
           end                                                             as valor_liquido
      from brutos b
    -- every line's values are worked out by the processes that read the items
    offset 0
),
