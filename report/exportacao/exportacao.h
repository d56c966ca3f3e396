#pragma once
// Export of a run: the report the run chose, generated once, written as PDF
// (the pages as printed), XLSX or CSV (the table of its figures), whole or not
// at all.
#include "formato_numero.h"
#include "layout.h"
#include "report/file_beside.h"
#include "run.h"

#include <QString>
#include <optional>

namespace report {

enum class FormatoExportacao { Pdf, Xlsx, Csv };

// By the file's extension, any case; nothing for another.
std::optional<FormatoExportacao> FormatoDoArquivo(const QString& caminho);

// "Demonstrativo de Resultado de Venda 01-03-2024 a 31-03-2024 (gerado em 05-04-2024).xlsx"
QString NomeSugerido(const ContextoExecucao& contexto, FormatoExportacao formato,
                     const QDate& hoje);

// Generates the run's report with `progress` and writes it to `destino`; a
// cancelled generation writes nothing and returns false. The run's queries are
// closed when it returns; errors as Run::generate, and rpt::FileWriteError for
// a file that cannot be written. A CSV is written in `csv`'s form. `observador`
// sees every band printed, as the generator's BandFn does (the figures a mail
// states come from the same pages).
bool Exporta(Run& run, FormatoExportacao formato, const QString& destino,
             const rpt::ProgressFn& progress = {}, const FormaCsv& csv = {},
             const rpt::BandFn& observador = {});

} // namespace report
