select pkg_orbex.set_empresa(:empresa)
