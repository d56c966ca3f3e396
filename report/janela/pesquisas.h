#pragma once
// What each lookup button of the statement window hands to the lookup dialogs:
// the SQL text (report/janela/sql), the values bound to its parameters, and the
// column and operator the dialog offers for the search.
#include "pesquisa_global5.h"

#include <QString>
#include <QStringList>

namespace report {

struct Pesquisa {
    QString sql;
    TF_PesquisaGlobal5::Parametros parametros;
    int colunaPesquisa = 1; // 1-based
    int operador = 1;       // 1 "Iniciado", 3 "Contendo"
};

Pesquisa PesquisaEmpresa();
Pesquisa PesquisaAgente();
Pesquisa PesquisaCliente();
// Orders of the agent and the client; 0 keeps every one.
Pesquisa PesquisaPedido(qint64 agente, qint64 cliente);
Pesquisa PesquisaLinha();
// Products in the order (0: in any order) and, when any line is not empty, of
// the product lines typed (matched as typed, one per line).
Pesquisa PesquisaProduto(qint64 pedido, const QStringList& linhas);
Pesquisa PesquisaUF();
Pesquisa PesquisaCfop();
Pesquisa PesquisaCategoriaSaida();
Pesquisa PesquisaCategoriaEntrada();
// The warehouses, for the multiple-selection dialog.
QString SqlPesquisaAlmoxarifado();

} // namespace report
