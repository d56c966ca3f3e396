#include "relatorio.h"

#include "exportacao.h"
#include "report/generator.h"
#include "report/text_device.h"
#include "run.h"

#include <QFile>
#include <stdexcept>

namespace cli {

void GeraRelatorio(db::Database& base, const Opcoes& o) {
    report::Run run(base, o.filtros, o.dataInicial, o.dataFinal);
    if (const auto formato = report::FormatoDoArquivo(o.saida)) {
        report::Exporta(run, *formato, o.saida);
        return;
    }
    const std::unique_ptr<rpt::Document> paginas = run.generate();
    report::GravaPorTemporario(o.saida, [&](const QString& temporario) {
        QFile arquivo(temporario);
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            arquivo.write(rpt::describe(*paginas).toUtf8()) < 0 || !arquivo.flush())
            throw std::runtime_error(arquivo.errorString().toStdString());
    });
}

} // namespace cli
