// The statement window against the real server, driven by typed keys and mouse
// clicks: defaults, tab order, lookups and their captions, the warehouse rule,
// the report type, the run's checks and IN-lists, and the choice of report.
#include "../sql/base_relatorio.h"
#include "abre_relatorio.h"
#include "application.h"
#include "ciclo_vida.h"
#include "consultas.h"
#include "datamodule_library.h"
#include "date_edit.h"
#include "envia_email.h"
#include "funcoes_banco.h"
#include "modal.h"
#include "numedit.h"
#include "preview/preview.h"
#include "query.h"
#include "r_demonstrativo_resultado_venda_novo.h"
#include "radio_group.h"
#include "report/report.h"
#include "report/text_device.h"
#include "report/viewer.h"
#include "servidor_smtp.h"
#include "shared_dialogs.h"
#include "statement_wait.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Janela = TF_RDemonstrativoResultadoVendaNovo;

struct Reportados {
    QStringList mensagens;
    app::ExceptionHandler anterior = app::application().setExceptionHandler(
        [this](const std::exception& e) { mensagens << QString::fromUtf8(e.what()); });
    ~Reportados() { app::application().setExceptionHandler(anterior); }
};

// The component that has the focus, by its name (a date editor by its own).
QString foco() {
    QWidget* w = QApplication::focusWidget();
    if (!w)
        return QStringLiteral("-");
    if (auto* d = qobject_cast<report::DateEdit*>(w->parentWidget()))
        return d->objectName();
    return w->objectName();
}

void clica(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, w->height() / 2));
}

// Clicks into the field and types over what it holds; a line break is Enter.
void digita(QWidget* campo, const QString& texto) {
    clica(campo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    const QStringList linhas = texto.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        if (i > 0)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), linhas[i]);
    }
}

class JanelaTest : public sqltest::BaseRelatorio {
protected:
    static void SetUpTestSuite() {
        BaseRelatorio::SetUpTestSuite();
        // the window works on the shared data module's connection, as after DBSync
        modulo = std::make_unique<TDataModule_Library>(QString());
        DataModule_Library = modulo.get();
        modulo->Database1.bindHandle(tdb->handle());
        exec(R"(
            insert into orbex_mat.almoxarifado (codigo_almoxarifado, nome) values (2, 'Filial');
            insert into orbex_mat.natureza_operacao values (5102, 'Venda de mercadoria'),
                (6102, 'Venda fora do estado');
            insert into orbex_ven.pedido (sequencial_pedido, codigo_representante, codigo_cliente)
                values (7, 5, 10), (8, 6, 11);
            insert into orbex_ven.item_pedido (sequencial_pedido, sequencial_produto)
                values (7, 1), (8, 2);
        )");
        lookup::createSharedDialogs([]() -> db::Database& { return Data_Base(); },
                                    app::application().ownerWindow());
    }
    static void TearDownTestSuite() {
        lookup::releaseSharedDialogs();
        DataModule_Library = nullptr;
        modulo.reset();
        BaseRelatorio::TearDownTestSuite();
    }

    void SetUp() override {
        BaseRelatorio::SetUp();
        exec(QStringLiteral("select pkg_orbex.set_empresa(1)"));
        abreJanela();
    }
    // A new window: it reads the installation's settings as it opens.
    void abreJanela() {
        janela = std::make_unique<Janela>();
        janela->show();
        QApplication::setActiveWindow(janela.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    void TearDown() override {
        janela.reset();
        BaseRelatorio::TearDown();
    }

    // Answers the next lookup dialog by typing a search and Enter; with no
    // text, Enter confirms the row the dialog opened on. Keeps its row count.
    void responde(const QString& busca) {
        hooks.onModal = [this, busca](QWidget& w) {
            ++dialogos;
            auto& d = static_cast<lookup::SearchDialog&>(w);
            QApplication::setActiveWindow(&d);
            linhasOferecidas = d.model().rowCount();
            if (busca.isEmpty()) {
                QTest::keyClick(d.grid(), Qt::Key_Return);
                return;
            }
            d.Word_Search->clear(); // the shared dialog keeps the last search
            QTest::keyClicks(d.Word_Search, busca);
            QTest::keyClick(d.Word_Search, Qt::Key_Return);
            if (d.isVisible())
                QTest::keyClick(d.grid(), Qt::Key_Return);
        };
    }

    QStringList mensagens() const {
        QStringList m;
        for (const app::MessageRequest& r : hooks.asked)
            m << r.text;
        return m;
    }

    // The codes a list binds, in the order accepted; "-" for none.
    static QString lista(const QList<qint64>& valores) {
        QStringList texto;
        for (qint64 v : valores)
            texto << QString::number(v);
        return valores.isEmpty() ? QStringLiteral("-") : texto.join(QLatin1Char(','));
    }

    // A panel that passes every check.
    // Every report type without a layout.
    void semLayout() {
        janela->defineFabricaLayout(
            [](report::TipoRelatorio, const report::ContextoExecucao&) { return nullptr; });
    }

    // The sales report prints to the PDF file `arquivo` without a dialog;
    // `aoImprimir` runs as the print starts.
    void imprimeEmPdf(const QString& arquivo, std::function<void()> aoImprimir) {
        janela->defineFabricaLayout([this, arquivo, aoImprimir](report::TipoRelatorio tipo,
                                                                const report::ContextoExecucao& c) {
            auto layout = report::CriaLayout(tipo, c);
            layout->relatorioVendas().choosePrinter = [arquivo, aoImprimir](QPrinter& impressora) {
                impressora.setOutputFormat(QPrinter::PdfFormat);
                impressora.setOutputFileName(arquivo);
                aoImprimir();
                return true;
            };
            return layout;
        });
    }

    void painelValido() {
        janela->dbeAlmoxarifado->setText(QStringLiteral("1"));
        janela->cxDataInicial->setText(QStringLiteral("01/03/2026"));
        janela->cxDataFinal->setText(QStringLiteral("31/03/2026"));
    }

    static inline std::unique_ptr<TDataModule_Library> modulo;
    app::ScopedModalHooks hooks;
    Reportados reportados;
    std::unique_ptr<Janela> janela;
    int dialogos = 0;
    int linhasOferecidas = -1;
};

TEST_F(JanelaTest, ShowsItsDefaultsAndKeepsItsCaptionInEveryLanguage) {
    const QDate hoje = DataHoraServidor().date();
    EXPECT_EQ(janela->windowTitle(), "Demonstrativo de Resultado de Vendas");
    EXPECT_EQ(janela->size(), QSize(685, 720));
    EXPECT_EQ(janela->dbeEmpresa->toPlainText(), "1");
    EXPECT_EQ(janela->cxDataInicial->date(), hoje);
    EXPECT_EQ(janela->cxDataFinal->date(), hoje);
    const std::pair<QLabel*, const char*> legendas[] = {
        {janela->lblEmpresa, ""},
        {janela->lblAgente, "<Todos>"},
        {janela->lblCliente, "<Todos>"},
        {janela->Label13, "<Todos>"},
        {janela->lblLinha, "<Todas>"},
        {janela->lblProduto, "<Todos>"},
        {janela->lblAlmoxarifado, "<Todos>"},
        {janela->lblDescCfop, "<Todos>"},
        {janela->txtUF, "<Todos>"},
        {janela->lblCatSaida, "<Todos>"},
        {janela->lblCatEntrada, "<Todos>"},
    };
    for (const auto& [legenda, texto] : legendas)
        EXPECT_EQ(legenda->text(), QString::fromUtf8(texto)) << legenda->objectName().toStdString();
    for (TNumEdit* codigo : {janela->dbeAgente, janela->dbeCliente, janela->dbePedido,
                             janela->dbeProduto, janela->dbeAlmoxarifado, janela->edtCFOP})
        EXPECT_TRUE(codigo->text().isEmpty());
    for (report::RadioGroup* g :
         {janela->rdgOpcaoValor, janela->rdjVendas, janela->rdgTipoRel, janela->rdgFormatoQuebra})
        EXPECT_EQ(g->itemIndex(), 0) << g->objectName().toStdString();
    EXPECT_TRUE(janela->rdgFormatoQuebra->isVisible());
    EXPECT_FALSE(janela->cbAgruparDataFaturramento->isChecked());
    EXPECT_FALSE(janela->CHK_RecuperaICMS->isChecked());

    i18n::LangDispatcher& idioma = DataModule_Library->siLangDispatcher_Main;
    idioma.setActiveLanguage(3);
    EXPECT_EQ(janela->B_Visualiza->text(), "&View");
    EXPECT_EQ(janela->windowTitle(), "Demonstrativo de Resultado de Vendas");
    idioma.setActiveLanguage(1);
    EXPECT_EQ(janela->B_Visualiza->text(), "&Visualiza");
}

TEST_F(JanelaTest, TabAndEnterWalkThePanelInItsOrder) {
    janela->dbeAlmoxarifado->setText(QStringLiteral("1"));
    clica(janela->dbeEmpresa);
    QStringList caminho{foco()};
    for (int i = 0; i < 17; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        caminho << foco();
    }
    EXPECT_EQ(caminho, QStringList({"dbeEmpresa", "dbeAgente", "dbeCliente", "dbePedido", "mmLinha",
                                    "dbeProduto", "dbeAlmoxarifado", "edtCFOP", "edtUF",
                                    "mmCatSaida", "mmCatEntrada", "cxDataInicial", "cxDataFinal",
                                    "cbAgruparDataFaturramento", "rdgOpcaoValor0", "rdjVendas0",
                                    "rdgTipoRel0", "rdgFormatoQuebra0"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(foco(), "CHK_RecuperaICMS");

    clica(janela->dbeAgente);
    QTest::keyClick(janela->dbeAgente, Qt::Key_Return);
    EXPECT_EQ(foco(), "dbeCliente");
    clica(janela->mmLinha);
    QTest::keyClicks(janela->mmLinha, "L1");
    QTest::keyClick(janela->mmLinha, Qt::Key_Return); // a memo takes Enter as a new line
    EXPECT_EQ(foco(), "mmLinha");
    EXPECT_EQ(janela->mmLinha->toPlainText(), "L1\n");
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

TEST_F(JanelaTest, LookupsWriteTheirFieldAndCaption) {
    struct Caso {
        const char* campo;
        const char* botao; // nullptr: F3 in the field
        const char* antes; // what the field holds first
        const char* busca;
        const char* texto;
        const char* legenda;
        const char* rotulo;
    };
    const Caso casos[] = {
        {"dbeEmpresa", "B_Empresa", "1", "2", "1\n2", "lblEmpresa", ""}, // memos add a line
        {"dbeEmpresa", nullptr, "1\n", "1", "1\n1", "lblEmpresa", ""},
        {"dbeAgente", "B_Agente", "6", "5", "5", "lblAgente", "Agente Cinco"}, // edits replace
        {"dbePedido", "B_Pedido", "", "7", "7", "Label13", ""}, // the orders of agent 5
        {"dbeCliente", nullptr, "", "11", "11", "lblCliente", "Onze"},
        {"dbeProduto", nullptr, "", "10", "10", "lblProduto", "Produto Dez"}, // of order 7
        {"mmLinha", "B_Linha", "", "L2", "L2", "lblLinha", ""},
        {"edtCFOP", "btnCfop", "", "mercadoria", "5102", "lblDescCfop", "Venda de mercadoria"},
        {"edtUF", nullptr, "", "SP", "SP", "txtUF", "São Paulo"},
        {"mmCatSaida", "btnCatSaida", "", "Especial", "2", "lblCatSaida", ""},
        {"mmCatEntrada", nullptr, "", "Troca", "2", "lblCatEntrada", ""},
        {"dbeAlmoxarifado", "B_Almoxarifado", "1", "Filial", "2", "lblAlmoxarifado", "Filial"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo + std::string(c.botao ? " button" : " F3"));
        auto* campo = janela->findChild<QWidget*>(c.campo);
        if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
            memo->setPlainText(QString::fromUtf8(c.antes));
        else
            static_cast<QLineEdit*>(campo)->setText(QString::fromUtf8(c.antes));
        clica(campo);
        dialogos = 0;
        responde(QString::fromUtf8(c.busca));
        if (c.botao)
            clica(janela->findChild<QWidget*>(c.botao));
        else
            QTest::keyClick(campo, Qt::Key_F3);
        QApplication::setActiveWindow(janela.get()); // as the desktop does when a dialog closes
        EXPECT_EQ(dialogos, 1);
        const QString texto = qobject_cast<QPlainTextEdit*>(campo)
                                  ? static_cast<QPlainTextEdit*>(campo)->toPlainText()
                                  : static_cast<QLineEdit*>(campo)->text();
        EXPECT_EQ(texto, QString::fromUtf8(c.texto));
        EXPECT_EQ(janela->findChild<QLabel*>(c.legenda)->text(), QString::fromUtf8(c.rotulo));
        EXPECT_EQ(foco(), c.campo);
    }
    EXPECT_TRUE(hooks.asked.empty());
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

TEST_F(JanelaTest, OrderAndProductLookupsFollowTheFieldsTheyDependOn) {
    struct Caso {
        const char* agente;
        const char* cliente;
        const char* pedido;
        const char* linhas;
        const char* botao;
        int linhasOferecidas;
    };
    const Caso casos[] = {
        {"", "", "", "", "B_Pedido", 2},
        {"6", "", "", "", "B_Pedido", 1},
        {"5", "11", "", "", "B_Pedido", 0},
        {"", "", "", "", "B_Produto", 2},   // every product some order has
        {"", "", "8", "", "B_Produto", 1},  // the order's
        {"", "", "", "L2", "B_Produto", 1}, // the lines'
        {"", "", "", "L1\nL2", "B_Produto", 2},
        {"", "", "", "O'X\n') or 1=1 --", "B_Produto", 0}, // typed lines are values, not SQL
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.botao) + " " + c.agente + "/" + c.cliente + "/" + c.pedido +
                     "/" + c.linhas);
        janela->dbeAgente->setText(QString::fromUtf8(c.agente));
        janela->dbeCliente->setText(QString::fromUtf8(c.cliente));
        janela->dbePedido->setText(QString::fromUtf8(c.pedido));
        janela->mmLinha->setPlainText(QString::fromUtf8(c.linhas));
        linhasOferecidas = -1;
        hooks.onModal = [this](QWidget& w) {
            linhasOferecidas = static_cast<lookup::SearchDialog&>(w).model().rowCount();
            static_cast<QDialog&>(w).reject();
        };
        clica(janela->findChild<QWidget*>(c.botao));
        QApplication::setActiveWindow(janela.get());
        EXPECT_EQ(linhasOferecidas, c.linhasOferecidas);
    }
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

TEST_F(JanelaTest, TheWarehouseCannotBeLeftEmpty) {
    clica(janela->dbeAlmoxarifado);
    QTest::keyClick(janela->dbeAlmoxarifado, Qt::Key_Tab);
    clica(janela->B_Empresa); // the company lookup does not open
    clica(janela->dbeAgente);
    clica(janela->rdgTipoRel->item(1)); // nor does the report type change
    EXPECT_EQ(dialogos, 0);
    EXPECT_EQ(janela->rdgTipoRel->itemIndex(), 0);
    ASSERT_EQ(hooks.asked.size(), 4u);
    for (const app::MessageRequest& r : hooks.asked) {
        EXPECT_EQ(r.text, "Informe o Almoxarifado de Custo!");
        EXPECT_EQ(r.title, "Atenção");
        EXPECT_EQ(r.kind, app::DialogKind::Warning);
    }
    EXPECT_EQ(foco(), "dbeAlmoxarifado");
    EXPECT_EQ(janela->dbeEmpresa->toPlainText(), "1");

    QTest::keyClicks(janela->dbeAlmoxarifado, "2");
    QTest::keyClick(janela->dbeAlmoxarifado, Qt::Key_Tab);
    EXPECT_EQ(foco(), "edtCFOP");
    EXPECT_EQ(janela->lblAlmoxarifado->text(), "Filial");
    digita(janela->dbeAlmoxarifado, "99"); // no such warehouse: the caption stays
    QTest::keyClick(janela->dbeAlmoxarifado, Qt::Key_Tab);
    EXPECT_EQ(janela->lblAlmoxarifado->text(), "Filial");
    EXPECT_EQ(hooks.asked.size(), 4u);
}

TEST_F(JanelaTest, CaptionsOfCodesThatMatchNothingAreBlankAndDatabaseErrorsAreReported) {
    const std::tuple<QWidget*, const char*, QLabel*> casos[] = {
        {janela->dbeAgente, "99", janela->lblAgente},
        {janela->dbeCliente, "99", janela->lblCliente},
        {janela->dbeProduto, "99", janela->lblProduto},
        {janela->edtCFOP, "99", janela->lblDescCfop},
        {janela->edtUF, "zz", janela->txtUF},
    };
    janela->dbeAlmoxarifado->setText("1");
    for (const auto& [campo, texto, legenda] : casos) {
        digita(campo, QString::fromUtf8(texto));
        QTest::keyClick(campo, Qt::Key_Tab);
        EXPECT_EQ(legenda->text(), "") << campo->objectName().toStdString();
    }
    EXPECT_EQ(janela->edtUF->text(), "ZZ"); // upper case only
    digita(janela->edtUF, "");
    QTest::keyClick(janela->edtUF, Qt::Key_Tab);
    EXPECT_EQ(janela->txtUF->text(), "<Todas>");

    exec(QStringLiteral("savepoint sem_tabela; alter table orbex_fin.representante rename to r"));
    digita(janela->dbeAgente, "5");
    QTest::keyClick(janela->dbeAgente, Qt::Key_Tab);
    exec(QStringLiteral("rollback to savepoint sem_tabela"));
    ASSERT_EQ(reportados.mensagens.size(), 1);
    EXPECT_TRUE(reportados.mensagens[0].contains("representante"));
    EXPECT_EQ(janela->dbeAgente->text(), "5"); // the field keeps what was typed
    digita(janela->dbeAgente, "6");
    QTest::keyClick(janela->dbeAgente, Qt::Key_Tab);
    EXPECT_EQ(janela->lblAgente->text(), "Agente Seis");
    EXPECT_TRUE(hooks.asked.empty());
}

TEST_F(JanelaTest, TheReportTypeSwitchesTheBreakGroupAndTheHeight) {
    const struct {
        int item;
        bool quebra;
        int altura;
    } casos[] = {{1, false, 690}, {2, false, 690}, {0, true, 740}};
    for (const auto& c : casos) {
        clica(janela->rdgTipoRel->item(c.item));
        EXPECT_EQ(janela->rdgTipoRel->itemIndex(), c.item);
        EXPECT_EQ(janela->rdgFormatoQuebra->isVisible(), c.quebra);
        EXPECT_EQ(janela->frameGeometry().height(), c.altura);
    }
}

TEST_F(JanelaTest, TheRunChecksInOrderWithItsMessages) {
    using K = app::DialogKind;
    const QString longa(100000, QLatin1Char('1'));
    QStringList muitas;
    for (int i = 0; i < 10000; ++i)
        muitas << QStringLiteral("1");
    struct Caso {
        std::function<void(Janela&)> muda;
        QString mensagem;
        K tipo;
        const char* foco; // "-": none
    };
    const std::vector<Caso> casos{
        {[](Janela& j) {
             j.dbeAlmoxarifado->setText("99");
             j.cxDataInicial->setText("");
         },
         "Almoxarifado de Custo Inválido!", K::Warning, "-"},
        {[](Janela& j) { j.cxDataFinal->setText(""); }, "É necessário informar um período válido!",
         K::Information, "-"},
        {[](Janela& j) { j.cxDataInicial->setText("01/04/2026"); },
         "Data Inicial não pode ser maior que Data Final!", K::Information, "-"},
        {[](Janela& j) { j.cxDataFinal->setText("31/02/2026"); },
         report::DateEdit::errorText("31/02/2026"), K::Error, "-"},
        {[](Janela& j) { j.dbeEmpresa->setPlainText("1\n9"); }, "Empresa (9) não cadastrada!",
         K::Error, "dbeEmpresa"},
        {[](Janela& j) { j.mmCatSaida->setPlainText(" 9 "); },
         "Categoria de Saída ( 9 ) não cadastrada!", K::Error, "mmCatSaida"},
        {[](Janela& j) { j.mmCatEntrada->setPlainText("9"); },
         "Categoria de Entrada (9) não cadastrada!", K::Error, "mmCatEntrada"},
        {[](Janela& j) { j.mmLinha->setPlainText("L9"); }, "Linha (L9) não cadastrada!", K::Error,
         "mmLinha"},
        {[&](Janela& j) { j.mmLinha->setPlainText(muitas.join('\n')); },
         "Linha: informe no máximo 1000 códigos!", K::Warning, "mmLinha"},
        {[&](Janela& j) { j.mmCatEntrada->setPlainText("1\n" + longa); },
         "Categoria de Entrada: a linha 2 tem mais de 100 caracteres!", K::Warning, "mmCatEntrada"},
        {[](Janela& j) {}, "Layout ainda não disponível", K::Warning, "-"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem.left(60).toStdString());
        painelValido();
        // A layout the window cannot make ends a run that passed its checks.
        semLayout();
        c.muda(*janela);
        hooks.asked.clear();
        clica(janela->B_Visualiza);
        ASSERT_EQ(hooks.asked.size(), 1u) << mensagens().join(" | ").toStdString();
        EXPECT_EQ(hooks.asked[0].text, c.mensagem);
        EXPECT_EQ(hooks.asked[0].kind, c.tipo);
        if (c.tipo == K::Warning) {
            EXPECT_EQ(hooks.asked[0].title, "Atenção");
        }
        EXPECT_EQ(foco(), c.foco);
        EXPECT_FALSE(janela->isRunning());
        for (QPlainTextEdit* m :
             {janela->dbeEmpresa, janela->mmCatSaida, janela->mmCatEntrada, janela->mmLinha})
            m->clear();
        janela->dbeEmpresa->setPlainText("1");
    }
    EXPECT_EQ(dialogos, 0);
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

TEST_F(JanelaTest, ADateThatIsNotADayIsRefusedByItsEditorWhenLeft) {
    painelValido();
    digita(janela->cxDataInicial, "31022026");
    clica(janela->B_Visualiza);
    ASSERT_EQ(hooks.asked.size(), 1u);
    EXPECT_EQ(hooks.asked[0].text, report::DateEdit::errorText("31/02/2026"));
    EXPECT_EQ(foco(), "cxDataInicial");
    digita(janela->cxDataInicial, "01032026");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(foco(), "cxDataFinal");
    EXPECT_EQ(janela->cxDataInicial->date(), QDate(2026, 3, 1));
}

TEST_F(JanelaTest, MemosBecomeInListsAndCaptions) {
    struct Caso {
        const char* empresas;
        int flag;
        const char* numeros;
        const char* legenda;
    };
    const Caso casos[] = {
        {"1", 1, "1", "( 01) Empresa Um"},
        {"1\n2\n1", 1, "1,2,1", "1 - 2 - 1"}, // a code twice goes in twice
        {"\n2\n  \n1\n", 1, "2,1", "2 - 1"},  // blank lines are skipped
        {" 2 ", 1, "2", "( 02) Empresa Dois"},
        {" \n", 0, "-", "<Todas>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.empresas);
        painelValido();
        semLayout(); // ends the run once the lists are checked
        janela->mmLinha->setPlainText("L2");
        digita(janela->dbeEmpresa, QString::fromUtf8(c.empresas));
        hooks.asked.clear();
        clica(janela->B_Visualiza);
        ASSERT_EQ(mensagens(), QStringList{"Layout ainda não disponível"});
        const report::ListasIn& l = janela->contexto().listas;
        EXPECT_EQ(l.Empresa, c.flag);
        EXPECT_EQ(lista(l.empresas), c.numeros);
        EXPECT_EQ(l.EmpresasCabecalho, QString::fromUtf8(c.legenda));
        EXPECT_EQ(l.Linha, 1);
        EXPECT_EQ(lista(l.linhas), "2"); // the line's sequence, not its code
        EXPECT_EQ(l.LinhasCabecalho, "Linha Dois");
        EXPECT_EQ(l.CategoriasSaidaCabecalho, "<Todas>");
    }
}

// A layout of the analytic queries whose reports print only their headers.
class LayoutDeTeste : public report::Layout {
public:
    explicit LayoutDeTeste(
        const QString& sqlVendas = report::SqlConsulta(report::Consulta::Q_Relatorio)) {
        vendas.setSql(sqlVendas);
        devolucoes.setSql(report::SqlConsulta(report::Consulta::Q_Devolucoes));
        // the labels the run writes its captions into
        for (const char* rotulo : {"ppLabel127", "ppLabel868", "ppLabel867", "lblLinhaAnalitico"})
            relVendas.title(10).add<rpt::Label>(rotulo, QRectF(0, 0, 100, 5));
        for (const char* rotulo : {"ppLabel540", "ppLabel863", "ppLabel864"})
            relDevolucoes.title(10).add<rpt::Label>(rotulo, QRectF(0, 0, 100, 5));
    }
    db::Query& consultaVendas() override { return vendas; }
    db::Query& consultaDevolucoes() override { return devolucoes; }
    rpt::Report& relatorioVendas() override { return relVendas; }
    rpt::Report& relatorioDevolucoes() override { return relDevolucoes; }
    std::vector<report::SecaoExportacao> secoesExportacao(bool) const override { return {}; }

    db::Query vendas{Data_Base()};
    db::Query devolucoes{Data_Base()};
    rpt::Report relVendas{QStringLiteral("PPR_ResultadoVenda")};
    rpt::Report relDevolucoes{QStringLiteral("ppReportDevAnalitico")};
};

TEST_F(JanelaTest, PreviewsTheSalesReportOrTheReturnsOnlyOneAndReleasesThePreview) {
    int criados = 0;
    janela->defineFabricaLayout([&](report::TipoRelatorio, const report::ContextoExecucao&) {
        ++criados;
        return std::make_unique<LayoutDeTeste>();
    });
    item();      // a sale on 10/03/2026
    devolucao(); // a return moved on 12/03/2026
    const struct {
        const char* inicial;
        const char* relatorio;
    } casos[] = {
        {"01/03/2026", "PPR_ResultadoVenda"},
        {"11/03/2026", "ppReportDevAnalitico"}, // returns, no sales
        {"13/03/2026", "ppReportDevAnalitico"}, // neither
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicial);
        painelValido();
        janela->cxDataInicial->setText(c.inicial);
        QString mostrado, cabecalho;
        hooks.onModal = [&](QWidget& w) {
            auto& preview = static_cast<TF_Preview&>(w);
            rpt::Report* r = preview.viewer()->report();
            mostrado = r->name();
            cabecalho =
                r->find<rpt::Label>(r->name() == "PPR_ResultadoVenda" ? "ppLabel127" : "ppLabel540")
                    ->caption;
            preview.close();
        };
        clica(janela->B_Visualiza);
        EXPECT_EQ(mostrado, c.relatorio);
        EXPECT_EQ(cabecalho, "( 01) Empresa Um");
        EXPECT_TRUE(janela->findChildren<TF_Preview*>().isEmpty());
    }
    EXPECT_EQ(criados, 3); // each run its own layout, reading the run's own context
    EXPECT_TRUE(hooks.asked.empty());
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

// The host's session may write dates in any style and zone, and the
// workstation may live where 04/11/2018 had no midnight (daylight saving began
// at 00:00): the window's dates open on the server's day, and the preview
// prints the period and each day's header with its own date, the days apart.
TEST_F(JanelaTest, DatesReadRightWhateverTheHostsSessionAndTheWorkstationsZone) {
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    for (const char* dia : {"2018-11-03 10:00", "2018-11-04 10:00", "2018-11-05 10:00"})
        item({{"data_faturamento", QStringLiteral("'%1'").arg(QString::fromLatin1(dia))}});
    const struct {
        const char* estilo;
        const char* zona;
    } sessoes[] = {
        {"ISO, MDY", "UTC"}, {"SQL, DMY", "America/Sao_Paulo"},      {"SQL, MDY", "UTC"},
        {"German", "UTC"},   {"Postgres, DMY", "America/Sao_Paulo"}, {"Postgres, MDY", "UTC"},
    };
    for (const auto& sessao : sessoes) {
        SCOPED_TRACE(std::string(sessao.estilo) + " / " + sessao.zona);
        exec(QStringLiteral("set datestyle = '%1'; set timezone = '%2'")
                 .arg(QString::fromLatin1(sessao.estilo), QString::fromLatin1(sessao.zona)));
        janela = std::make_unique<Janela>();
        janela->show();
        db::Query hoje(Data_Base());
        hoje.setSql(QStringLiteral("select to_char(statement_timestamp(), 'DD/MM/YYYY') as hoje"));
        hoje.open();
        EXPECT_EQ(janela->cxDataInicial->text(), hoje.field(QStringLiteral("hoje")).asString());
        EXPECT_EQ(janela->cxDataFinal->text(), hoje.field(QStringLiteral("hoje")).asString());

        painelValido();
        janela->cxDataInicial->setText(QStringLiteral("04/11/2018"));
        janela->cxDataFinal->setText(QStringLiteral("05/11/2018"));
        janela->cbAgruparDataFaturramento->setChecked(true);
        QString paginas;
        hooks.onModal = [&](QWidget& w) {
            auto& preview = static_cast<TF_Preview&>(w);
            preview.generatePages();
            if (const rpt::Document* d = preview.viewer()->document())
                paginas = rpt::describe(*d);
            preview.close();
        };
        clica(janela->B_Visualiza);
        for (const char* impresso :
             {"dbP_DATA_INICIAL \"04/11/2018\"", "dbP_DATA_FINAL \"05/11/2018\"",
              "ppDBTextDataFaturamento \"04/11/2018\"", "ppDBTextDataFaturamento \"05/11/2018\""})
            EXPECT_TRUE(paginas.contains(QString::fromLatin1(impresso))) << impresso;
        EXPECT_EQ(paginas.count(QStringLiteral("ppDBTextDataFaturamento ")), 2);
        EXPECT_TRUE(reportados.mensagens.isEmpty())
            << reportados.mensagens.join('\n').toStdString();
    }
    exec(QStringLiteral("reset datestyle; reset timezone"));
    qunsetenv("TZ");
    tzset();
}

TEST_F(JanelaTest, PrintsThroughThePrinterAndSurvivesAFailingRun) {
    QTemporaryDir pasta;
    bool permiteArquivo = false;
    const QString arquivo = pasta.filePath("relatorio.pdf");
    janela->defineFabricaLayout([&](report::TipoRelatorio, const report::ContextoExecucao&) {
        auto l = std::make_unique<LayoutDeTeste>();
        l->relVendas.choosePrinter = [&, r = &l->relVendas](QPrinter& impressora) {
            permiteArquivo = r->allowPrintToFile && r->deviceType == rpt::DeviceType::Printer;
            impressora.setOutputFormat(QPrinter::PdfFormat);
            impressora.setOutputFileName(arquivo);
            return true;
        };
        return l;
    });
    item();
    painelValido();
    clica(janela->B_Imprime);
    EXPECT_TRUE(permiteArquivo);
    EXPECT_GT(QFileInfo(arquivo).size(), 0);

    // a database error in the run reaches the error window; the window stays usable
    exec(QStringLiteral("savepoint sem_visao;"
                        "alter table orbex_ven.v_relacao_faturamento rename to v"));
    clica(janela->B_Visualiza);
    exec(QStringLiteral("rollback to savepoint sem_visao"));
    ASSERT_EQ(reportados.mensagens.size(), 1);
    EXPECT_TRUE(reportados.mensagens[0].contains("v_relacao_faturamento"));
    EXPECT_FALSE(janela->isRunning());
    EXPECT_TRUE(janela->findChildren<TF_Preview*>().isEmpty());
}

// A written file as its reader sees it: the PDF's text, the workbook's parts,
// the CSV without its byte order mark.
QString lido(const QString& caminho) {
    QProcess p;
    if (caminho.endsWith(QLatin1String(".pdf")))
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), caminho, "-"});
    else if (caminho.endsWith(QLatin1String(".xlsx")))
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), caminho});
    else
        p.start(QStringLiteral("cat"), {caminho});
    p.waitForFinished();
    const QByteArray dados = p.readAllStandardOutput();
    if (caminho.endsWith(QLatin1String(".csv")))
        return dados.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(dados.mid(3)) : QString();
    return QString::fromUtf8(dados);
}

// "E&xportar" runs the report as "&Visualiza" does, then asks where and in
// which format; another format renames the suggested file, and a name typed
// without an extension takes the format's. A refused filter asks nothing and
// writes nothing.
TEST_F(JanelaTest, ExportsTheRunInTheFormatAndUnderTheNameTheUserChooses) {
    QTemporaryDir pasta;
    item(); // product 10, gross 100
    const struct {
        const char* nome;
        int tipo; // its place in the list of formats
        const char* extensao;
        const char* figura; // the gross as the file holds it
    } casos[] = {
        {"relatorio_pdf", 0, ".pdf", "100,000"},
        {"relatorio_xlsx", 1, ".xlsx", "<v>100</v>"},
        {"relatorio_csv", 2, ".csv", ";100,000;"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.extensao);
        painelValido();
        QString dialogo, sugerido;
        hooks.onModal = [&](QWidget& w) {
            dialogo = w.objectName();
            QApplication::setActiveWindow(&w);
            auto* tipo = w.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* nome = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!tipo || !nome)
                return; // the hook closes it
            tipo->setFocus();
            // the list opens on the format chosen last time
            QTest::keyClick(tipo, Qt::Key_Home);
            for (int i = 0; i < c.tipo; ++i)
                QTest::keyClick(tipo, Qt::Key_Down);
            sugerido = nome->text();
            digita(nome, pasta.filePath(QString::fromLatin1(c.nome)));
            QTest::keyClick(nome, Qt::Key_Return);
        };
        clica(janela->B_Exportar);
        EXPECT_EQ(dialogo, "dlgExportar");
        EXPECT_TRUE(sugerido.startsWith("Demonstrativo de Resultado de Venda 01-03-2026 a "
                                        "31-03-2026 (gerado em "))
            << sugerido.toStdString();
        EXPECT_TRUE(sugerido.endsWith(QString::fromLatin1(c.extensao))) << sugerido.toStdString();
        const QString texto = lido(pasta.filePath(QString::fromLatin1(c.nome) + c.extensao));
        EXPECT_TRUE(texto.contains("Produto Dez")) << texto.left(2000).toStdString();
        EXPECT_TRUE(texto.contains(QString::fromLatin1(c.figura)))
            << texto.left(2000).toStdString();
    }
    EXPECT_TRUE(hooks.asked.empty()) << mensagens().join(" | ").toStdString();

    painelValido();
    janela->dbeAlmoxarifado->setText("99");
    int janelas = 0;
    hooks.onModal = [&](QWidget&) { ++janelas; };
    clica(janela->B_Exportar);
    EXPECT_EQ(mensagens(), QStringList{"Almoxarifado de Custo Inválido!"});
    EXPECT_EQ(janelas, 0);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"relatorio_csv.csv", "relatorio_pdf.pdf", "relatorio_xlsx.xlsx"}));
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

// An installation that names a mail server, for as long as it lives; the
// user's settings in the test's folder, never in the home of whoever runs it.
struct InstalacaoComEmail {
    QTemporaryDir pasta;
    QString caixa = pasta.filePath("caixa");
    emailtest::ServidorSmtp servidor{QStringLiteral("accept"), caixa};
    InstalacaoComEmail() {
        QFile conf(pasta.filePath("demonstrativo.conf"));
        EXPECT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("[email]\nservidor=%1\nremetente=relatorios@example.com\n")
                       .arg(servidor.url())
                       .toUtf8());
        qputenv("DEMONSTRATIVO_CONFIG", conf.fileName().toUtf8());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           pasta.filePath("usuario"));
    }
    ~InstalacaoComEmail() {
        qunsetenv("DEMONSTRATIVO_CONFIG");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    }
};

// "&Envia" shows only when the installation names a mail server; it runs the
// report as the panel stands and its dialog sends it through a real SMTP
// server, remembering the recipients for the user.
TEST_F(JanelaTest, TheSendButtonMailsTheRunWhenTheInstallationNamesAServer) {
    EXPECT_FALSE(janela->B_Envia->isVisibleTo(janela.get()));
    const InstalacaoComEmail instalacao;
    const QString& caixa = instalacao.caixa;
    abreJanela();
    ASSERT_TRUE(janela->B_Envia->isVisible());

    item(); // product 10, gross 100
    QString assunto, para, venda;
    hooks.onModal = [&](QWidget& w) {
        auto* d = qobject_cast<TF_EnviaEmail*>(&w);
        if (!d)
            return;
        QApplication::setActiveWindow(d);
        assunto = d->edtAssunto->text();
        para = d->edtPara->text();
        if (auto* v = d->grdIndicadores->item(2, 0))
            venda = v->text(); // "Venda líquida"
        digita(d->edtPara, "gerente@example.com");
        EXPECT_TRUE(d->chkPdf->isChecked());
        d->chkXlsx->setChecked(true);
        clica(d->B_Enviar);
    };
    painelValido();
    clica(janela->B_Envia);
    EXPECT_TRUE(assunto.startsWith("Demonstrativo de Resultado de Venda - 01/03/2026 a 31/03/2026"))
        << assunto.toStdString();
    EXPECT_TRUE(para.isEmpty());
    EXPECT_FALSE(venda.isEmpty());
    EXPECT_EQ(mensagens(), QStringList{"E-mail enviado para gerente@example.com."});
    const QStringList recebidas = QDir(caixa + "/new").entryList(QDir::Files);
    ASSERT_EQ(recebidas.size(), 1);
    QFile recebida(caixa + "/new/" + recebidas[0]);
    ASSERT_TRUE(recebida.open(QIODevice::ReadOnly));
    const QByteArray corpo = recebida.readAll();
    EXPECT_TRUE(corpo.contains("application/pdf"));
    EXPECT_TRUE(corpo.contains("spreadsheetml"));
    EXPECT_TRUE(corpo.contains("To: gerente@example.com"));

    // Opened again, the dialog offers the same recipients; cancelling sends nothing.
    hooks.onModal = [&](QWidget& w) {
        if (auto* d = qobject_cast<TF_EnviaEmail*>(&w)) {
            para = d->edtPara->text();
            clica(d->B_Cancelar);
        }
    };
    painelValido();
    clica(janela->B_Envia);
    EXPECT_EQ(para, "gerente@example.com");
    EXPECT_EQ(QDir(caixa + "/new").entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join(" | ").toStdString();
}

// The send's run waits as every run of the window does: held up by another
// session's lock, it shows the wait window while the host's timer goes on
// firing, and carries on to the send dialog once the lock goes.
TEST_F(JanelaTest, TheSendsRunWaitsWithTheWindowWhileTheHostsTimerFires) {
    const InstalacaoComEmail instalacao;
    abreJanela();
    db::ConnPtr outro = tdb->connect();
    ASSERT_EQ(PQresultStatus(db::ResultPtr(PQexec(outro.get(), "begin; lock table "
                                                               "orbex_mat.hist_custo_medio in "
                                                               "access exclusive mode"))
                                 .get()),
              PGRES_COMMAND_OK);
    // The lock goes once the host's timer has fired under the wait window, or
    // after 20 s whatever happened (a run that blocked the loop would hang).
    std::atomic<bool> liberar = false;
    std::thread libera([&] {
        for (int i = 0; i < 400 && !liberar; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        db::ResultPtr(PQexec(outro.get(), "rollback"));
    });
    const auto junta = qScopeGuard([&] {
        liberar = true;
        libera.join();
    });
    int disparosNaEspera = 0;
    QTimer host;
    host.setInterval(20);
    QObject::connect(&host, &QTimer::timeout, [&] {
        auto* espera = janela->findChild<QProgressDialog*>(QStringLiteral("dlgEspera"));
        if (espera && espera->isVisible() && ++disparosNaEspera >= 3)
            liberar = true;
    });
    host.start();
    bool aberto = false;
    hooks.onModal = [&](QWidget& w) {
        if (auto* d = qobject_cast<TF_EnviaEmail*>(&w)) {
            aberto = true;
            clica(d->B_Cancelar);
        }
    };
    painelValido();
    item();
    clica(janela->B_Envia);
    EXPECT_GE(disparosNaEspera, 3);
    EXPECT_TRUE(aberto);
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
    EXPECT_FALSE(janela->isRunning());
}

// --- the run and the host's session ----------------------------------------------

int cursoresAbertos() {
    db::Query q(Data_Base());
    q.setSql(QStringLiteral("select count(*) from pg_cursors"));
    q.open();
    return int(q.field(0).asInteger());
}

// Presses "Cancelar" in the progress window as soon as the generation shows it.
void cancelaAoGerar(QWidget* janela) {
    QTimer::singleShot(0, janela, [janela] {
        auto* progresso = janela->findChild<QProgressDialog*>(QStringLiteral("dlgProgresso"));
        QPushButton* cancelar = progresso ? progresso->findChild<QPushButton*>() : nullptr;
        if (!cancelar || !progresso->isVisible())
            return cancelaAoGerar(janela);
        QTest::mouseClick(cancelar, Qt::LeftButton);
    });
}

// The file dialog of "E&xportar" answered with `arquivo`.
std::function<void(QWidget&)> salvaComo(const QString& arquivo) {
    return [arquivo](QWidget& w) {
        auto* nome = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!nome)
            return;
        QApplication::setActiveWindow(&w);
        digita(nome, arquivo);
        QTest::keyClick(nome, Qt::Key_Return);
    };
}

// A windowed report (by product) inside the host's own transaction: while the
// preview is open the host commits, or rolls back; the preview closes without
// an error, the run leaves no cursor behind and the next run works.
TEST_F(JanelaTest, TheHostEndingItsTransactionUnderAnOpenPreviewHurtsNothing) {
    painelValido();
    janela->rdgTipoRel->setItemIndex(1);
    for (const char* fim : {"commit; begin", "rollback; begin"}) {
        SCOPED_TRACE(fim);
        int paginas = -1;
        hooks.onModal = [&](QWidget& w) {
            auto& preview = static_cast<TF_Preview&>(w);
            if (!preview.executed())
                preview.generatePages();
            paginas = preview.viewer()->pageCount();
            exec(QString::fromLatin1(fim));
            preview.close();
        };
        clica(janela->B_Visualiza);
        EXPECT_EQ(paginas, 1);
        EXPECT_EQ(cursoresAbertos(), 0);
        EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
    }
    hooks.onModal = [](QWidget& w) { w.close(); };
    clica(janela->B_Visualiza);
    EXPECT_EQ(cursoresAbertos(), 0);
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

// The host's events run between the pages of a print: a DBSync then is
// refused and the report prints whole; a rollback then stops the run with a
// message and nothing printed; an aborted host transaction is said in
// Portuguese. The next run works each time and no cursor stays open.
TEST_F(JanelaTest, TheHostsEventsDuringGenerationAreRefusedOrStopTheRun) {
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath("relatorio.pdf");
    std::function<void()> duranteGeracao;
    // the first event after the run starts generating
    imprimeEmPdf(arquivo, [&] { QTimer::singleShot(0, janela.get(), duranteGeracao); });
    painelValido();
    item();

    QString recusa;
    duranteGeracao = [&] {
        try {
            SincronizaBiblioteca(tdb->handle());
        } catch (const std::exception& e) {
            recusa = QString::fromUtf8(e.what());
        }
    };
    clica(janela->B_Imprime);
    EXPECT_TRUE(recusa.startsWith("DBSync recusado: um relatório está sendo gerado"))
        << recusa.toStdString();
    EXPECT_TRUE(lido(arquivo).contains("Produto Dez"));
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();

    QFile::remove(arquivo);
    duranteGeracao = [] { exec(QStringLiteral("rollback")); };
    clica(janela->B_Imprime);
    ASSERT_EQ(reportados.mensagens.size(), 1);
    EXPECT_TRUE(reportados.mensagens[0].startsWith(
        "A transação do sistema foi encerrada enquanto o relatório era gerado"))
        << reportados.mensagens[0].toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_FALSE(janela->isRunning());
    EXPECT_EQ(cursoresAbertos(), 0);

    exec(QStringLiteral("begin"));
    EXPECT_ANY_THROW(exec(QStringLiteral("select 1 / 0")));
    reportados.mensagens.clear();
    clica(janela->B_Visualiza);
    ASSERT_FALSE(reportados.mensagens.isEmpty());
    for (const QString& m : reportados.mensagens)
        EXPECT_TRUE(m.startsWith("A transação do sistema foi abortada")) << m.toStdString();
    exec(QStringLiteral("rollback; begin"));

    item();
    duranteGeracao = [] {};
    reportados.mensagens.clear();
    clica(janela->B_Imprime);
    EXPECT_TRUE(lido(arquivo).contains("Produto Dez"));
    EXPECT_TRUE(reportados.mensagens.isEmpty());
    EXPECT_EQ(cursoresAbertos(), 0);
}

// "Cancelar" in the progress window of a print or an export: no file, no
// cursor left, no message.
TEST_F(JanelaTest, CancellingAPrintOrAnExportWritesNothing) {
    QTemporaryDir pasta;
    const QString impresso = pasta.filePath("impresso.pdf");
    imprimeEmPdf(impresso, [&] { cancelaAoGerar(janela.get()); });
    painelValido();
    item();
    clica(janela->B_Imprime);

    const auto exporta = salvaComo(pasta.filePath("exportado.xlsx"));
    hooks.onModal = [&](QWidget& w) {
        cancelaAoGerar(janela.get());
        exporta(w);
    };
    clica(janela->B_Exportar);

    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(cursoresAbertos(), 0);
    EXPECT_TRUE(hooks.asked.empty());
    EXPECT_TRUE(reportados.mensagens.isEmpty());
}

// As an ERP opens it, the window belongs to the library's hidden owner and
// the host quits with its last window. It prints through the real print
// dialog, exports and previews in turn, and is still open, the host never
// told its last window closed.
TEST_F(JanelaTest, ANonModalWindowPrintsExportsAndPreviewsAndStaysOpen) {
    QTemporaryDir pasta;
    auto aberta = CriaJanelaRelatorio(app::application().ownerWindow());
    aberta->show();
    QApplication::setActiveWindow(aberta.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(aberta.get()));
    int ultimaFechada = 0;
    QObject::connect(qApp, &QGuiApplication::lastWindowClosed, aberta.get(),
                     [&] { ++ultimaFechada; });
    item();
    aberta->dbeAlmoxarifado->setText(QStringLiteral("1"));
    aberta->cxDataInicial->setText(QStringLiteral("01/03/2026"));
    aberta->cxDataFinal->setText(QStringLiteral("31/03/2026"));

    QString pai;
    hooks.onModal = [&](QWidget& w) {
        auto* dialogo = qobject_cast<QPrintDialog*>(&w);
        ASSERT_NE(dialogo, nullptr) << w.metaObject()->className();
        pai = w.parentWidget() ? w.parentWidget()->objectName() : QString();
        dialogo->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialogo->printer()->setOutputFileName(pasta.filePath("impresso.pdf"));
        dialogo->done(QDialog::Accepted);
    };
    clica(aberta->B_Imprime);
    EXPECT_EQ(pai, "F_RDemonstrativoResultadoVendaNovo");
    EXPECT_TRUE(lido(pasta.filePath("impresso.pdf")).contains("Produto Dez"));

    hooks.onModal = salvaComo(pasta.filePath("exportado.csv"));
    clica(aberta->B_Exportar);
    EXPECT_TRUE(QFile::exists(pasta.filePath("exportado.csv")));

    hooks.onModal = [](QWidget& w) { w.close(); };
    clica(aberta->B_Visualiza);

    EXPECT_TRUE(aberta->isVisible());
    EXPECT_EQ(ultimaFechada, 0);
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
}

// --- the host's events inside the window's loops -----------------------------------

// What the host's timer does when it fires: LibExit, then DBSync, each either
// refused (the error's text) or done ("feito").
struct TimerDoHost {
    QObject dono; // the host's, not the library's
    PGconn* conexao = nullptr;
    QStringList respostas;

    void dispara() {
        for (const auto& [nome, chamada] :
             std::initializer_list<std::pair<const char*, std::function<void()>>>{
                 {"LibExit", [] { FinalizaBiblioteca(); }},
                 {"DBSync", [this] { SincronizaBiblioteca(conexao); }}}) {
            try {
                chamada();
                respostas << QStringLiteral("%1 feito").arg(QString::fromLatin1(nome));
            } catch (const std::exception& e) {
                respostas << QString::fromUtf8(e.what());
            }
        }
    }
    // Fires from the event loop that is running now (a dialog's), and waits
    // for it there.
    void disparaNoLaco() {
        const qsizetype antes = respostas.size();
        QTimer::singleShot(0, &dono, [this] { dispara(); });
        // a timer that never fired shows as a missing answer in the test's checks
        (void)QTest::qWaitFor([&] { return respostas.size() > antes; }, 5000);
    }
};

void fecha(QWidget& w) {
    if (auto* d = qobject_cast<QDialog*>(&w))
        d->reject();
    else
        w.close();
}

// The host's timer fires inside each of the library's loops: the preview, the
// print and export dialogs, a lookup, a message box, the modal window itself,
// and between the pages of a print. LibExit and DBSync are refused every time
// (the window, the shared dialogs and the data module stay), and the window
// works on.
TEST_F(JanelaTest, TheHostsTimerCannotUnloadOrRebindUnderAnyLoopOfTheLibrary) {
    QTemporaryDir pasta;
    TimerDoHost host;
    host.conexao = tdb->handle();
    const auto responde = [&](QWidget& w) {
        host.disparaNoLaco();
        fecha(w);
    };
    // a button whose loop the host's timer fires in, answered as it opens
    const auto abreCom = [&](QWidget* botao) -> std::function<void()> {
        return [&, botao] {
            hooks.onModal = responde;
            clica(botao);
        };
    };
    struct Estado {
        const char* nome;
        std::function<void()> aciona;
    };
    const std::vector<Estado> estados{
        {"preview", abreCom(janela->B_Visualiza)},
        {"print dialog", abreCom(janela->B_Imprime)},
        {"export dialog", abreCom(janela->B_Exportar)},
        {"lookup dialog", abreCom(janela->B_Agente)},
        {"message box",
         [&] {
             janela->dbeAlmoxarifado->setText("99");
             hooks.answer = [&](const app::MessageRequest&) {
                 host.disparaNoLaco();
                 return QMessageBox::Ok;
             };
             clica(janela->B_Visualiza);
         }},
        {"modal report window",
         [&] {
             hooks.onModal = responde;
             AbreRelatorio(true);
         }},
        {"generation",
         [&] {
             imprimeEmPdf(pasta.filePath("impresso.pdf"),
                          [&] { QTimer::singleShot(0, &host.dono, [&] { host.dispara(); }); });
             clica(janela->B_Imprime);
         }},
    };
    for (const Estado& e : estados) {
        SCOPED_TRACE(e.nome);
        painelValido();
        host.respostas.clear();
        hooks.answer = {};
        e.aciona();
        ASSERT_EQ(host.respostas.size(), 2) << host.respostas.join(" | ").toStdString();
        EXPECT_TRUE(host.respostas[0].startsWith("LibExit recusado"))
            << host.respostas[0].toStdString();
        EXPECT_TRUE(host.respostas[1].startsWith("DBSync recusado"))
            << host.respostas[1].toStdString();
        EXPECT_EQ(DataModule_Library, modulo.get());
        EXPECT_NE(F_PesquisaGlobal5, nullptr);
        EXPECT_FALSE(janela->isRunning());
    }
    EXPECT_TRUE(QFile::exists(pasta.filePath("impresso.pdf")));
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
}

// The host ends its transaction (a rollback, or a commit and a new one in the
// same handler) while the print or export dialog is open, or between the
// pages: the run stops with a message, writes nothing and leaves no cursor.
// The dialogs come before the query: none of its cursors is open under them.
TEST_F(JanelaTest, TheHostsTransactionEndedUnderADialogOrBetweenPagesStopsTheRun) {
    QTemporaryDir pasta;
    const QString impresso = pasta.filePath("impresso.pdf");
    QString fim;
    int cursoresNoDialogo = -1;
    const auto encerra = [&] {
        cursoresNoDialogo = cursoresAbertos();
        exec(fim);
    };
    struct Caso {
        const char* onde;
        std::function<void()> aciona;
    };
    const std::vector<Caso> casos{
        {"print dialog",
         [&] {
             hooks.onModal = [&](QWidget& w) {
                 encerra();
                 auto& dialogo = static_cast<QPrintDialog&>(w);
                 dialogo.printer()->setOutputFormat(QPrinter::PdfFormat);
                 dialogo.printer()->setOutputFileName(impresso);
                 dialogo.done(QDialog::Accepted);
             };
             clica(janela->B_Imprime);
         }},
        {"export dialog",
         [&] {
             hooks.onModal = [&](QWidget& w) {
                 encerra();
                 salvaComo(pasta.filePath("exportado.xlsx"))(w);
             };
             clica(janela->B_Exportar);
         }},
        {"between pages",
         [&] {
             imprimeEmPdf(impresso,
                          [&] { QTimer::singleShot(0, janela.get(), [&] { exec(fim); }); });
             clica(janela->B_Imprime);
             janela->defineFabricaLayout(&report::CriaLayout);
         }},
    };
    for (const char* comando : {"rollback; begin", "commit; begin"})
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.onde) + ": " + comando);
            fim = QString::fromLatin1(comando);
            painelValido();
            reportados.mensagens.clear();
            cursoresNoDialogo = -1;
            c.aciona();
            ASSERT_EQ(reportados.mensagens.size(), 1)
                << reportados.mensagens.join('|').toStdString();
            EXPECT_TRUE(reportados.mensagens[0].startsWith(
                "A transação do sistema foi encerrada enquanto o relatório era gerado"))
                << reportados.mensagens[0].toStdString();
            if (cursoresNoDialogo >= 0) {
                EXPECT_EQ(cursoresNoDialogo, 0);
            }
            EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            EXPECT_EQ(cursoresAbertos(), 0);
            EXPECT_FALSE(janela->isRunning());
        }
}

// Another session holds a lock the report's query needs: the window shows the
// wait in words, its "Cancelar" cancels the statement on the server, the click
// ends without an error and the next run works once the lock is gone.
TEST_F(JanelaTest, AQueryWaitingForALockShowsItAndCancels) {
    db::ConnPtr outro = tdb->connect();
    const db::ResultPtr bloqueio(PQexec(outro.get(), "begin; set local lock_timeout = '5s'; "
                                                     "lock table orbex_mat.hist_custo_medio in "
                                                     "access exclusive mode"));
    ASSERT_EQ(PQresultStatus(bloqueio.get()), PGRES_COMMAND_OK);
    QString texto;
    QElapsedTimer relogio;
    relogio.start();
    // Presses "Cancelar" once the wait is shown as a lock's; after 20 s, as a
    // failure, whatever it shows.
    std::function<void()> olha = [&] {
        auto* espera = janela->findChild<QProgressDialog*>(QStringLiteral("dlgEspera"));
        if (espera && espera->isVisible() &&
            (espera->labelText() == forms::StatementWait::waitingForLock() ||
             relogio.elapsed() > 20000)) {
            texto = espera->labelText();
            QTest::mouseClick(espera->findChild<QPushButton*>(), Qt::LeftButton);
            return;
        }
        QTimer::singleShot(20, janela.get(), olha);
    };
    QTimer::singleShot(0, janela.get(), olha);
    painelValido();
    item();
    int previews = 0;
    hooks.onModal = [&](QWidget& w) {
        ++previews;
        w.close();
    };
    clica(janela->B_Visualiza);
    EXPECT_EQ(texto, forms::StatementWait::waitingForLock());
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
    EXPECT_FALSE(janela->isRunning());

    db::ResultPtr(PQexec(outro.get(), "rollback"));
    clica(janela->B_Visualiza);
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
}

// --- the run on a read replica ---------------------------------------------------

// A TCP port that takes connections (the kernel completes them) and never says
// a word: a replica that hangs.
class PortaMuda {
public:
    PortaMuda() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof a;
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(listen(fd_, 16), 0);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &tamanho);
        porta_ = ntohs(a.sin_port);
    }
    ~PortaMuda() { close(fd_); }
    PortaMuda(const PortaMuda&) = delete;
    PortaMuda& operator=(const PortaMuda&) = delete;
    QString conninfo() const { return QStringLiteral("host=127.0.0.1 port=%1").arg(porta_); }

private:
    int fd_;
    int porta_ = 0;
};

QString replicaDeTeste() {
    return qEnvironmentVariable("DEMONSTRATIVO_TEST_REPLICA");
}

// What a preview run with a replica set showed.
struct RunNaReplica {
    QString espera;                // the wait window's words, as shown
    int disparosNaEspera = 0;      // the host's timer, while the wait window showed
    std::optional<QString> origem; // the preview's status; none: no preview
};

// A test's replica setting, for as long as it lives.
class ReplicaDefinida {
public:
    explicit ReplicaDefinida(const QString& conninfo) {
        QFile f(pasta_.filePath("replica.conf"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("# the test's replica\n" + conninfo.toUtf8() + "\n");
        qputenv("DEMONSTRATIVO_REPLICA_FILE", f.fileName().toUtf8());
    }
    ~ReplicaDefinida() { qunsetenv("DEMONSTRATIVO_REPLICA_FILE"); }

private:
    QTemporaryDir pasta_;
};

class JanelaReplica : public JanelaTest {
protected:
    // "Visualiza" with `conninfo` as the installation's replica, the host's
    // timer running; with `cancela`, "Cancelar" is pressed once the timer has
    // fired three times under the wait window.
    RunNaReplica visualiza(const QString& conninfo, bool cancela) {
        const ReplicaDefinida definida(conninfo);
        RunNaReplica r;
        QTimer host;
        host.setInterval(20);
        QObject::connect(&host, &QTimer::timeout, [&] {
            auto* espera = janela->findChild<QProgressDialog*>(QStringLiteral("dlgAguardaReplica"));
            if (!espera || !espera->isVisible())
                return;
            r.espera = espera->labelText();
            if (++r.disparosNaEspera == 3 && cancela)
                QTest::mouseClick(espera->findChild<QPushButton*>(), Qt::LeftButton);
        });
        host.start();
        hooks.onModal = [&](QWidget& w) {
            auto& preview = static_cast<TF_Preview&>(w);
            r.origem = preview.findChild<QLabel*>(QStringLiteral("L_Origem"))->text();
            preview.close();
        };
        painelValido();
        clica(janela->B_Visualiza);
        EXPECT_TRUE(reportados.mensagens.isEmpty()) << reportados.mensagens.join('|').toStdString();
        EXPECT_FALSE(janela->isRunning());
        return r;
    }
};

// A replica that takes the connection and never answers: the wait window
// shows while it connects, the host's timer goes on firing; its bound gone,
// the run reads on the primary and the preview says so; "Cancelar" ends the
// click without a word.
TEST_F(JanelaReplica, AReplicaThatNeverAnswersWaitsWithTheWindowThenThePrimaryServes) {
    const PortaMuda muda;
    item();
    QElapsedTimer relogio;
    relogio.start();
    const RunNaReplica r = visualiza(muda.conninfo(), false);
    EXPECT_EQ(r.espera, QStringLiteral("Aguardando a réplica…"));
    EXPECT_GE(r.disparosNaEspera, 50); // the 5 s wait, 20 ms apart, on a busy machine
    ASSERT_TRUE(r.origem);
    EXPECT_TRUE(r.origem->startsWith("Lido no servidor principal: a réplica não respondeu"))
        << r.origem->toStdString();
    EXPECT_LT(relogio.elapsed(), 30000);

    const RunNaReplica cancelada = visualiza(muda.conninfo(), true);
    EXPECT_EQ(cancelada.disparosNaEspera, 3);
    EXPECT_FALSE(cancelada.origem);
}

// The checkout's standby with its replay paused and an item just saved on the
// primary: the run waits with the window, its bound gone reads on the primary
// and says why; "Cancelar" ends the click; replaying again, the standby serves
// and the preview says so.
TEST_F(JanelaReplica, AStandbyBehindShowsTheWaitAndThePreviewSaysWhichServerAnswered) {
    if (replicaDeTeste().isEmpty())
        GTEST_SKIP() << "the checkout's standby is not running (scripts/pg standby start)";
    const db::ConnPtr standby(
        PQconnectdb((replicaDeTeste() + QStringLiteral(" dbname=postgres")).toUtf8().constData()));
    ASSERT_EQ(PQstatus(standby.get()), CONNECTION_OK) << PQerrorMessage(standby.get());
    const auto consulta = [&](const QByteArray& sql) {
        const db::ResultPtr r(PQexec(standby.get(), sql.constData()));
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    };
    // Until the standby has what the primary wrote, this test's database included.
    const auto alcanca = [&] {
        db::Query q(Data_Base());
        q.setSql(QStringLiteral("select pg_current_wal_insert_lsn()::text"));
        q.open();
        const QByteArray sql =
            "select pg_last_wal_replay_lsn() >= '" + q.field(0).asString().toLatin1() + "'::pg_lsn";
        for (int i = 0; i < 1200 && consulta(sql) != QLatin1String("t"); ++i)
            QThread::msleep(50);
    };
    alcanca();
    consulta("select pg_wal_replay_pause()::text");
    auto retoma = qScopeGuard([&] { consulta("select pg_wal_replay_resume()::text"); });
    item();

    const RunNaReplica atrasada = visualiza(replicaDeTeste(), false);
    EXPECT_EQ(atrasada.espera, QStringLiteral("Aguardando a réplica…"));
    EXPECT_GE(atrasada.disparosNaEspera, 50);
    ASSERT_TRUE(atrasada.origem);
    EXPECT_EQ(*atrasada.origem,
              "Lido no servidor principal: a réplica não alcançou o servidor principal em 5 s.");

    const RunNaReplica cancelada = visualiza(replicaDeTeste(), true);
    EXPECT_EQ(cancelada.disparosNaEspera, 3);
    EXPECT_FALSE(cancelada.origem);

    retoma.dismiss();
    consulta("select pg_wal_replay_resume()::text");
    alcanca();
    const RunNaReplica servida = visualiza(replicaDeTeste(), false);
    ASSERT_TRUE(servida.origem);
    EXPECT_TRUE(servida.origem->startsWith("Lido na réplica ")) << servida.origem->toStdString();
}

} // namespace
