-- Deterministic draws. u(key, stream) is uniform in [0, 1): the 53 low bits of a
-- seeded 64-bit hash of the row key. Each attribute of a row takes its own
-- stream number, so draws of one row are independent of each other and of the
-- evaluation order. The seed is the constant 20260000.
create function demo_gen.u(k bigint, s integer) returns float8
language sql immutable parallel safe as $$
    select (hashint8extended(k, 20260000 + s) & 9007199254740991)::float8 / 9007199254740992.0
$$;

-- A whole number in [0, n).
create function demo_gen.pick(k bigint, s integer, n integer) returns integer
language sql immutable parallel safe as $$
    select floor(demo_gen.u(k, s) * n)::integer
$$;

-- Money and quantities: round a float computation half away from zero.
create function demo_gen.r(x float8, d integer) returns numeric
language sql immutable parallel safe as $$
    select round(x::numeric, d)
$$;

-- A draw in [0, 1) leaning towards 0 (u to the power 1.5), for big clients,
-- best-selling products and small quantities. sqrt, unlike pow, is exact in
-- IEEE arithmetic, so the data do not depend on the maths library.
create function demo_gen.u_baixo(k bigint, s integer) returns float8
language sql immutable parallel safe as $$
    select demo_gen.u(k, s) * sqrt(demo_gen.u(k, s))
$$;

-- Slots 0 to n - 1 shared out among weighted entries (weights in array order):
-- slot v goes to the entry whose share of [0, n) holds v + 0.5, so a uniform
-- draw of a slot picks an entry in proportion to its weight through an
-- equality join. The shares meet exactly (numeric sums), so every slot has
-- exactly one entry; an entry of weight 0 gets none.
create function demo_gen.vagas(pesos numeric[], n integer) returns table (vaga integer, posicao integer)
language sql immutable as $$
    with acumulado as (
        select p.posicao,
               (sum(p.peso) over (order by p.posicao) - p.peso) * n / sum(p.peso) over () as inicio,
               sum(p.peso) over (order by p.posicao) * n / sum(p.peso) over () as fim
          from unnest(pesos) with ordinality as p(peso, posicao)
    )
    select v, a.posicao::integer
      from acumulado a
     cross join generate_series(ceil(a.inicio - 0.5)::integer, ceil(a.fim - 0.5)::integer - 1) v
$$;
