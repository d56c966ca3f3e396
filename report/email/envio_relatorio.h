#pragma once
// A report made ready for the mail: the run of the period written to its files,
// its headline figures read from that same printing, and the two earlier
// periods run for theirs. The window's send dialog and the headless runner
// both come through here, then through EnviaEmail.
#include "corpo_email.h"
#include "exportacao.h"

#include <QStringList>
#include <functional>

namespace db {
class Database;
}

namespace report {

struct RelatorioParaEmail {
    ConteudoEmail conteudo;
    QStringList arquivos; // written and kept, whether or not the mail goes
};

// The file of one format for a run: decides where each attachment is written.
using DestinoArquivo =
    std::function<QString(const ContextoExecucao& contexto, FormatoExportacao formato)>;

// Runs the report of `filtros` for `periodo` and writes it in each of
// `formatos` (through Exporta) where `destino` says; with no sales in the
// period, writes nothing and marks the content so. The comparison runs
// generate their pages only to read the figures. `formatos` holds one at
// least. Errors as Run and Exporta; a cancelled generation throws
// EnvioCancelado.
RelatorioParaEmail PreparaRelatorioEmail(db::Database& base, const Filtros& filtros,
                                         const Periodo& periodo,
                                         const std::vector<FormatoExportacao>& formatos,
                                         const DestinoArquivo& destino,
                                         const rpt::ProgressFn& progresso = {},
                                         const FabricaLayout& fabrica = &CriaLayout);

class EnvioCancelado : public std::runtime_error {
public:
    EnvioCancelado() : std::runtime_error("cancelado") {}
};

// "dd/MM/yyyy", as the date editors show a date.
QString TextoData(const QDate& d);

} // namespace report
