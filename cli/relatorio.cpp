#include "relatorio.h"

#include "exportacao.h"
#include "report/generator.h"
#include "report/text_device.h"
#include "run.h"

#include "report/file_beside.h"
#include <stdexcept>

namespace cli {

void GeraRelatorio(db::Database& base, const Opcoes& o) {
    report::Run run(base, o.filtros, o.dataInicial, o.dataFinal);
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
