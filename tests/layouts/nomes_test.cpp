// The names by which the run, the band events and the export find bands and
// components in the six reports of the statement.
#include "relatorio_lido.h"
#include "run.h"

#include <gtest/gtest.h>

namespace {

class Nomes : public layouttest::BaseLayouts {};

// Each layout built (its events bound by band name), the names the run's
// captions and the export's sections use checked, and each of its two reports
// generated through a run: an event reading a name the report lacks fails it.
TEST_F(Nomes, EveryNameTheRunTheEventsAndTheExportUseExistsInTheSixReports) {
    item();      // a sale on 10/03/2026
    devolucao(); // a return moved on 12/03/2026
    for (const auto tipo : {report::TipoRelatorio::Analitico, report::TipoRelatorio::Sintetico,
                            report::TipoRelatorio::SinteticoCliente}) {
        for (const char* inicial : {"01/03/2026", "11/03/2026"}) { // sales; returns only
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(int(tipo)).arg(inicial).toStdString());
            report::Filtros filtros;
            filtros.almoxarifado = 1;
            filtros.tipoRel = tipo;
            filtros.agruparFaturamento = true;
            report::Run run(*base, filtros, QString::fromLatin1(inicial),
                            QStringLiteral("31/03/2026"));
            EXPECT_EQ(report::MissingNames(run.layout()).join(", "), QString());
            EXPECT_EQ(run.escolhido().somenteDevolucoes, inicial[0] == '1' && inicial[1] == '1');
            std::unique_ptr<rpt::Document> paginas;
            EXPECT_NO_THROW(paginas = run.generate());
            ASSERT_TRUE(paginas && paginas->complete);
            // what a PDF's properties and the preview's outline call it
            EXPECT_EQ(paginas->title, QStringLiteral("Demonstrativo de Resultado de Venda - %1 a "
                                                     "31/03/2026")
                                          .arg(QString::fromLatin1(inicial)));
        }
    }
    rpt::Report vazio(QStringLiteral("R"));
    EXPECT_THROW(vazio.require<rpt::Label>(QStringLiteral("ppLabel127")), rpt::NameNotFound);
    EXPECT_THROW(vazio.onBeforePrint(QStringLiteral("ppSummaryBand1"), {}), rpt::NameNotFound);
}

} // namespace
