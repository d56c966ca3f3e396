#pragma once
// The statement's table written as a workbook (one sheet per section) and as
// CSV (the sections one after the other). Each writes the file at `caminho`
// as it stands; report::Exporta puts them behind a temporary file.
#include "formato_numero.h"
#include "tabela_exportada.h"

#include <QString>

namespace report {

// The document's properties: the title, the company, the period and the user
// who made it. Throws rpt::FileWriteError with the detail of a failure.
struct PropriedadesArquivo {
    QString titulo;
    QString empresa;
    QString assunto; // the period
    QString autor;
    QString origem; // the server that answered; empty when no replica is set
};
void EscreveXlsx(const TabelaExportada& tabela, const PropriedadesArquivo& propriedades,
                 const QString& caminho);

// The fields and numbers in `forma` (';' and a decimal comma unless told),
// UTF-8 with a byte order mark: what a spreadsheet in the reader's language
// opens directly. Throws rpt::FileWriteError with the detail.
void EscreveCsv(const TabelaExportada& tabela, const QString& caminho, const FormaCsv& forma = {});

} // namespace report
