select orbex.set_nls_parameters()
