#pragma once
// Export of a run: the report the run chose, generated once, written as PDF
// (the pages as printed), XLSX or CSV (the table of its figures), whole or not
// at all.
#include "layout.h"
#include "report/file_beside.h"

#include <QString>
#include <optional>

namespace report {

enum class FormatoExportacao { Pdf, Xlsx, Csv };

// By the file's extension, any case; nothing for another.
std::optional<FormatoExportacao> FormatoDoArquivo(const QString& caminho);

// "Demonstrativo de Resultado de Venda 01-03-2024 a 31-03-2024 (gerado em 05-04-2024).xlsx"
QString NomeSugerido(const ContextoExecucao& contexto, FormatoExportacao formato,
                     const QDate& hoje);

// Generates `escolhido` (its queries as EscolheRelatorio left them) and writes
// it to `destino`. Throws rpt::FileWriteError for a file that cannot be written and
// whatever the generation throws (database errors).
void Exporta(Layout& layout, const RelatorioEscolhido& escolhido, const ContextoExecucao& contexto,
             FormatoExportacao formato, const QString& destino);

} // namespace report
