#pragma once
// How the report's queries receive the filter values (AbreConsulta), and the
// totals query's own binding, shared by the report window and the headless
// runner.
#include "filtros.h"
#include "query.h"

namespace report {

// Binds every filter parameter of a report query for the period [inicial,
// final]: the codes, the state, the flags of the IN-lists, the sales/transfer
// choice, the value basis, the date grouping, ICMS recovery, QUEBRA for the
// analytic layout only, and SEQUENCIAL_LINHA where the query declares it.
void VinculaFiltros(db::Query& consulta, const Filtros& filtros, const ListasIn& listas,
                    const QDate& inicial, const QDate& final);

// Closes the query, binds it as above and opens it. Database errors propagate.
db::Query& AbreConsulta(db::Query& consulta, const Filtros& filtros, const ListasIn& listas,
                        const QDate& inicial, const QDate& final);

// Q_Total: closes it, binds the panel's values for the period, ICMS recovery,
// and the twelve sales totals from the current row of Q_Relatorio (exact
// decimals; an absent row leaves them null, which the query counts as 0), and
// opens it.
void AbreTotal(db::Query& total, const Filtros& filtros, const ListasIn& listas,
               const Periodo& periodo, const db::Query& relatorio);

} // namespace report
