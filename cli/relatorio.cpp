#include "relatorio.h"

#include "exportacao.h"
#include "report/generator.h"
#include "report/text_device.h"
#include "run.h"

#include "report/file_beside.h"
#include <QTextStream>
#include <stdexcept>

namespace cli {

void GeraRelatorio(db::Database& base, const Opcoes& o) {
    report::Run run(report::EscolheServidor(base, o.replica), o.filtros, o.dataInicial,
                    o.dataFinal);
    // Which server answered, and the data's time on a replica: never a silent
    // report of older data.
    if (const QString origem = run.contexto().origem.descricao(); !origem.isEmpty())
        QTextStream(stderr) << origem << Qt::endl;
    if (const auto formato = report::FormatoDoArquivo(o.saida)) {
        report::Exporta(run, *formato, o.saida);
        return;
    }
    const std::unique_ptr<rpt::Document> paginas = run.generate();
    rpt::writeWhole(o.saida, [&](const QString& temporario) {
        rpt::writeFileBytes(temporario, rpt::describe(*paginas).toUtf8());
    });
}

} // namespace cli
