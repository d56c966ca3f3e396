-- Company logos: a 96 x 48 24-bit bitmap (BMP) per company, drawn here pixel
-- by pixel: a disc in the company's colour crossed by a white horizon, and
-- three bars that stand for the name.

-- A 32-bit little-endian integer as hex, as the bitmap headers store it.
create function demo_gen.le32(x integer) returns text
language sql immutable as $$
    select substr(h, 7, 2) || substr(h, 5, 2) || substr(h, 3, 2) || substr(h, 1, 2)
      from lpad(to_hex(x), 8, '0') h
$$;

with cor(empresa, rgb) as (
    values (1, x'2E7D32'::integer), (2, x'1565C0'::integer), (3, x'E65100'::integer)
), pixel as (
    select c.empresa,
           y,
           x,
           case
               -- the horizon across the disc
               when (x - 24) * (x - 24) + (y - 24) * (y - 24) <= 324 and y between 23 and 25 then x'FFFFFF'::integer
               when (x - 24) * (x - 24) + (y - 24) * (y - 24) <= 324 then c.rgb
               when x between 50 and 90 and y between 14 and 18 then c.rgb
               when x between 50 and 86 and y between 24 and 27 then x'757575'::integer
               when x between 50 and 74 and y between 32 and 35 then x'9E9E9E'::integer
               else x'FFFFFF'::integer
           end as rgb
      from cor c
     cross join generate_series(0, 47) y
     cross join generate_series(0, 95) x
), imagem as (
    -- rows bottom-up, each pixel blue, green, red; a row of 288 bytes needs no padding
    select empresa,
           string_agg(lpad(to_hex(rgb & 255), 2, '0')
                      || lpad(to_hex((rgb >> 8) & 255), 2, '0')
                      || lpad(to_hex((rgb >> 16) & 255), 2, '0'),
                      '' order by y desc, x) as pixels
      from pixel
     group by empresa
)
update orbex_fis.empresa e
   set logotipo = decode('424d' || demo_gen.le32(54 + 96 * 48 * 3) || '00000000' || demo_gen.le32(54)
                         || demo_gen.le32(40) || demo_gen.le32(96) || demo_gen.le32(48)
                         || '0100' || '1800' || demo_gen.le32(0) || demo_gen.le32(96 * 48 * 3)
                         || demo_gen.le32(2835) || demo_gen.le32(2835) || demo_gen.le32(0) || demo_gen.le32(0)
                         || i.pixels,
                         'hex')
  from imagem i
 where i.empresa = e.codigo_empresa;
