#pragma once
// TF_RDemonstrativoResultadoVendaNovo ("Demonstrativo de Resultado de Vendas"):
// the sales results statement window. Its filter panel (codes with their
// lookups and description captions, the memos of the IN-lists, the period and
// the options) and the run of "&Visualiza" and "&Imprime": the checks, the
// IN-lists and captions, the layout of the report type, then the preview or
// the printer.
//
// The warehouse field cannot be left empty or 0: its exit shows
// "Informe o Almoxarifado de Custo!", keeps the focus and cancels whatever
// would have moved it (a lookup button, another field, a run).
#include "execucao.h"
#include "layout.h"
#include "print_form5.h"
#include "run.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TNumEdit;

namespace report {
class DateEdit;
class RadioGroup;
struct Pesquisa;
} // namespace report

class TF_RDemonstrativoResultadoVendaNovo : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_RDemonstrativoResultadoVendaNovo(QWidget* owner = nullptr);
    ~TF_RDemonstrativoResultadoVendaNovo() override;

    // Makes the layout of a report type, one for each run; report::CriaLayout
    // unless replaced.
    using FabricaLayout = report::FabricaLayout;
    void defineFabricaLayout(FabricaLayout fabrica);

    // What the last run read and wrote (its band events read the run's own copy).
    const report::ContextoExecucao& contexto() const { return contexto_; }
    // The panel's values as a run reads them.
    report::Filtros LeFiltros() const;

    // --- filter panel, in tab order ---------------------------------------------
    QPlainTextEdit* dbeEmpresa;
    TNumEdit* dbeAgente;
    TNumEdit* dbeCliente;
    TNumEdit* dbePedido;
    QPlainTextEdit* mmLinha;
    TNumEdit* dbeProduto;
    TNumEdit* dbeAlmoxarifado;
    TNumEdit* edtCFOP;
    QLineEdit* edtUF;
    QPlainTextEdit* mmCatSaida;
    QPlainTextEdit* mmCatEntrada;
    report::DateEdit* cxDataInicial;
    report::DateEdit* cxDataFinal;
    QCheckBox* cbAgruparDataFaturramento;
    report::RadioGroup* rdgOpcaoValor;
    QGroupBox* Categoria;
    report::RadioGroup* rdjVendas;
    report::RadioGroup* rdgTipoRel;
    report::RadioGroup* rdgFormatoQuebra;
    QCheckBox* CHK_RecuperaICMS;

    // --- description captions ----------------------------------------------------
    QLabel* lblEmpresa;
    QLabel* lblAgente;
    QLabel* lblCliente;
    QLabel* Label13;
    QLabel* lblLinha;
    QLabel* lblProduto;
    QLabel* lblAlmoxarifado;
    QLabel* lblDescCfop;
    QLabel* txtUF;
    QLabel* lblCatSaida;
    QLabel* lblCatEntrada;

    // --- lookup buttons ----------------------------------------------------------
    QToolButton* B_Empresa;
    QToolButton* B_Agente;
    QToolButton* B_Cliente;
    QToolButton* B_Pedido;
    QToolButton* B_Linha;
    QToolButton* B_Produto;
    QToolButton* B_Almoxarifado;
    QToolButton* btnCfop;
    QToolButton* btnUF;
    QToolButton* btnCatSaida;
    QToolButton* btnCatEntrada;

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent* key) override;
    void B_VisualizaClick(QObject* sender) override;
    void B_ImprimeClick(QObject* sender) override;
    void B_ExportarClick(QObject* sender) override;
    // Runs the report as the filters stand and opens the send dialog; shown
    // only when the installation names a mail server.
    void B_EnviaClick(QObject* sender) override;

    void B_EmpresaClick();
    void B_AgenteClick();
    void B_ClienteClick();
    void B_PedidoClick();
    void B_LinhaClick();
    void B_ProdutoClick();
    void B_AlmoxarifadoClick();
    void btnCfopClick();
    void btnUFClick();
    void btnCatSaidaClick();
    void btnCatEntradaClick();

    void dbeEmpresaExit();
    void NumEdit3Exit(); // dbeAgente
    void NumEdit4Exit(); // dbeCliente
    void dbePedidoExit();
    void NumEdit8Exit(); // dbeProduto
    void dbeAlmoxarifadoExit();
    void edtCFOPExit();
    void edtUFExit();
    void mmLinhaExit();
    void mmCatSaidaExit();
    void mmCatEntradaExit();

    void rdgTipoRelPropertiesChange();

private:
    struct Campo;
    void MontaPainel();
    void LigaEventos();
    void PesquisaSimples(const Campo& campo, const report::Pesquisa& pesquisa);
    const Campo& campoDoBotao(QToolButton* botao) const;
    [[noreturn]] void MostraRejeicao(const QString& mensagem, report::FiltroRejeitado::Aviso aviso,
                                     const QString& campo);
    void VerificaMemos(const report::Filtros& filtros);
    // The run of the panel: its checks (a refused filter ends the click with
    // its message), its lists, its layout and report chosen.
    // `antes` asks what the output needs (the printer, the file) before the
    // query opens; it ends the click by throwing (app::Abort when cancelled).
    std::unique_ptr<report::Run> IniciaExecucao(const report::AntesDaConsulta& antes = {});
    // The three outputs of a run, each behind its button's click.
    void GeraVisualizacao(QObject* sender);
    void GeraImpressao(QObject* sender);
    void GeraExportacao(QObject* sender);
    void GeraEnvio(QObject* sender);

    std::vector<Campo> campos_;
    report::ContextoExecucao contexto_;
    FabricaLayout fabricaLayout_;
};

// The most recently created statement window (null once it is gone).
extern QPointer<TF_RDemonstrativoResultadoVendaNovo> F_RDemonstrativoResultadoVendaNovo;

// A new statement window owned by `owner`.
std::unique_ptr<TF_RDemonstrativoResultadoVendaNovo> CriaJanelaRelatorio(QWidget* owner);
