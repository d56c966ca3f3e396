#pragma once
// The report's queries by the names the layouts know them by, and their SQL.
#include "filtros.h"

#include <QSet>
#include <QString>
#include <optional>

namespace report {

enum class Consulta {
    Q_Relatorio,                 // analytic sales
    Q_RelatorioGeral,            // the analytic sales' report sums, for its streamed form
    Q_Devolucoes,                // analytic returns and bonus shipments
    Q_Total,                     // returns and net totals of the period, from the sales totals
    Q_ResumoProduto,             // product summary of the period
    Q_RelatorioSintetico,        // synthetic sales by product
    Q_DevolucaoSintetico,        // synthetic returns and bonus shipments by product
    Q_RelatorioSinteticoCliente, // synthetic sales by client
    Q_DevolucaoSinteticoCliente, // synthetic returns and bonus shipments by client
};

// Rows of a sales query held in memory at a time: a month's analytic query
// has a hundred thousand rows, read through a server cursor instead.
inline constexpr int kJanelaVendas = 2000;

QString NomeConsulta(Consulta consulta);
// Case-insensitive; nothing for a name the report does not have.
std::optional<Consulta> ConsultaPorNome(const QString& nome);
// The assembled statement, with the switches `chaves` of its files on.
QString SqlConsulta(Consulta consulta, const QSet<QString>& chaves = {});
// The layout whose run opens the query; its binding depends on it (QUEBRA).
TipoRelatorio LayoutConsulta(Consulta consulta);

} // namespace report
