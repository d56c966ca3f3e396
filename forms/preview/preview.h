#pragma once
// TF_Preview ("Visualização"): a generated report on screen, page by page, with
// the page buttons and page field, the zoom list, a status line and printing.
// Created by a report window for one report, shown modally by Execute and
// released by the caller afterwards.
#include "report/viewer.h"

#include <QDialog>
#include <QTimer>
#include <exception>

class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class TNumEdit;

namespace rpt {
class Report;
class Viewer;
} // namespace rpt

class TF_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Attaches the report (bound to its data, device "Screen") and shows the
    // window modally; returns when the user closes it. The pages are made by
    // `generator` (the report's own generation when empty) once the window is
    // on screen, and shown as they come. An error while they are made closes the
    // window and is thrown from here, once the window is gone.
    void Execute(rpt::Report& Report, rpt::Viewer::Generator generator = {});
    // The same without the modal loop, for callers that drive the window
    // themselves; errors of generation then reach the application's handler.
    void attach(rpt::Report& Report, rpt::Viewer::Generator generator = {});
    // Makes the pages now, unless they are made or being made; attach asks
    // for it once the window shows.
    void generatePages();

    rpt::Viewer* viewer() const { return ppViewer1; }
    // Beside the status: which server the data came from (empty: nothing to say).
    void setOrigem(const QString& origem);
    bool executed() const { return Executed; }

    // Handlers, by the names the layout binds.
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void Imprime1Click();
    void Irparapgina1Click();
    void Zoom1Click();
    void Sair1Click();
    void FormShow();
    void NumEdit1Exit();
    // True when the key was one of the page field's navigation keys.
    bool NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift);
    void AdrockComboBox1Change();
    void ppViewer1PageChange();
    void ppViewer1StatusChange();

    void reject() override; // Esc while generating stops it, then closes

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar(QWidget* bar);
    QWidget* buildPageGroup();
    QWidget* buildZoomGroup();
    void buildMenu();
    void scrollTo(int vertical);
    void fitPageField(); // widens NumEdit1 to the report's last page number
    void askGeneration();

    rpt::Viewer* ppViewer1;
    QToolButton* B_Sair;
    QToolButton* B_Imprime;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    TNumEdit* NumEdit1;
    QComboBox* AdrockComboBox1;
    QLabel* L_Status;
    QLabel* L_Origem;
    QMenu* PopupMenu1;

    bool Executed = false;
    bool generationAsked_ = false; // by attach, for when the window shows
    QTimer generationTimer_;
    bool closePending_ = false;
    bool executing_ = false;     // inside Execute
    std::exception_ptr failure_; // of generation, thrown by Execute
};
