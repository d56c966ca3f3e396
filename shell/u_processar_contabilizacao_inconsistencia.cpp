/*
 * Lists the accounting inconsistencies in a read-only grid and prints them. One query,
 * Q_Inconsistencia, feeds both the grid model and the report built by
 * MontaRelatorioInconsistencias, through the Q_Relatorio pipeline. The constructor sets the
 * statement, builds the report and then runs FormCreate, which reads the company name and period
 * and opens the query. ReabreInconsistencias can be called again later to rerun the query and
 * rebind the grid and the count.
 */
#include "u_processar_contabilizacao_inconsistencia.h"

#include "datamodule_library.h"
#include "funcoes_banco.h"
#include "query_model.h"
#include "regional_settings.h"
#include "relatorio_inconsistencias.h"
#include "report/printer_device.h"
#include "safe_call.h"
#include "sql_texto.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Describes one grid column: its object name, header title, field name and width in pixels.
struct ColunaGrade {
    const char* nome;
    const char* titulo;
    const char* campo;
    int largura; // 0: the rest of the grid
};

// Array position is the grid column index: campos() and titulos() keep this order, and
// ReabreInconsistencias sets widths by the same index.
const ColunaGrade kColunas[] = {
    {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76},
    {"cxGrid1DBTableView1DATA", "Data", "DATA", 74},
    {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69},
    {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126},
    {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146},
    {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 0},
};

QStringList campos() {
    QStringList nomes;
    for (const ColunaGrade& c : kColunas)
        nomes << QString::fromLatin1(c.campo);
    return nomes;
}

QStringList titulos() {
    QStringList nomes;
    for (const ColunaGrade& c : kColunas)
        nomes << QString::fromUtf8(c.titulo);
    return nomes;
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* owner)
    : TF_Single_Form5(owner), ToolButton1(toolBand().addDivider(QStringLiteral("ToolButton1"))),
      B_Imprime(toolBand().addButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                     QStringLiteral("Imprimir o relatório"))),
      Q_Inconsistencia(Data_Base()), DS_Inconsistencia(new lookup::QueryModel(this)),
      cxGrid1(new QTableView(body())), cxGrid1Rodape(new QLabel(body())),
      Q_Relatorio(Q_Inconsistencia, QStringLiteral("Q_Relatorio")),
      Relatorio(QStringLiteral("Relatorio")) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setClientSize(885, 560);

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    DS_Inconsistencia->setTitles(titulos());
    cxGrid1->setModel(DS_Inconsistencia);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1Rodape->setObjectName(QStringLiteral("cxGrid1Rodape"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(cxGrid1);
    layout->addWidget(cxGrid1Rodape);
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { posicionaRodape(); });

    // The statement must be set before FormCreate opens the query at the end of the constructor.
    Q_Inconsistencia.setSql(SqlTexto(QStringLiteral("inconsistencias")));
    MontaRelatorioInconsistencias(Relatorio, Q_Relatorio);
    // The page header prints before the report's own before-print event would run,
    // so the header band's event fills its labels.
    Relatorio.onBeforePrint(QStringLiteral("ppHeaderBand1"),
                            [this](rpt::Band&) { RelatorioBeforePrint(); });
    connect(B_Imprime, &QToolButton::clicked, this,
            app::guarded([this] { B_ImprimeClick(B_Imprime); }));

    FormCreate();
}

TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    // A current company of 0 shows as "<Todas>" without a lookup.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual().toInt());
    // The server's clock is read once for each end of the period.
    sPeriodoContabil = DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy")) +
                       QStringLiteral(" a ") +
                       DataHoraServidor().toString(QStringLiteral("dd/MM/yyyy"));
    ReabreInconsistencias();
}

void TF_ProcessarContabilizacaoInconsistencia::ReabreInconsistencias() {
    // Closing first makes open rerun the statement, so rows recorded since the last opening
    // appear.
    Q_Inconsistencia.close();
    Q_Inconsistencia.open();
    // The model is pointed at the query and its columns are bound again after every opening, and
    // the widths are applied after that.
    DS_Inconsistencia->reset(&Q_Inconsistencia);
    DS_Inconsistencia->bindColumns(campos());
    // Columns with width 0 get no width here; the stretched last section fills the rest of the
    // grid.
    for (int i = 0; i < int(std::size(kColunas)); ++i)
        if (kColunas[i].largura > 0)
            cxGrid1->setColumnWidth(i, kColunas[i].largura);
    // Twelve rows give "Total:12", the number formatted by the application's locale.
    cxGrid1Rodape->setText(QStringLiteral("Total:") +
                           i18n::locale().toString(Q_Inconsistencia.recordCount()));
    posicionaRodape();
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow() {
    TF_Single_Form5::FormShow();
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    // Printing goes to the printer device, set again on each click.
    Relatorio.deviceType = rpt::DeviceType::Printer;
    rpt::print(Relatorio, {}, this); // the print dialog belongs to this window
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint() {
    // These are the names MontaRelatorioInconsistencias gives the company and period value labels.
    Relatorio.find<rpt::Label>(QStringLiteral("pplbEmpresa"))->caption = sEmpresaContabil;
    Relatorio.find<rpt::Label>(QStringLiteral("pplbPeriodo"))->caption = sPeriodoContabil;
}

void TF_ProcessarContabilizacaoInconsistencia::posicionaRodape() {
    // The count sits under the company column, as wide as it.
    const int x = cxGrid1->verticalHeader()->width() + cxGrid1->frameWidth() +
                  cxGrid1->horizontalHeader()->sectionViewportPosition(0);
    cxGrid1Rodape->setContentsMargins(x, 2, 0, 2);
    // Fixing the height to the size hint stops the layout from giving the label spare space under
    // the grid.
    cxGrid1Rodape->setFixedHeight(cxGrid1Rodape->sizeHint().height());
}
