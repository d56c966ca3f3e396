-- The ERP's session services that the library reads: which companies a user
-- may see, and the wording of error messages.

-- Companies a database user may see. A row with no company allows every company.
create table orbex.usuario_empresa (
    usuario        text not null,
    codigo_empresa integer
);
insert into orbex.usuario_empresa (usuario, codigo_empresa) values ('postgres', null), ('orbex_user', null);

create function orbex.permissao_empresa(p_empresa numeric) returns numeric
language sql stable parallel safe as $$
    select case when exists (select 1 from orbex.usuario_empresa u
                              where u.usuario = current_user
                                and (u.codigo_empresa is null or u.codigo_empresa = p_empresa))
                then 1 else 0 end
$$;

-- User-facing wording of an error text: the first pattern that matches, else the
-- text itself.
create table orbex.mensagem_erro_traducao (
    ordem    integer primary key,
    padrao   text not null,
    mensagem text not null
);
insert into orbex.mensagem_erro_traducao (ordem, padrao, mensagem) values
    (10, '%division by zero%', 'Divisão por zero no cálculo do relatório.'),
    (20, '%violates foreign key constraint%', 'O registro está ligado a outros registros.'),
    (30, '%violates unique constraint%', 'Registro já cadastrado.'),
    (40, '%permission denied%', 'Usuário sem permissão para esta operação.');

create function pkg_erro.mensagem_erro(p_texto text) returns text
language sql stable as $$
    select coalesce((select t.mensagem from orbex.mensagem_erro_traducao t
                      where p_texto like t.padrao order by t.ordem limit 1),
                    p_texto)
$$;
