#include "relatorio.h"

#include "execucao.h"
#include "exportacao.h"
#include "layout.h"
#include "report/generator.h"
#include "report/text_device.h"

#include "report/file_beside.h"
#include <QFile>
#include <stdexcept>

namespace cli {

void GeraRelatorio(db::Database& base, const Opcoes& o) {
    const report::ContextoExecucao contexto =
        report::PreparaExecucao(base, o.filtros, o.dataInicial, o.dataFinal);

    const std::unique_ptr<report::Layout> layout = report::CriaLayout(o.filtros.tipoRel, contexto);
    if (!layout)
        throw std::runtime_error(report::kLayoutIndisponivel);
    const report::RelatorioEscolhido escolhido = report::EscolheRelatorio(*layout, contexto);
    if (const auto formato = report::FormatoDoArquivo(o.saida)) {
        report::Exporta(*layout, escolhido, contexto, *formato, o.saida);
        return;
    }
    const std::unique_ptr<rpt::Document> paginas = rpt::generate(*escolhido.relatorio);
    rpt::writeWhole(o.saida, [&](const QString& temporario) {
        QFile arquivo(temporario);
        const QByteArray texto = rpt::describe(*paginas).toUtf8();
        // a short write is a failed one: the disk took only part of it
        if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            arquivo.write(texto) != texto.size() || !arquivo.flush())
            throw rpt::FileWriteError(arquivo.errorString());
    });
}

} // namespace cli
