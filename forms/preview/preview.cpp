/*
 * Builds the preview dialog: a toolbar with exit, print, a paging group and a zoom list, then the
 * viewer, then a status strip, with every handler wired through app::guarded. Generation is
 * deferred. attach marks it as asked, and showEvent or attach starts a zero-length single-shot
 * timer whose timeout calls generatePages, which runs once per attach because of Executed. Closing
 * while the viewer is generating only cancels and sets closePending_; generatePages or
 * B_ImprimeClick closes the window once the viewer call returns. Execute runs the modal loop and
 * rethrows a generation failure stored in failure_.
 */
#include "preview.h"

#include "glyphs.h"
#include "modal.h"
#include "numedit.h"
#include "numedit_rules.h"
#include "regional_settings.h"
#include "report/viewer.h"
#include "report_texts.h"
#include "safe_call.h"
#include "zoom_choices.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Design width in pixels of the page field; fitPageField never makes it narrower.
constexpr int kPageFieldWidth = 34;

// Flat, fixed-size button that takes no focus, so clicking it leaves the keyboard focus where it
// was, for instance in the page field.
QToolButton* speedButton(QWidget* parent, const QString& name, QSize size, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setFixedSize(size);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* captionButton(QWidget* parent, const QString& name, const QString& caption,
                           const QString& hint) {
    // Caption buttons are 65x50, with the icon looked up by the button's object name and the text
    // under it, bold in navy.
    auto* b = speedButton(parent, name, {65, 50}, hint);
    b->setText(caption);
    b->setIcon(forms::glyph(name));
    b->setIconSize({24, 24});
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    QPalette p = b->palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    b->setPalette(p);
    return b;
}

// A lowered group titled by a label above its controls.
QFrame* titledGroup(QWidget* parent, const QString& name, const QString& title, QHBoxLayout*& row) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(4, 1, 4, 2);
    column->setSpacing(1);
    auto* label = new QLabel(title, frame);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    // Created without a parent; addLayout on the next lines gives it to the frame's column, and
    // the caller fills it through the out parameter.
    row = new QHBoxLayout;
    row->setSpacing(1);
    column->addLayout(row);
    return frame;
}

} // namespace

TF_Preview::TF_Preview(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("F_Preview"));
    setWindowTitle(i18n::reportText("PreviewTitle"));
    resize(979, 692);
    setSizeGripEnabled(true);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setFixedHeight(55);
    // Must come before the connects below: buildToolBar creates NumEdit1 and AdrockComboBox1,
    // which they use.
    buildToolBar(bar);
    root->addWidget(bar);

    ppViewer1 = new rpt::Viewer(this);
    ppViewer1->setObjectName(QStringLiteral("ppViewer1"));
    // Stretch 1 gives the viewer all the height the fixed toolbar and status strip leave.
    root->addWidget(ppViewer1, 1);

    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFixedHeight(15);
    auto* statusRow = new QHBoxLayout(panel1);
    statusRow->setContentsMargins(4, 0, 4, 0);
    L_Status = new QLabel(QStringLiteral("..."), panel1);
    L_Status->setObjectName(QStringLiteral("L_Status"));
    QFont bold = L_Status->font();
    bold.setBold(true);
    L_Status->setFont(bold);
    statusRow->addWidget(L_Status);
    L_Origem = new QLabel(panel1);
    L_Origem->setObjectName(QStringLiteral("L_Origem"));
    // Stays hidden until setOrigem receives non-empty text.
    L_Origem->hide();
    statusRow->addStretch(1);
    statusRow->addWidget(L_Origem);
    root->addWidget(panel1);

    buildMenu();

    connect(ppViewer1, &rpt::Viewer::pageChanged, this,
            app::guarded([this](int) { ppViewer1PageChange(); }));
    // A second slot on the same signal, outside app::guarded: the field is widened whenever the
    // page changes, as the page count may have grown.
    connect(ppViewer1, &rpt::Viewer::pageChanged, this, [this] { fitPageField(); });
    connect(ppViewer1, &rpt::Viewer::statusChanged, this,
            app::guarded([this](const QString&) { ppViewer1StatusChange(); }));
    connect(NumEdit1, &TNumEdit::exited, this, app::guarded([this] { NumEdit1Exit(); }));
    connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            app::guarded([this](int) { AdrockComboBox1Change(); }));
    // Single-shot, started with 0 by askGeneration, so generatePages runs from the event loop and
    // never inside showEvent or attach.
    generationTimer_.setSingleShot(true);
    connect(&generationTimer_, &QTimer::timeout, this, app::guarded([this] { generatePages(); }));
    // Lets eventFilter see the field's keys before the field does, for shortcuts and page
    // navigation.
    NumEdit1->installEventFilter(this);
    setTabOrder(NumEdit1, AdrockComboBox1);
    NumEdit1->setFocus();
}

TF_Preview::~TF_Preview() = default;

void TF_Preview::buildToolBar(QWidget* bar) {
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 2, 2, 3);
    row->setSpacing(2);
    B_Sair = captionButton(bar, QStringLiteral("B_Sair"), i18n::reportText("PreviewExit"),
                           i18n::reportText("PreviewExitHint"));
    B_Imprime = captionButton(bar, QStringLiteral("B_Imprime"), i18n::reportText("PreviewPrint"),
                              i18n::reportText("PreviewPrintHint"));
    auto* divider = new QFrame(bar);
    divider->setObjectName(QStringLiteral("ToolButton7"));
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    row->addWidget(B_Sair);
    row->addWidget(B_Imprime);
    row->addWidget(divider);
    row->addWidget(buildPageGroup());
    row->addWidget(buildZoomGroup());
    row->addStretch(1);
    connect(B_Sair, &QToolButton::clicked, this, app::guarded([this] { B_SairClick(); }));
    connect(B_Imprime, &QToolButton::clicked, this, app::guarded([this] { B_ImprimeClick(); }));
}

QWidget* TF_Preview::buildPageGroup() {
    QHBoxLayout* row = nullptr;
    QFrame* group = titledGroup(this, QStringLiteral("Panel2"), i18n::reportText("Paging"), row);
    const QSize size(25, 25);
    SpeedButton3 =
        speedButton(group, QStringLiteral("SpeedButton3"), size, i18n::reportText("FirstPage"));
    SpeedButton4 =
        speedButton(group, QStringLiteral("SpeedButton4"), size, i18n::reportText("PriorPage"));
    SpeedButton5 =
        speedButton(group, QStringLiteral("SpeedButton5"), size, i18n::reportText("NextPage"));
    SpeedButton6 =
        speedButton(group, QStringLiteral("SpeedButton6"), size, i18n::reportText("LastPage"));
    SpeedButton3->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    SpeedButton6->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));

    NumEdit1 = new TNumEdit(group);
    NumEdit1->setObjectName(QStringLiteral("NumEdit1"));
    NumEdit1->setFixedSize(kPageFieldWidth, 24);
    NumEdit1->setToolTip(i18n::reportText("GoToPageHint"));
    NumEdit1->setDecimals(0);
    NumEdit1->setShowSeparator(true);
    NumEdit1->setAlignment(Qt::AlignHCenter);
    QFont f = NumEdit1->font();
    f.setBold(true);
    f.setPointSize(10);
    NumEdit1->setFont(f);
    NumEdit1->setValue(1);

    row->addWidget(SpeedButton3);
    row->addWidget(SpeedButton4);
    row->addWidget(NumEdit1);
    row->addWidget(SpeedButton5);
    row->addWidget(SpeedButton6);
    connect(SpeedButton3, &QToolButton::clicked, this,
            app::guarded([this] { SpeedButton3Click(); }));
    connect(SpeedButton4, &QToolButton::clicked, this,
            app::guarded([this] { SpeedButton4Click(); }));
    connect(SpeedButton5, &QToolButton::clicked, this,
            app::guarded([this] { SpeedButton5Click(); }));
    connect(SpeedButton6, &QToolButton::clicked, this,
            app::guarded([this] { SpeedButton6Click(); }));
    return group;
}

QWidget* TF_Preview::buildZoomGroup() {
    QHBoxLayout* row = nullptr;
    QFrame* group = titledGroup(this, QStringLiteral("Panel3"), i18n::reportText("Zoom"), row);
    AdrockComboBox1 = new QComboBox(group);
    AdrockComboBox1->setObjectName(QStringLiteral("AdrockComboBox1"));
    AdrockComboBox1->setEditable(false);
    AdrockComboBox1->setToolTip(i18n::reportText("Zoom"));
    for (const ZoomChoice& c : zoomChoices())
        AdrockComboBox1->addItem(c.text);
    row->addWidget(AdrockComboBox1);
    return group;
}

void TF_Preview::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    struct Entry {
        const char* name;
        const char* caption; // its key in the report texts
        QKeySequence shortcut;
        void (TF_Preview::*handler)();
    };
    const Entry entries[] = {
        {"Imprime1", "MenuPrint", QKeySequence(Qt::CTRL | Qt::Key_P), &TF_Preview::Imprime1Click},
        {"N1", nullptr, {}, nullptr},
        {"Irparapgina1", "MenuGoToPage", QKeySequence(Qt::CTRL | Qt::Key_G),
         &TF_Preview::Irparapgina1Click},
        {"Zoom1", "Zoom", QKeySequence(Qt::CTRL | Qt::Key_Z), &TF_Preview::Zoom1Click},
        {"N3", nullptr, {}, nullptr},
        {"Sair1", "MenuExit", QKeySequence(Qt::Key_Escape), &TF_Preview::Sair1Click},
    };
    // An entry without a caption becomes a separator, and one without a handler gets no shortcut
    // or connection. Each real action is also added to the dialog so its window-wide shortcut
    // fires; Escape reaches Sair1, which clicks B_Sair.
    for (const Entry& e : entries) {
        QAction* action = e.caption ? PopupMenu1->addAction(i18n::reportText(e.caption))
                                    : PopupMenu1->addSeparator();
        action->setObjectName(QString::fromLatin1(e.name));
        if (!e.handler)
            continue;
        action->setShortcut(e.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action); // the shortcuts work without opening the menu
        connect(action, &QAction::triggered, this,
                app::guarded([this, h = e.handler] { (this->*h)(); }));
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    // A right-click anywhere in the dialog opens the menu at the cursor.
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(mapToGlobal(pos)); });
}

void TF_Preview::attach(rpt::Report& Report, rpt::Viewer::Generator generator) {
    // Sets the report and its generator; the pages are made later, by generatePages.
    ppViewer1->setReport(&Report);
    ppViewer1->setGenerator(std::move(generator));
    // Cleared so generatePages runs again for this report even if an earlier one was generated.
    Executed = false;
    generationAsked_ = true;
    // If the window is not shown yet, showEvent asks once it is, because generationAsked_ stays
    // set.
    if (isVisible())
        askGeneration();
}

void TF_Preview::askGeneration() {
    // Started from the event loop once the window is on screen and its
    // pending events are handled (a zero timer waits for those): the pages
    // show as they are made.
    generationAsked_ = false;
    generationTimer_.start(0);
}

void TF_Preview::Execute(rpt::Report& Report, rpt::Viewer::Generator generator) {
    attach(Report, std::move(generator));
    // Keeps any other window state flags and adds maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
    // While set, a generation error is stored in failure_ instead of escaping from the timer's
    // slot inside the modal loop.
    executing_ = true;
    app::execModal(*this);
    executing_ = false;
    // std::exchange empties failure_, so a later Execute does not rethrow the same error.
    if (failure_)
        std::rethrow_exception(std::exchange(failure_, nullptr));
}

// --- show and generation -------------------------------------------------------

void TF_Preview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    app::safely([this] { FormShow(); });
    // Cleared by askGeneration, so showing the window again does not restart generation.
    if (generationAsked_)
        askGeneration();
}

void TF_Preview::FormShow() {
    // With signals blocked, resetting the list to its first entry neither sets the viewer's zoom
    // nor moves the focus through AdrockComboBox1Change.
    const QSignalBlocker quiet(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
}

void TF_Preview::generatePages() {
    // Also guards against re-entry: events let through while pages are made could fire the timer
    // again.
    if (Executed || ppViewer1->isGenerating())
        return;
    // Marked before generating: after an error the focus comes back from the
    // error window, and generating again would show the same error for ever.
    Executed = true;
    try {
        ppViewer1->generate();
    } catch (...) {
        // Outside Execute, the caller of attach drives the window, so the error goes up to whoever
        // called generatePages.
        if (!executing_)
            throw;
        // No page of a run that failed stays on screen: the window closes and
        // Execute hands the error on.
        failure_ = std::current_exception();
        // Cleared so a close asked during the failed run is not acted on a second time.
        closePending_ = false;
        QDialog::reject();
        return;
    }
    // reject or closeEvent only cancelled while generate ran; the window closes now that it has
    // returned.
    if (closePending_) {
        closePending_ = false;
        QDialog::reject();
    }
}

void TF_Preview::fitPageField() {
    // The design width holds three digits; a longer report widens the field to its
    // last page number as painted (with the thousands point), which also covers it
    // typed.
    const QString widest =
        numedit::numberText(std::max(1, ppViewer1->pageCount()), 0, i18n::locale());
    NumEdit1->setFixedWidth(std::max(kPageFieldWidth, NumEdit1->widthToFit(widest)));
}

void TF_Preview::NumEdit1Exit() {
    // The field shows no decimals, so the cast only drops the double's fractional part.
    ppViewer1->gotoPage(int(NumEdit1->value()));
}

void TF_Preview::scrollTo(int vertical) {
    ppViewer1->scrollArea()->verticalScrollBar()->setValue(vertical);
}

bool TF_Preview::NumEdit1KeyDown(int key, Qt::KeyboardModifiers shift) {
    QScrollBar* v = ppViewer1->scrollArea()->verticalScrollBar();
    QScrollBar* h = ppViewer1->scrollArea()->horizontalScrollBar();
    // Exactly Ctrl and no other modifier: Ctrl+Shift+Home scrolls to the top instead of going to
    // the first page.
    const bool onlyCtrl =
        (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ==
        Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // At the top of a page, PageUp turns to the prior page and shows its bottom, so reading
        // runs on; elsewhere it scrolls ten steps, e.g. from 300 to 100 with a step of 20.
        if (v->value() <= v->minimum()) {
            ppViewer1->priorPage();
            scrollTo(v->maximum());
        } else {
            scrollTo(v->value() - 10 * v->singleStep());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of PageUp: at the bottom, PageDown turns to the next page and shows its top.
        if (v->value() >= v->maximum()) {
            ppViewer1->nextPage();
            scrollTo(v->minimum());
        } else {
            scrollTo(v->value() + 10 * v->singleStep());
        }
        break;
    case Qt::Key_Home:
        if (onlyCtrl)
            ppViewer1->firstPage();
        else
            scrollTo(v->minimum());
        break;
    case Qt::Key_End:
        if (onlyCtrl)
            ppViewer1->lastPage();
        else
            scrollTo(v->maximum());
        break;
    case Qt::Key_Up:
        v->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        v->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_Left:
        h->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        h->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    default:
        // Any other key, digits among them, is left to the field itself.
        return false;
    }
    return true;
}

bool TF_Preview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumEdit1) {
        if (event->type() == QEvent::ShortcutOverride) {
            // The window's shortcuts (Ctrl+Z among them) win over the field's own.
            const auto* key = static_cast<QKeyEvent*>(event);
            // Swallowing the override keeps the field from claiming the key, so Qt delivers it as
            // the matching window action's shortcut.
            for (QAction* a : actions())
                if (a->shortcut().matches(QKeySequence(key->keyCombination())) ==
                    QKeySequence::ExactMatch)
                    return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            bool handled = false;
            // When a navigation key is handled, returning true keeps the field from also acting on
            // it. If the handler throws, handled stays false and the field gets the key.
            app::safely([&] { handled = NumEdit1KeyDown(key->key(), key->modifiers()); });
            return handled;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// --- toolbar, menu, zoom ---------------------------------------------------------

void TF_Preview::SpeedButton3Click() {
    ppViewer1->firstPage();
}
void TF_Preview::SpeedButton4Click() {
    ppViewer1->priorPage();
}
void TF_Preview::SpeedButton5Click() {
    ppViewer1->nextPage();
}
void TF_Preview::SpeedButton6Click() {
    ppViewer1->lastPage();
}

void TF_Preview::B_ImprimeClick() {
    ppViewer1->print();
    if (closePending_) { // closed while a file was written: it was cancelled
        closePending_ = false;
        // Closes only after print has returned, since reject and closeEvent merely cancel while
        // the viewer is busy.
        QDialog::reject();
    }
}

void TF_Preview::B_SairClick() {
    close(); // while generating: stops it, then closes
}

void TF_Preview::Imprime1Click() {
    // Goes through the button, so the menu and its shortcut take the same guarded path as a mouse
    // click.
    B_Imprime->click();
}
void TF_Preview::Irparapgina1Click() {
    NumEdit1->setFocus();
}
void TF_Preview::Zoom1Click() {
    AdrockComboBox1->setFocus();
}
void TF_Preview::Sair1Click() {
    B_Sair->click();
}

void TF_Preview::AdrockComboBox1Change() {
    // Looks the entry up by its shown text. The percentage is used only for Percentage entries,
    // and a text not in the list leaves the zoom as it is.
    if (const auto choice = zoomChoice(AdrockComboBox1->currentText())) {
        if (choice->mode == rpt::Viewer::ZoomMode::Percentage)
            ppViewer1->setZoomPercentage(choice->percentage);
        else
            ppViewer1->setZoomMode(choice->mode);
    }
    // Brings the focus back to the page field, where eventFilter turns keys into page navigation.
    NumEdit1->setFocus();
}

void TF_Preview::ppViewer1PageChange() {
    // Keeps the field in step with the viewer when the page is changed by buttons, keys or
    // scrolling.
    NumEdit1->setValue(ppViewer1->absolutePageNo());
}

void TF_Preview::setOrigem(const QString& origem) {
    L_Origem->setText(origem);
    L_Origem->setVisible(!origem.isEmpty());
}

void TF_Preview::ppViewer1StatusChange() {
    L_Status->setText(ppViewer1->status());
}

// --- closing -----------------------------------------------------------------------

void TF_Preview::reject() {
    // Esc while the pages are being made stops them and closes the window once
    // the page under way is finished.
    if (ppViewer1->isGenerating()) {
        ppViewer1->cancel();
        // Acted on by generatePages, or by B_ImprimeClick during printing, once the viewer's call
        // returns.
        closePending_ = true;
        return;
    }
    QDialog::reject();
}

void TF_Preview::closeEvent(QCloseEvent* event) {
    if (ppViewer1->isGenerating()) {
        ppViewer1->cancel();
        closePending_ = true;
        // Ignoring the event keeps the window open until generation winds down; this path covers
        // the title-bar button and B_SairClick's close().
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
