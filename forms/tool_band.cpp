/*
 * Builds the white toolbar band: a fixed-height outer panel that stacks a top strip, the button
 * row and a bevel line. Every added widget goes in before a trailing stretch, so items stay packed
 * to the left in the order they were added. Each added button may raise the band's height through
 * fitHeight, which only ever grows it.
 */
#include "tool_band.h"

#include "glyphs.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace forms {

namespace {

// Auto-fill is what makes the white Window colour get painted; without it the panel would show its
// parent's background.
QWidget* whitePanel(QWidget* parent, const QString& name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

ToolBand::ToolBand(QWidget* window)
    : Panel_ToolBar(whitePanel(window, QStringLiteral("Panel_ToolBar"))),
      Panel_TopToolBar(whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"))),
      ToolBar1(whitePanel(Panel_ToolBar, QStringLiteral("ToolBar1"))),
      Bevel_Panel(new QFrame(Panel_ToolBar)) {
    Panel_ToolBar->setFixedHeight(37);
    Panel_TopToolBar->setFixedHeight(5);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);
    Bevel_Panel->setFixedHeight(3);

    // With zero margins and spacing the column adds nothing of its own, so ToolBar1, the only
    // stretched item, gets the remainder: 37 - 5 - 3 = 29 px.
    auto* column = new QVBoxLayout(Panel_ToolBar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Panel_TopToolBar);
    column->addWidget(ToolBar1, 1);
    column->addWidget(Bevel_Panel);

    auto* row = new QHBoxLayout(ToolBar1);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The stretch is kept as the row's last item, because append inserts at count() - 1.
    row->addStretch(1);
}

void ToolBand::fitHeight(int buttonHeight) {
    // The fixed heights are read back through maximumHeight. With the default 26 px button, 5 + 26
    // + 2 + 3 = 36 is under 37, so the band stays at 37; a 30 px button needs 40 and raises it.
    const int needed =
        Panel_TopToolBar->maximumHeight() + buttonHeight + 2 + Bevel_Panel->maximumHeight();
    Panel_ToolBar->setFixedHeight(qMax(Panel_ToolBar->maximumHeight(), needed));
}

void ToolBand::append(QWidget* w) {
    auto* row = static_cast<QHBoxLayout*>(ToolBar1->layout());
    // The cast relies on the constructor having given ToolBar1 a QHBoxLayout.
    row->insertWidget(row->count() - 1, w, 0, Qt::AlignVCenter);
}

QToolButton* ToolBand::addButton(const QString& name, const QString& caption, const QString& hint,
                                 QSize size) {
    auto* button = new QToolButton(ToolBar1);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setIcon(glyph(name));
    button->setIconSize({12, 12});
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    QFont font = button->font();
    font.setPointSize(8);
    font.setBold(true);
    button->setFont(font);
    // The glyph over a bold caption needs more than the nominal height on
    // some fonts: a clipped caption ("Imprime", "Exportar") is worse than a
    // taller band.
    button->setFixedSize(size.width(), qMax(size.height(), button->sizeHint().height()));
    fitHeight(button->height());
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    append(button);
    return button;
}

QFrame* ToolBand::addDivider(const QString& name) {
    auto* divider = new QFrame(ToolBar1);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(8, 22);
    append(divider);
    return divider;
}

QWidget* ToolBand::addSpacer(const QString& name, int width) {
    auto* spacer = new QWidget(ToolBar1);
    spacer->setObjectName(name);
    spacer->setFixedWidth(width);
    append(spacer);
    return spacer;
}

} // namespace forms
