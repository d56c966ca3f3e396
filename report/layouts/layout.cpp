/*
 * Connects a run to a layout. CriaLayout builds the layout for a report type. EscolheRelatorio
 * opens its queries, picks the sales or the returns-only report, and writes the run's header
 * captions and PDF metadata into the chosen report. MissingNames checks that the names those steps
 * and the export look up exist in both reports. Writing captions and checking names both find
 * their labels by matching a report's name against kRotulos. A report missing from that table
 * therefore gets no captions and is listed as lacking its header labels.
 */
#include "layout.h"

#include "abre_consulta.h"
#include "layout_analitico.h"
#include "layout_sintetico.h"
#include "query.h"
#include "report/component.h"
#include "report/report.h"
#include "titulo_documento.h"

#include <array>

namespace report {
namespace {

// The header labels each report shows the run's captions in; a report without
// a product-line label has none.
struct RotulosCabecalho {
    const char* relatorio;
    const char* empresas;
    const char* categoriasSaida;
    const char* categoriasEntrada;
    // Null for the returns-only reports; escreve and MissingNames both skip a null label name.
    const char* linhas;
};

constexpr std::array<RotulosCabecalho, 6> kRotulos{{
    {"PPR_ResultadoVenda", "ppLabel127", "ppLabel868", "ppLabel867", "lblLinhaAnalitico"},
    {"ppReportDevAnalitico", "ppLabel540", "ppLabel863", "ppLabel864", nullptr},
    {"PPR_ResultadoVendaSintetico", "ppLabel130", "ppLabel876", "ppLabel875", "lblLinhaSintetico"},
    {"ppReportDevSintetico", "ppLabel607", "ppLabel872", "ppLabel871", nullptr},
    {"PPR_ResultadoVendaSinteticoCliente", "ppLabel197", "ppLabel884", "ppLabel883",
     "lblLinhaSinteticoCliente"},
    {"ppReportDevSinteticoCliente", "ppLabel685", "ppLabel880", "ppLabel879", nullptr},
}};

// A null label name writes nothing, which is how the returns-only reports leave the product-line
// caption out.
void escreve(rpt::Report& r, const char* rotulo, const QString& texto) {
    if (!rotulo)
        return;
    r.require<rpt::Label>(QString::fromLatin1(rotulo)).caption = texto;
}

// Every row is scanned rather than stopping at the first match. A report whose name is in no row
// gets no captions.
void escreveCabecalhos(rpt::Report& r, const ListasIn& l) {
    for (const RotulosCabecalho& rotulos : kRotulos) {
        if (r.name() != QLatin1String(rotulos.relatorio))
            continue;
        escreve(r, rotulos.empresas, l.EmpresasCabecalho);
        escreve(r, rotulos.categoriasSaida, l.CategoriasSaidaCabecalho);
        escreve(r, rotulos.categoriasEntrada, l.CategoriasEntradaCabecalho);
        escreve(r, rotulos.linhas, l.LinhasCabecalho);
    }
}

// Formats one missing name, e.g. "PPR_ResultadoVenda: ppLabel127".
QString ausente(const rpt::Report& r, const QString& nome) {
    return r.name() + QStringLiteral(": ") + nome;
}

} // namespace

// AbreConsulta's result is tested with isEmpty; an empty result is taken to mean the sales query
// has no rows for the period.
bool Layout::abreVendas(const ContextoExecucao& c) {
    return !AbreConsulta(consultaVendas(), c.filtros, c.listas, c.periodo.inicial, c.periodo.final)
                .isEmpty();
}

// The base form lists only the sales and returns queries; LayoutAnalitico also lists its totals,
// product summary and span queries.
std::vector<db::Query*> Layout::consultas() {
    return {&consultaVendas(), &consultaDevolucoes()};
}

// For each exported band, the band is checked and then each component of its heading. A missing
// band still has its heading components checked, so one band can add several entries.
QStringList MissingSections(const rpt::Report& r, const std::vector<SecaoExportacao>& secoes) {
    QStringList ausentes;
    for (const SecaoExportacao& secao : secoes)
        for (const BandaExportada& banda : secao.bandas) {
            if (!r.findBand(banda.banda))
                ausentes << ausente(r, banda.banda);
            for (const QString& componente : banda.titulo)
                if (!r.findComponent(componente))
                    ausentes << ausente(r, componente);
        }
    return ausentes;
}

// Checks the sales report, then the returns-only report, each against its own export sections:
// secoesExportacao(false), then secoesExportacao(true). A report matching no kRotulos row adds a
// single "(rótulos do cabeçalho)" entry instead of per-label ones.
QStringList MissingNames(Layout& layout) {
    QStringList ausentes;
    for (const bool devolucoes : {false, true}) {
        const rpt::Report& r = devolucoes ? layout.relatorioDevolucoes() : layout.relatorioVendas();
        bool comRotulos = false;
        for (const RotulosCabecalho& rotulos : kRotulos) {
            if (r.name() != QLatin1String(rotulos.relatorio))
                continue;
            comRotulos = true;
            for (const char* rotulo : {rotulos.empresas, rotulos.categoriasSaida,
                                       rotulos.categoriasEntrada, rotulos.linhas})
                if (rotulo && !r.find<rpt::Label>(QString::fromLatin1(rotulo)))
                    ausentes << ausente(r, QString::fromLatin1(rotulo));
        }
        if (!comRotulos)
            ausentes << ausente(r, QStringLiteral("(rótulos do cabeçalho)"));
        ausentes << MissingSections(r, layout.secoesExportacao(devolucoes));
    }
    return ausentes;
}

// Both synthetic types share LayoutSintetico and differ only in the design table passed in. A
// value no case matches falls through to the null return.
std::unique_ptr<Layout> CriaLayout(TipoRelatorio tipo, const ContextoExecucao& contexto) {
    // One row per report type; a layout joins when it is built.
    switch (tipo) {
    case TipoRelatorio::Analitico:
        return std::make_unique<LayoutAnalitico>(contexto);
    case TipoRelatorio::Sintetico:
        return std::make_unique<LayoutSintetico>(kDesenhoSintetico, contexto);
    case TipoRelatorio::SinteticoCliente:
        return std::make_unique<LayoutSintetico>(kDesenhoSinteticoCliente, contexto);
    }
    return nullptr;
}

// The sales report is the default. Only when abreVendas finds no rows is the returns query opened
// and the returns-only report chosen, and that query's row count is not checked. Captions and
// metadata are written after the choice, so they land on the report that prints.
RelatorioEscolhido EscolheRelatorio(Layout& layout, const ContextoExecucao& c) {
    RelatorioEscolhido escolhido{&layout.relatorioVendas(), false};
    if (!layout.abreVendas(c)) {
        AbreConsulta(layout.consultaDevolucoes(), c.filtros, c.listas, c.periodo.inicial,
                     c.periodo.final);
        escolhido = {&layout.relatorioDevolucoes(), true};
    }
    escreveCabecalhos(*escolhido.relatorio, c.listas);
    // a PDF of the run names the statement and its period as the title, the
    // user its footer prints as the author, and its companies as the subject
    escolhido.relatorio->documentTitle = TituloDocumento(c.periodo);
    escolhido.relatorio->authorField = QStringLiteral("USUARIO");
    escolhido.relatorio->subject = c.listas.EmpresasCabecalho;
    return escolhido;
}

} // namespace report
