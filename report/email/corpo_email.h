#pragma once
// The words of a report's mail: subject, an HTML body with the headline table
// and its comparison (Brazilian numbers, negatives in red), and the same as
// plain text for readers that show no HTML.
#include "filtros.h"
#include "headline.h"

#include <QString>
#include <vector>

namespace report {

struct ConteudoEmail {
    QString relatorio; // "Demonstrativo de Resultado de Venda"
    QString empresa;   // as the report's header names it
    Periodo periodo, anterior, anoAnterior;
    std::vector<HeadlineRow> linhas;
    bool semVendas = false; // the period had no sales: a short note, nothing attached
};

QString AssuntoEmail(const ConteudoEmail& c);
QString CorpoHtml(const ConteudoEmail& c);
QString CorpoTexto(const ConteudoEmail& c);

} // namespace report
