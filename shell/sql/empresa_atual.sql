select pkg_orbex.get_empresa() as EMPRESA
