#pragma once
// TF_Print_Form5: the base of report windows. Gives them the report toolbar, the
// Enter convention, the toolbar's translation (siLang_F_Print_Form5, following the
// library's language dispatcher) and the run guard.
//
// Toolbar (component names are objectNames, for the translator and for tests):
//   B_Visualiza "&Visualiza"  hint "Exibir o relatório em vídeo"  -> B_VisualizaClick
//   B_Imprime   "&Imprime"    hint "Imprimir o relatório"         -> B_ImprimeClick
//   B_Exportar  "E&xportar"   hint "Exportar"        hidden -> B_ExportarClick
//   B_Envia     "&Envia"      hint "Enviar E-mail"   hidden -> B_EnviaClick
//   B_Sair      "&Sair"       hint "Fechar a janela" -> B_SairClick (closes)
//   ToolButton1               divider
// and the band's Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel.
//
// Contract for a report window: override B_VisualizaClick (and B_ImprimeClick, or
// let it call B_VisualizaClick; the sender tells the buttons apart; a window that
// exports shows B_Exportar and does the same with B_ExportarClick). All run
// guarded: the focus is first taken from every control (the focused field's exit
// handler runs now and may end the click), a click that arrives while a run is under
// way (through a modal preview's event loop, say) is ignored silently, and the guard
// is released however the run ends; its errors go on to the application object.
#include "form.h"

#include <QFrame>
#include <QToolButton>
#include <memory>

namespace i18n {
class WindowTranslator;
}

class TF_Print_Form5 : public forms::Form {
    Q_OBJECT
public:
    // Takes the dispatcher's language at once; throws i18n::Error for a language the
    // catalogue does not have.
    explicit TF_Print_Form5(QWidget* owner = nullptr);
    ~TF_Print_Form5() override;

    bool isRunning() const { return BotaoClicado; }
    i18n::WindowTranslator& siLang_F_Print_Form5() const { return *siLang_; }

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;
    QFrame* ToolButton1;

protected:
    virtual void B_VisualizaClick(QObject* sender);
    virtual void B_ImprimeClick(QObject* sender);
    virtual void B_ExportarClick(QObject* sender);
    virtual void B_EnviaClick(QObject* sender);
    virtual void B_SairClick(QObject* sender);
    bool FormKeyPress(QKeyEvent* key) override;

private:
    using Handler = void (TF_Print_Form5::*)(QObject*);
    void VisualizaClickProtegido(QObject* sender);
    void ImprimeClickProtegido(QObject* sender);
    void ExportarClickProtegido(QObject* sender);
    void EnviaClickProtegido(QObject* sender);
    void runGuarded(QObject* sender, Handler handler);

    bool BotaoClicado = false;
    std::unique_ptr<i18n::WindowTranslator> siLang_;
};
