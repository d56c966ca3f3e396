/*
 * The sales result statement window: a panel of filter fields with lookup buttons, read into
 * report::Filtros to start a report::Run for preview, print, export or e-mail. The table campos_
 * pairs each field with its exit handler and its lookup handler, and LigaEventos, FormKeyPress
 * (F3), campoDoBotao and PesquisaSimples all walk it. Exit handlers write the caption beside their
 * field, and the warehouse's can refuse the exit and abort. Every toolbar action runs inside
 * comEspera and goes through IniciaExecucao, which checks the filters, chooses a read server and
 * turns each rejection into a message followed by app::Abort.
 */
#include "r_demonstrativo_resultado_venda_novo.h"

#include "abort.h"
#include "configuracao.h"
#include "datamodule_library.h"
#include "date_edit.h"
#include "dialogo_exportacao.h"
#include "envia_email.h"
#include "envio_relatorio.h"
#include "execucao.h"
#include "exit_watcher.h"
#include "exportacao.h"
#include "focus.h"
#include "funcoes_banco.h"
#include "generation_progress.h"
#include "glyphs.h"
#include "message_box.h"
#include "modal.h"
#include "numedit.h"
#include "pesquisas.h"
#include "preview/preview.h"
#include "radio_group.h"
#include "replica_wait.h"
#include "report/printer_device.h"
#include "report/report.h"
#include "run.h"
#include "safe_call.h"
#include "shared_dialogs.h"
#include "statement_wait.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTemporaryDir>
#include <QValidator>
#include <cmath>
#include <utility>

using report::FiltroRejeitado;

// A QPointer, so it reads null once the window is deleted, whoever deletes it.
QPointer<TF_RDemonstrativoResultadoVendaNovo> F_RDemonstrativoResultadoVendaNovo;

// The caller owns the window; the global only points at it.
std::unique_ptr<TF_RDemonstrativoResultadoVendaNovo> CriaJanelaRelatorio(QWidget* owner) {
    auto janela = std::make_unique<TF_RDemonstrativoResultadoVendaNovo>(owner);
    F_RDemonstrativoResultadoVendaNovo = janela.get();
    return janela;
}

namespace {

const QString kTodos = QStringLiteral("<Todos>");
const QString kTodas = QStringLiteral("<Todas>");
const QString kAtencao = QStringLiteral("Atenção");

// A click that would move the focus, when the control being left refuses to be
// left (its exit handler took the focus back), is cancelled: the control clicked
// receives neither the press nor its release, so a radio item or a check box
// does not change either.
class CliqueRecusado : public QObject {
public:
    // Only the children that exist now are watched, so the constructor creates this after
    // MontaPainel.
    explicit CliqueRecusado(QWidget* janela) : QObject(janela) {
        for (QWidget* w : janela->findChildren<QWidget*>())
            w->installEventFilter(this);
    }

protected:
    // A spontaneous press whose focus target still lacks the focus means the field being left took
    // the focus back. The press is eaten and the following release is marked to be eaten too.
    // Synthetic presses always pass.
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // the application gives a spontaneous press's focus before the filters run
            if (QWidget* alvo = alvoDoClique(static_cast<QWidget*>(o));
                e->spontaneous() && alvo && !alvo->hasFocus()) {
                engoleSoltura_ = true;
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            // Returns the flag and clears it in one step, so only the release that follows an
            // eaten press is dropped.
            return std::exchange(engoleSoltura_, false);
        default:
            return false;
        }
    }

private:
    // The control a click gives the focus to, as the application chooses it.
    static QWidget* alvoDoClique(QWidget* w) {
        // Walks up from the widget pressed to its window and returns the first enabled ancestor
        // that takes click focus. With no such ancestor the result is nullptr, and the press is
        // never eaten.
        for (; w && !w->isWindow(); w = w->parentWidget())
            if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus)
                return w;
        return nullptr;
    }

    bool engoleSoltura_ = false;
};

// edtUF takes upper case only, typed or pasted.
class UpperCase : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and never refuses it, e.g. "sp" becomes "SP", whether typed or
    // pasted.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// A code field's value as a whole number; a pasted number too large for any
// code saturates, and so matches nothing.
qint64 codigo(const TNumEdit* campo) {
    const double v = campo->value();
    // NaN or infinity reads as 0, the value every exit handler shows as "all".
    if (!std::isfinite(v))
        return 0;
    // The clamp keeps the cast inside qint64 and the double exact: 1e20 becomes 9000000000000000.
    // trunc then drops any fraction, so 12.7 gives 12 and -12.7 gives -12.
    return qint64(std::trunc(std::clamp(v, -9.0e15, 9.0e15)));
}

// The memo's lines as its text holds them: a final line break adds no line.
QStringList linhasMemo(const QPlainTextEdit* memo) {
    // "a\nb\n" splits into a, b and an empty piece, and the empty piece is dropped. An empty text
    // gives one empty piece, dropped too, so an empty memo has no lines. Only one trailing piece
    // goes: "a\n\n" keeps an empty second line.
    QStringList linhas = memo->toPlainText().split(QLatin1Char('\n'));
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Rebuilds the text so a trailing line break adds no blank line: "x\n" plus "y" gives "x\ny".
void acrescentaLinha(QPlainTextEdit* memo, const QString& valor) {
    QStringList linhas = linhasMemo(memo);
    linhas << valor;
    memo->setPlainText(linhas.join(QLatin1Char('\n')));
}

QString textoConsulta(const QVariant& v) {
    // A null result becomes an empty caption.
    return v.isNull() ? QString() : v.toString();
}

// The bold navy caption beside each field, showing kTodos or kTodas or the name looked up.
QLabel* legenda(QWidget* pai, const char* nome, const QString& texto) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QLatin1String(nome));
    QFont negrito = l->font();
    negrito.setBold(true);
    l->setFont(negrito);
    QPalette azul = l->palette();
    azul.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(azul);
    return l;
}

TNumEdit* campoCodigo(QWidget* pai, const char* nome) {
    auto* e = new TNumEdit(pai);
    e->setObjectName(QLatin1String(nome));
    // Whole numbers with thousands separators, starting empty.
    e->setDecimals(0);
    e->setShowSeparator(true);
    e->setAlignment(Qt::AlignRight);
    e->clear();
    return e;
}

QPlainTextEdit* memo(QWidget* pai, const char* nome) {
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(QLatin1String(nome));
    // Tab leaves the memo instead of typing a tab, and without wrapping each visible line is one
    // value.
    m->setTabChangesFocus(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    return m;
}

QToolButton* botaoPesquisa(QWidget* pai, const char* nome) {
    auto* b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoRaise(true);
    // NoFocus, so a click on the button leaves the focus where it is, and the field's exit does
    // not run merely because its own button was clicked.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIcon(forms::glyph(QStringLiteral("B_Localiza")));
    return b;
}

} // namespace

// One code field of the panel: its lookup button, its caption and its handlers.
struct TF_RDemonstrativoResultadoVendaNovo::Campo {
    QWidget* controle;
    QToolButton* botao;
    // Member pointers, called as (this->*aoSair)() so one table serves every field.
    void (TF_RDemonstrativoResultadoVendaNovo::*aoSair)();
    void (TF_RDemonstrativoResultadoVendaNovo::*aoClicar)();
};

// The layout factory defaults to report::CriaLayout. MontaPainel must fill campos_ before
// LigaEventos walks it.
TF_RDemonstrativoResultadoVendaNovo::TF_RDemonstrativoResultadoVendaNovo(QWidget* owner)
    : TF_Print_Form5(owner), fabricaLayout_(&report::CriaLayout) {
    setObjectName(QStringLiteral("F_RDemonstrativoResultadoVendaNovo"));
    setWindowTitle(QStringLiteral("Demonstrativo de Resultado de Vendas"));
    setClientSize(685, 720);
    MontaPainel();
    LigaEventos();
    B_Exportar->setVisible(true);
    // Envia appears only when the configuration names a mail server.
    B_Envia->setVisible(!report::LeConfiguracao().servidorEmail.isEmpty());
    new CliqueRecusado(this);
}

TF_RDemonstrativoResultadoVendaNovo::~TF_RDemonstrativoResultadoVendaNovo() {
    // Cleared only if the global still names this window, so a newer window stays linked.
    if (F_RDemonstrativoResultadoVendaNovo == this)
        F_RDemonstrativoResultadoVendaNovo = nullptr;
}

void TF_RDemonstrativoResultadoVendaNovo::defineFabricaLayout(FabricaLayout fabrica) {
    // An empty function makes both run factories return nullptr instead of a layout.
    fabricaLayout_ = std::move(fabrica);
}

// --- panel -----------------------------------------------------------------------

void TF_RDemonstrativoResultadoVendaNovo::MontaPainel() {
    QWidget* p = body();
    // The button column is at 136 + 120 + 2 = 258 and the captions at 284, 26 pixels to the right.
    constexpr int xRotulo = 8, xCampo = 136, largura = 120, alturaMemo = 52, altura = 21;
    constexpr int xBotao = xCampo + largura + 2, xLegenda = xBotao + 26;

    const auto rotulo = [p](const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, p);
        // Three pixels lower than the field, so the label's text lines up with the field's text.
        l->move(x, y + 3);
        l->adjustSize();
        return l;
    };
    // A row: label, the field, its lookup button and its caption.
    const auto linha = [&](const QString& texto, QWidget* campo, QToolButton* botao,
                           QLabel* legendaCampo, int y, int alturaCampo, int larguraCampo) {
        rotulo(texto, xRotulo, y);
        campo->setGeometry(xCampo, y, larguraCampo, alturaCampo);
        botao->setGeometry(xBotao, y, 22, altura);
        // The caption fills the row up to 8 pixels from the edge: 685 - 284 - 8 = 393 wide.
        legendaCampo->setGeometry(xLegenda, y + 3, 685 - xLegenda - 8, 15);
    };

    dbeEmpresa = memo(p, "dbeEmpresa");
    dbeEmpresa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    B_Empresa = botaoPesquisa(p, "B_Empresa");
    lblEmpresa = legenda(p, "lblEmpresa", kTodos);
    linha(QStringLiteral("Empresa"), dbeEmpresa, B_Empresa, lblEmpresa, 8, alturaMemo, largura);

    dbeAgente = campoCodigo(p, "dbeAgente");
    B_Agente = botaoPesquisa(p, "B_Agente");
    lblAgente = legenda(p, "lblAgente", kTodos);
    linha(QStringLiteral("Agente"), dbeAgente, B_Agente, lblAgente, 66, altura, largura);

    dbeCliente = campoCodigo(p, "dbeCliente");
    B_Cliente = botaoPesquisa(p, "B_Cliente");
    lblCliente = legenda(p, "lblCliente", kTodos);
    linha(QStringLiteral("Cliente"), dbeCliente, B_Cliente, lblCliente, 91, altura, largura);

    dbePedido = campoCodigo(p, "dbePedido");
    B_Pedido = botaoPesquisa(p, "B_Pedido");
    Label13 = legenda(p, "Label13", kTodos);
    linha(QStringLiteral("Pedido"), dbePedido, B_Pedido, Label13, 116, altura, largura);

    mmLinha = memo(p, "mmLinha");
    B_Linha = botaoPesquisa(p, "B_Linha");
    lblLinha = legenda(p, "lblLinha", kTodas);
    linha(QStringLiteral("Linha Produto"), mmLinha, B_Linha, lblLinha, 141, alturaMemo, largura);

    dbeProduto = campoCodigo(p, "dbeProduto");
    B_Produto = botaoPesquisa(p, "B_Produto");
    lblProduto = legenda(p, "lblProduto", kTodos);
    linha(QStringLiteral("Produto"), dbeProduto, B_Produto, lblProduto, 199, altura, largura);

    dbeAlmoxarifado = campoCodigo(p, "dbeAlmoxarifado");
    B_Almoxarifado = botaoPesquisa(p, "B_Almoxarifado");
    lblAlmoxarifado = legenda(p, "lblAlmoxarifado", kTodos);
    linha(QStringLiteral("Almoxarifado Custo"), dbeAlmoxarifado, B_Almoxarifado, lblAlmoxarifado,
          224, altura, largura);

    edtCFOP = campoCodigo(p, "edtCFOP");
    btnCfop = botaoPesquisa(p, "btnCfop");
    lblDescCfop = legenda(p, "lblDescCfop", kTodos);
    linha(QStringLiteral("CFOP"), edtCFOP, btnCfop, lblDescCfop, 249, altura, largura);

    edtUF = new QLineEdit(p);
    edtUF->setObjectName(QStringLiteral("edtUF"));
    edtUF->setValidator(new UpperCase(edtUF));
    btnUF = botaoPesquisa(p, "btnUF");
    txtUF = legenda(p, "txtUF", kTodos);
    linha(QStringLiteral("UF"), edtUF, btnUF, txtUF, 274, altura, largura);

    mmCatSaida = memo(p, "mmCatSaida");
    btnCatSaida = botaoPesquisa(p, "btnCatSaida");
    lblCatSaida = legenda(p, "lblCatSaida", kTodos);
    linha(QStringLiteral("Categoria de Saída"), mmCatSaida, btnCatSaida, lblCatSaida, 299,
          alturaMemo, largura);

    mmCatEntrada = memo(p, "mmCatEntrada");
    btnCatEntrada = botaoPesquisa(p, "btnCatEntrada");
    lblCatEntrada = legenda(p, "lblCatEntrada", kTodos);
    linha(QStringLiteral("Categoria de Entrada"), mmCatEntrada, btnCatEntrada, lblCatEntrada, 357,
          alturaMemo, largura);

    cxDataInicial = new report::DateEdit(QStringLiteral("cxDataInicial"), p);
    rotulo(QStringLiteral("Data Inicial"), xRotulo, 415);
    cxDataInicial->setGeometry(xCampo, 415, largura, altura);
    cxDataFinal = new report::DateEdit(QStringLiteral("cxDataFinal"), p);
    rotulo(QStringLiteral("Data Final"), 284, 415);
    cxDataFinal->setGeometry(352, 415, largura, altura);
    for (report::DateEdit* d : {cxDataInicial, cxDataFinal})
        d->today = [] { return DataHoraServidor().date(); };

    cbAgruparDataFaturramento = new QCheckBox(QStringLiteral("Agrupar por Data Faturamento"), p);
    cbAgruparDataFaturramento->setObjectName(QStringLiteral("cbAgruparDataFaturramento"));
    cbAgruparDataFaturramento->setGeometry(xCampo, 444, 200, altura);
    CHK_RecuperaICMS = new QCheckBox(QStringLiteral("Recupera ICMS"), p);
    CHK_RecuperaICMS->setObjectName(QStringLiteral("CHK_RecuperaICMS"));
    CHK_RecuperaICMS->setGeometry(352, 444, 150, altura);

    // The groups span the panel less both margins: 685 - 16 = 669.
    constexpr int larguraGrupo = 685 - 2 * xRotulo;
    rdgOpcaoValor =
        new report::RadioGroup(QStringLiteral("rdgOpcaoValor"), QStringLiteral("Opção Valor"),
                               {QStringLiteral("Gerencial"), QStringLiteral("Comercial")}, 2, p);
    rdgOpcaoValor->setGeometry(xRotulo, 470, larguraGrupo, 44);

    Categoria = new QGroupBox(QStringLiteral("Categoria"), p);
    Categoria->setObjectName(QStringLiteral("Categoria"));
    Categoria->setGeometry(xRotulo, 518, larguraGrupo, 50);
    rdjVendas =
        new report::RadioGroup(QStringLiteral("rdjVendas"), QString(),
                               {QStringLiteral("Somente Vendas"), QStringLiteral("Transferências"),
                                QStringLiteral("Vendas e Transferências")},
                               3, Categoria);
    rdjVendas->setFlat(true);
    rdjVendas->setGeometry(2, 16, larguraGrupo - 4, 30);

    rdgTipoRel = new report::RadioGroup(QStringLiteral("rdgTipoRel"), QStringLiteral("Opção"),
                                        {QStringLiteral("Analítico"), QStringLiteral("Sintético"),
                                         QStringLiteral("Sintético por Cliente")},
                                        3, p);
    rdgTipoRel->setGeometry(xRotulo, 572, larguraGrupo, 44);

    rdgFormatoQuebra =
        new report::RadioGroup(QStringLiteral("rdgFormatoQuebra"), QStringLiteral("Formato Quebra"),
                               {QStringLiteral("Clientes"), QStringLiteral("UF"),
                                QStringLiteral("CFOP"), QStringLiteral("Agente Venda")},
                               4, p);
    rdgFormatoQuebra->setGeometry(xRotulo, 620, larguraGrupo, 44);

    for (report::RadioGroup* g : {rdgOpcaoValor, rdjVendas, rdgTipoRel, rdgFormatoQuebra})
        g->setItemIndex(0);

    // Tab order: the panel's order (position 6 belongs to no visible control).
    const QList<QWidget*> ordem{dbeEmpresa,
                                dbeAgente,
                                dbeCliente,
                                dbePedido,
                                mmLinha,
                                dbeProduto,
                                dbeAlmoxarifado,
                                edtCFOP,
                                edtUF,
                                mmCatSaida,
                                mmCatEntrada,
                                cxDataInicial->lineEdit(),
                                cxDataFinal->lineEdit(),
                                cbAgruparDataFaturramento,
                                rdgOpcaoValor->item(0),
                                rdgOpcaoValor->item(1),
                                rdjVendas->item(0),
                                rdjVendas->item(1),
                                rdjVendas->item(2),
                                rdgTipoRel->item(0),
                                rdgTipoRel->item(1),
                                rdgTipoRel->item(2),
                                rdgFormatoQuebra->item(0),
                                rdgFormatoQuebra->item(1),
                                rdgFormatoQuebra->item(2),
                                rdgFormatoQuebra->item(3),
                                CHK_RecuperaICMS};
    // Chains setTabOrder pairwise, each control pointing to the next.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    using J = TF_RDemonstrativoResultadoVendaNovo;
    // Each button appears once, so campoDoBotao finds exactly one field per button. F3 and the
    // exit wiring cover only the controls listed here.
    campos_ = {
        {dbeEmpresa, B_Empresa, &J::dbeEmpresaExit, &J::B_EmpresaClick},
        {dbeAgente, B_Agente, &J::NumEdit3Exit, &J::B_AgenteClick},
        {dbeCliente, B_Cliente, &J::NumEdit4Exit, &J::B_ClienteClick},
        {dbePedido, B_Pedido, &J::dbePedidoExit, &J::B_PedidoClick},
        {mmLinha, B_Linha, &J::mmLinhaExit, &J::B_LinhaClick},
        {dbeProduto, B_Produto, &J::NumEdit8Exit, &J::B_ProdutoClick},
        {dbeAlmoxarifado, B_Almoxarifado, &J::dbeAlmoxarifadoExit, &J::B_AlmoxarifadoClick},
        {edtCFOP, btnCfop, &J::edtCFOPExit, &J::btnCfopClick},
        {edtUF, btnUF, &J::edtUFExit, &J::btnUFClick},
        {mmCatSaida, btnCatSaida, &J::mmCatSaidaExit, &J::btnCatSaidaClick},
        {mmCatEntrada, btnCatEntrada, &J::mmCatEntradaExit, &J::btnCatEntradaClick},
    };
}

void TF_RDemonstrativoResultadoVendaNovo::LigaEventos() {
    for (const Campo& c : campos_) {
        // The member pointers are copied into the lambdas, so the handlers do not depend on the
        // loop's reference.
        const auto aoSair = c.aoSair;
        const auto aoClicar = c.aoClicar;
        // Number fields report leaving through their own exited signal; memos and edtUF get an
        // ExitWatcher, which runs only while the window is shown.
        if (auto* numero = qobject_cast<TNumEdit*>(c.controle))
            connect(numero, &TNumEdit::exited, this,
                    app::guarded([this, aoSair] { (this->*aoSair)(); }));
        else
            new report::ExitWatcher(c.controle, [this, aoSair] { (this->*aoSair)(); });
        connect(c.botao, &QToolButton::clicked, this,
                app::guarded([this, aoClicar] { (this->*aoClicar)(); }));
    }
    // Only the report type's group has a handler, to show or hide the break group and resize the
    // window.
    connect(rdgTipoRel, &report::RadioGroup::changed, this,
            app::guarded([this] { rdgTipoRelPropertiesChange(); }));
}

bool TF_RDemonstrativoResultadoVendaNovo::FormKeyPress(QKeyEvent* key) {
    // F3 with no modifier, on a listed field, opens that field's lookup just as its button does.
    // Any other key, or F3 elsewhere, goes to the base form.
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
        QWidget* foco = focusWidget();
        for (const Campo& c : campos_)
            if (c.controle == foco) {
                (this->*c.aoClicar)();
                return true;
            }
    }
    return TF_Print_Form5::FormKeyPress(key);
}

void TF_RDemonstrativoResultadoVendaNovo::FormShow() {
    TF_Print_Form5::FormShow();
    // Starts with the current company and runs its exit so the caption matches. Both dates are set
    // to the server's today.
    dbeEmpresa->setPlainText(EmpresaAtual().toString());
    dbeEmpresaExit();
    cxDataInicial->setDate(DataHoraServidor().date());
    cxDataFinal->setDate(DataHoraServidor().date());
}

void TF_RDemonstrativoResultadoVendaNovo::rdgTipoRelPropertiesChange() {
    // The break options apply only to the analytic report.
    const bool analitico = rdgTipoRel->itemIndex() == 0;
    rdgFormatoQuebra->setVisible(analitico);
    // moldura is the frame's extra height, so the whole window ends 740 or 690 tall. With a
    // 30-pixel frame the client area is 710 or 660.
    const int moldura = frameGeometry().height() - height();
    setClientSize(width(), (analitico ? 740 : 690) - moldura);
    update();
}

// --- lookups -----------------------------------------------------------------------

const TF_RDemonstrativoResultadoVendaNovo::Campo&
TF_RDemonstrativoResultadoVendaNovo::campoDoBotao(QToolButton* botao) const {
    // Throws if the button is not in campos_; every click handler passes a listed button.
    for (const Campo& c : campos_)
        if (c.botao == botao)
            return c;
    throw std::logic_error("lookup button without a field");
}

void TF_RDemonstrativoResultadoVendaNovo::PesquisaSimples(const Campo& campo,
                                                          const report::Pesquisa& pesquisa) {
    // Moves the focus to the field first, so the exit of the field being left runs, and can abort,
    // before the dialog opens.
    app::focusControl(campo.controle);
    if (!F_PesquisaGlobal5)
        throw std::logic_error("the lookup dialogs are not created");
    // A null value means nothing was chosen.
    const QVariant valor =
        F_PesquisaGlobal5->Open(pesquisa.sql, pesquisa.parametros, 1, pesquisa.colunaPesquisa,
                                pesquisa.operador, lookup::pgWordSearch, QString());
    activateWindow(); // back from the dialog, so the field can have the focus again
    if (valor.isNull()) {
        // When nothing is chosen, only UF reruns its exit, so its caption is refreshed even then.
        if (campo.botao == btnUF)
            edtUFExit();
        return;
    }
    // Memos gather choices, one per line, so several lookups add several values. Other controls
    // have their text replaced.
    if (auto* m = qobject_cast<QPlainTextEdit*>(campo.controle))
        acrescentaLinha(m, valor.toString());
    else
        static_cast<QLineEdit*>(campo.controle)->setText(valor.toString());
    // UF is the only field not focused again. Every field's exit then runs directly, so the
    // caption updates without waiting for the focus to leave.
    if (campo.botao != btnUF)
        app::focusControl(campo.controle);
    (this->*campo.aoSair)();
}

void TF_RDemonstrativoResultadoVendaNovo::B_EmpresaClick() {
    PesquisaSimples(campoDoBotao(B_Empresa), report::PesquisaEmpresa());
}

void TF_RDemonstrativoResultadoVendaNovo::B_AgenteClick() {
    PesquisaSimples(campoDoBotao(B_Agente), report::PesquisaAgente());
}

void TF_RDemonstrativoResultadoVendaNovo::B_ClienteClick() {
    PesquisaSimples(campoDoBotao(B_Cliente), report::PesquisaCliente());
}

void TF_RDemonstrativoResultadoVendaNovo::B_PedidoClick() {
    const Campo& campo = campoDoBotao(B_Pedido);
    app::focusControl(campo.controle); // the fields it reads are read after any exit
    // 0 in the agent or the client leaves that side open.
    PesquisaSimples(campo, report::PesquisaPedido(codigo(dbeAgente), codigo(dbeCliente)));
}

void TF_RDemonstrativoResultadoVendaNovo::B_LinhaClick() {
    PesquisaSimples(campoDoBotao(B_Linha), report::PesquisaLinha());
}

void TF_RDemonstrativoResultadoVendaNovo::B_ProdutoClick() {
    const Campo& campo = campoDoBotao(B_Produto);
    app::focusControl(campo.controle);
    // The product lookup follows the order typed and the product lines, one per line; blank lines
    // alone leave the lines open.
    PesquisaSimples(campo, report::PesquisaProduto(codigo(dbePedido), linhasMemo(mmLinha)));
}

void TF_RDemonstrativoResultadoVendaNovo::btnCfopClick() {
    PesquisaSimples(campoDoBotao(btnCfop), report::PesquisaCfop());
}

void TF_RDemonstrativoResultadoVendaNovo::btnUFClick() {
    PesquisaSimples(campoDoBotao(btnUF), report::PesquisaUF());
}

void TF_RDemonstrativoResultadoVendaNovo::btnCatSaidaClick() {
    PesquisaSimples(campoDoBotao(btnCatSaida), report::PesquisaCategoriaSaida());
}

void TF_RDemonstrativoResultadoVendaNovo::btnCatEntradaClick() {
    PesquisaSimples(campoDoBotao(btnCatEntrada), report::PesquisaCategoriaEntrada());
}

void TF_RDemonstrativoResultadoVendaNovo::B_AlmoxarifadoClick() {
    app::focusControl(dbeAlmoxarifado);
    if (!F_PesquisaGlobal5Report)
        throw std::logic_error("the lookup dialogs are not created");
    F_PesquisaGlobal5Report->parametrosPesquisa.Sql = report::SqlPesquisaAlmoxarifado();
    // The dialog can return several warehouses, but only the first one chosen fills the field. A
    // cancel or an empty choice changes nothing.
    const std::optional<QStringList> escolhidos = F_PesquisaGlobal5Report->Open();
    activateWindow();
    if (!escolhidos || escolhidos->isEmpty())
        return;
    dbeAlmoxarifado->setText(escolhidos->first());
    app::focusControl(dbeAlmoxarifado);
    dbeAlmoxarifadoExit();
}

// --- exits -------------------------------------------------------------------------

void TF_RDemonstrativoResultadoVendaNovo::dbeEmpresaExit() {
    // The companies are not named: the caption reads kTodos when the memo is empty and is blank
    // otherwise.
    lblEmpresa->setText(dbeEmpresa->toPlainText().isEmpty() ? kTodos : QString());
}

void TF_RDemonstrativoResultadoVendaNovo::NumEdit3Exit() {
    const qint64 c = codigo(dbeAgente);
    // 0 shows kTodos; any other code shows the name looked up, or an empty caption when the lookup
    // returns null.
    lblAgente->setText(
        c == 0 ? kTodos
               : textoConsulta(ConsultaValor(
                     QStringLiteral("orbex_fin.representante"), QStringLiteral("razao_social"),
                     QStringLiteral("codigo_representante"), QString(), c)));
}

void TF_RDemonstrativoResultadoVendaNovo::NumEdit4Exit() {
    const qint64 c = codigo(dbeCliente);
    lblCliente->setText(
        c == 0 ? kTodos
               : textoConsulta(ConsultaValor(QStringLiteral("orbex_fin.cliente"),
                                             QStringLiteral("nome_fantazia"),
                                             QStringLiteral("codigo_cliente"), QString(), c)));
}

void TF_RDemonstrativoResultadoVendaNovo::dbePedidoExit() {
    // A nonzero order shows a blank caption, not a name.
    Label13->setText(codigo(dbePedido) == 0 ? kTodos : QString());
}

void TF_RDemonstrativoResultadoVendaNovo::NumEdit8Exit() {
    const qint64 c = codigo(dbeProduto);
    lblProduto->setText(
        c == 0 ? kTodos
               : textoConsulta(ConsultaValor(QStringLiteral("orbex_ven.produto"),
                                             QStringLiteral("descricao"),
                                             QStringLiteral("codigo_produto"), QString(), c)));
}

void TF_RDemonstrativoResultadoVendaNovo::dbeAlmoxarifadoExit() {
    const qint64 c = codigo(dbeAlmoxarifado);
    // The warehouse is required. A 0 warns, takes the focus back to the field and aborts, which
    // ends the handler before the lookup below.
    if (c == 0) {
        app::messageBox(QStringLiteral("Informe o Almoxarifado de Custo!"), kAtencao,
                        app::DialogKind::Warning);
        app::takeFocusBack(dbeAlmoxarifado);
        app::Abort();
    }
    const QVariant nome =
        ConsultaValor(QStringLiteral("orbex_mat.almoxarifado"), QStringLiteral("nome"),
                      QStringLiteral("codigo_almoxarifado"), QString(), c);
    // When the code finds nothing, the caption keeps its previous text, unlike the other code
    // fields, which go blank.
    if (!nome.isNull())
        lblAlmoxarifado->setText(nome.toString());
}

void TF_RDemonstrativoResultadoVendaNovo::edtCFOPExit() {
    const qint64 c = codigo(edtCFOP);
    lblDescCfop->setText(
        c == 0 ? kTodos
               : textoConsulta(ConsultaValor(
                     QStringLiteral("ORBEX_MAT.NATUREZA_OPERACAO"), QStringLiteral("NOME"),
                     QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QString(), c)));
}

void TF_RDemonstrativoResultadoVendaNovo::edtUFExit() {
    const QString uf = edtUF->text();
    // The state is looked up by its text, already upper case from the validator; an empty field
    // shows kTodas.
    txtUF->setText(uf.isEmpty() ? kTodas
                                : textoConsulta(ConsultaValor(
                                      QStringLiteral("ORBEX_MAT.ESTADO"), QStringLiteral("NOME"),
                                      QStringLiteral("UF"), QString(), uf)));
}

void TF_RDemonstrativoResultadoVendaNovo::mmLinhaExit() {
    // Only this memo is trimmed, so a memo of blank lines still shows kTodas here.
    lblLinha->setText(mmLinha->toPlainText().trimmed().isEmpty() ? kTodas : QString());
}

void TF_RDemonstrativoResultadoVendaNovo::mmCatSaidaExit() {
    lblCatSaida->setText(mmCatSaida->toPlainText().isEmpty() ? kTodas : QString());
}

void TF_RDemonstrativoResultadoVendaNovo::mmCatEntradaExit() {
    lblCatEntrada->setText(mmCatEntrada->toPlainText().isEmpty() ? kTodas : QString());
}

// --- run ---------------------------------------------------------------------------

report::Filtros TF_RDemonstrativoResultadoVendaNovo::LeFiltros() const {
    // Reads each control as it stands, with no check. Checking belongs to VerificaMemos and to the
    // run.
    report::Filtros f;
    f.almoxarifado = codigo(dbeAlmoxarifado);
    f.agente = codigo(dbeAgente);
    f.cliente = codigo(dbeCliente);
    f.pedido = codigo(dbePedido);
    f.produto = codigo(dbeProduto);
    f.cfop = codigo(edtCFOP);
    f.uf = edtUF->text();
    f.empresas = linhasMemo(dbeEmpresa);
    f.categoriasSaida = linhasMemo(mmCatSaida);
    f.categoriasEntrada = linhasMemo(mmCatEntrada);
    f.linhas = linhasMemo(mmLinha);
    // The clamps map a group with no item (-1) to its first option, e.g. clamp(-1, 0, 2) is 0.
    f.tipoRel = report::TipoRelatorio(std::clamp(rdgTipoRel->itemIndex(), 0, 2));
    f.quebra = report::FormatoQuebra(std::clamp(rdgFormatoQuebra->itemIndex(), 0, 3));
    const int vendas = rdjVendas->itemIndex();
    // 0 and 1 map directly; 2, or -1 with no item, means sales and transfers.
    f.vendas = vendas == 0 || vendas == 1 ? report::CategoriaVenda(vendas)
                                          : report::CategoriaVenda::VendasETransferencias;
    f.opcaoValor = report::OpcaoValor(std::clamp(rdgOpcaoValor->itemIndex(), 0, 1));
    f.agruparFaturamento = cbAgruparDataFaturramento->isChecked();
    f.apurarIcms = CHK_RecuperaICMS->isChecked();
    return f;
}

void TF_RDemonstrativoResultadoVendaNovo::MostraRejeicao(const QString& mensagem,
                                                         FiltroRejeitado::Aviso aviso,
                                                         const QString& campo) {
    // The message's kind picks the box, then the control named by the rejection, found by object
    // name, gets the focus.
    switch (aviso) {
    case FiltroRejeitado::Aviso::Atencao:
        app::messageBox(mensagem, kAtencao, app::DialogKind::Warning);
        break;
    case FiltroRejeitado::Aviso::Informacao:
        app::messageDlg(mensagem, app::DialogKind::Information, QMessageBox::Ok);
        break;
    case FiltroRejeitado::Aviso::Erro:
        app::messageDlg(mensagem, app::DialogKind::Error, QMessageBox::Ok);
        break;
    }
    if (!campo.isEmpty())
        if (auto* alvo = findChild<QWidget*>(campo))
            alvo->setFocus(Qt::OtherFocusReason);
    // Abort always follows, so the click that asked for the run stops here.
    app::Abort();
}

void TF_RDemonstrativoResultadoVendaNovo::VerificaMemos(const report::Filtros& f) {
    try {
        // The library's checks, with their rejection turned into the window's own message.
        report::VerificaMemos(f);
    } catch (const FiltroRejeitado& r) {
        MostraRejeicao(r.mensagem(), r.aviso(), r.campo());
    }
}

std::unique_ptr<report::Run>
TF_RDemonstrativoResultadoVendaNovo::IniciaExecucao(const report::AntesDaConsulta& antes) {
    // The filters are read and checked before any server is chosen, so a rejected filter costs no
    // connection.
    const report::Filtros filtros = LeFiltros();
    VerificaMemos(filtros);
    // What the run read and wrote stays readable once its lists are written,
    // whatever ends the run after that.
    const auto fabrica = [this](report::TipoRelatorio tipo, const report::ContextoExecucao& c) {
        contexto_ = c;
        // With no factory set, the run gets nullptr for its layout.
        return fabricaLayout_ ? fabricaLayout_(tipo, c) : nullptr;
    };
    try {
        std::unique_ptr<report::ServidorLeitura> servidor;
        {
            // the wait lets the host's events through: the session counts as in
            // use, so none of them unloads the library or rebinds it meanwhile
            const db::Database::Use emUso(Data_Base());
            // The wait reports through its callback while a read server is chosen. Ending the
            // block closes the wait and the in-use mark before the run is built.
            report::ReplicaWait espera(this);
            servidor = report::EscolheServidor(Data_Base(), std::nullopt, espera.callback());
        }
        // The dates go as text; a text that is not a valid period comes back as InvalidPeriod.
        return std::make_unique<report::Run>(std::move(servidor), filtros, cxDataInicial->text(),
                                             cxDataFinal->text(), fabrica, antes);
    } catch (const report::EsperaCancelada&) {
        // A wait the user cancelled aborts without a message.
        app::Abort();
    } catch (const report::InvalidPeriod& r) {
        // a text that is not a day: the date editor's own error, else the run's
        for (report::DateEdit* d : {cxDataInicial, cxDataFinal})
            if (!d->ValidateEdit())
                app::Abort();
        MostraRejeicao(r.mensagem(), r.aviso(), r.campo());
    } catch (const FiltroRejeitado& r) {
        MostraRejeicao(r.mensagem(), r.aviso(), r.campo());
    } catch (const report::LayoutUnavailable& e) {
        // A layout that cannot be made is shown as a warning, with no field to focus.
        MostraRejeicao(QString::fromUtf8(e.what()), FiltroRejeitado::Aviso::Atencao, {});
    }
}

namespace {

// A run's statements wait with a window and "Cancelar" (the host's events
// going on); one the user cancelled ends the click without a word.
template <class F> void comEspera(QWidget* janela, F&& f) {
    // The wait window lives as long as f runs. Only db::Cancelled becomes a quiet Abort; any other
    // exception passes through.
    const forms::StatementWait espera(Data_Base(), janela);
    try {
        f();
    } catch (const db::Cancelled&) {
        app::Abort();
    }
}

} // namespace

void TF_RDemonstrativoResultadoVendaNovo::B_VisualizaClick(QObject* sender) {
    comEspera(this, [&] { GeraVisualizacao(sender); });
}

void TF_RDemonstrativoResultadoVendaNovo::GeraVisualizacao(QObject*) {
    // Preview needs no preparation before the query, so no callback is passed.
    const std::unique_ptr<report::Run> run = IniciaExecucao();
    run->relatorio().deviceType = rpt::DeviceType::Screen;
    const auto preview = std::make_unique<TF_Preview>(this); // released however it ends
    preview->setOrigem(run->contexto().origem.descricao());
    // The preview generates the pages itself through the run, with its own progress.
    preview->Execute(run->relatorio(),
                     [&run](const rpt::ProgressFn& progresso) { return run->generate(progresso); });
}

// The printer is chosen before the query opens (the user may cancel before
// paying for it), on the sales report: the returns-only one, when the period
// turns out to have no sales, prints on the same paper.
void TF_RDemonstrativoResultadoVendaNovo::B_ImprimeClick(QObject* sender) {
    comEspera(this, [&] { GeraImpressao(sender); });
}

void TF_RDemonstrativoResultadoVendaNovo::GeraImpressao(QObject*) {
    // Declared before the run, so the callback's reference stays valid until printing ends.
    QPrinter impressora(QPrinter::HighResolution);
    const std::unique_ptr<report::Run> run =
        IniciaExecucao([&](report::Layout& layout, const report::ContextoExecucao&) {
            // Both reports are prepared alike, but the printer is chosen on the sales report only.
            for (rpt::Report* r : {&layout.relatorioVendas(), &layout.relatorioDevolucoes()}) {
                r->allowPrintToFile = true;
                r->deviceType = rpt::DeviceType::Printer;
            }
            if (!rpt::choosePrinter(layout.relatorioVendas(), impressora, 0, this,
                                    [](QDialog& dialogo) { return app::execModal(dialogo); }))
                app::Abort();
        });
    // The progress window lasts only while pages are generated and closes before printing.
    std::unique_ptr<rpt::Document> paginas;
    {
        forms::GenerationProgress progresso(this);
        paginas = run->generate(progresso.callback());
    }
    // Only a complete document is printed.
    if (paginas->complete)
        rpt::printPages(*paginas, impressora);
}

// Asks where and in which format (before the query opens, so that a cancel
// costs nothing), then writes the run's report there and says where it went; a
// file that cannot be written is said in a message and leaves nothing behind,
// and neither does a cancelled one.
void TF_RDemonstrativoResultadoVendaNovo::B_ExportarClick(QObject* sender) {
    comEspera(this, [&] { GeraExportacao(sender); });
}

void TF_RDemonstrativoResultadoVendaNovo::GeraExportacao(QObject*) {
    // The callback either fills destino or aborts, so the code below reads it only after it has
    // been filled.
    std::optional<report::DestinoExportacao> destino;
    const std::unique_ptr<report::Run> run =
        IniciaExecucao([&](report::Layout&, const report::ContextoExecucao& contexto) {
            destino = report::PerguntaDestino(this, contexto);
            if (!destino)
                app::Abort();
        });
    try {
        forms::GenerationProgress progresso(this);
        // A false result ends the click quietly: the destination is not remembered and no message
        // is shown.
        if (!report::Exporta(*run, destino->formato, destino->caminho, progresso.callback(),
                             report::FormaCsvDoIdioma()))
            return;
    } catch (const rpt::FileWriteError& erro) {
        // A write error is shown, then aborts, so a failed file is never announced or remembered.
        app::messageDlg(erro.message(), app::DialogKind::Error, QMessageBox::Ok);
        app::Abort();
    }
    // Only a successful export remembers its destination for the next time.
    report::LembraDestino(*destino);
    report::MostraExportado(this, destino->caminho);
}

// The files go to a folder of their own that lives as long as the dialog: the
// user attaches what they choose, and nothing is left behind.
void TF_RDemonstrativoResultadoVendaNovo::B_EnviaClick(QObject* sender) {
    comEspera(this, [&] { GeraEnvio(sender); });
}

void TF_RDemonstrativoResultadoVendaNovo::GeraEnvio(QObject*) {
    report::Filtros filtros;
    report::Periodo periodo;
    {
        // The run's checks, with the window's messages, before anything is made.
        const std::unique_ptr<report::Run> run = IniciaExecucao();
        filtros = run->contexto().filtros;
        periodo = run->contexto().periodo;
    }
    // QTemporaryDir removes the folder and everything in it when GeraEnvio returns, after the
    // dialog has closed.
    QTemporaryDir pasta;
    if (!pasta.isValid()) {
        app::messageDlg(QStringLiteral("Não foi possível criar uma pasta temporária."),
                        app::DialogKind::Error, QMessageBox::Ok);
        app::Abort();
    }
    const auto destino = [&pasta](const report::ContextoExecucao& c, report::FormatoExportacao f) {
        // Each file is named from the run's context and format, dated by the local clock, not the
        // server's.
        return pasta.filePath(report::NomeSugerido(c, f, QDate::currentDate()));
    };
    // Unlike IniciaExecucao's factory, this one does not store contexto_.
    const auto fabrica = [this](report::TipoRelatorio tipo, const report::ContextoExecucao& c) {
        return fabricaLayout_ ? fabricaLayout_(tipo, c) : nullptr;
    };
    report::RelatorioParaEmail relatorio;
    // Both PDF and XLSX are made, so the dialog can offer either as an attachment.
    try {
        forms::GenerationProgress progresso(this);
        relatorio = report::PreparaRelatorioEmail(
            Data_Base(), filtros, periodo,
            {report::FormatoExportacao::Pdf, report::FormatoExportacao::Xlsx}, destino,
            progresso.callback(), fabrica);
    } catch (const report::EnvioCancelado&) {
        // A cancelled preparation ends quietly, with nothing made to send.
        return;
    } catch (const rpt::FileWriteError& erro) {
        app::messageDlg(erro.message(), app::DialogKind::Error, QMessageBox::Ok);
        app::Abort();
    }
    // The dialog keeps a reference to relatorio, which outlives it because execModal returns only
    // once the dialog is closed.
    TF_EnviaEmail dialogo(this, relatorio, report::LeConfiguracao());
    app::execModal(dialogo);
}
