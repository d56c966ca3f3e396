#pragma once
// What the before-print events of every report do to its page header: the
// option check boxes mirroring the panel and the company logo.
#include "filtros.h"

namespace db {
class Database;
}

namespace rpt {
class Report;
}

namespace report {

// "Vendas" and "Transferência" from the category option; an unknown item
// leaves both as they are.
void MarcaCategorias(rpt::Report& relatorio, CategoriaVenda categoria, const char* vendas,
                     const char* transferencia);

// "Valor Gerencial", "Valor Comercial" and "Apurar ICMS".
void MarcaOpcoes(rpt::Report& relatorio, const Filtros& filtros, const char* gerencial,
                 const char* comercial, const char* icms);

// Loads the current company's logo into the image once for the life of the
// report (its tag remembers it); a failure leaves the image as it was.
void CarregaLogotipo(db::Database& base, rpt::Report& relatorio, const char* imagem);

// The caption of a return-type footer: "Total " + the type + ":".
void LegendaTipo(rpt::Report& relatorio, const char* rotulo, const QString& tipo);

} // namespace report
