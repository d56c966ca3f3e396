/*
 * Maps button component names to small line-drawing functions and paints the matching one into a
 * transparent pixmap on request, returning it as an icon. The table is built once, on first use;
 * each request paints again and keeps nothing.
 */
#include "glyphs.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace forms {

namespace {

using Drawing = std::function<void(QPainter&)>;

// Each drawing works on a 16 x 16 grid with a dark navy pen.
void monitor(QPainter& p) {
    p.drawRect(2, 2, 12, 9);
    p.drawLine(8, 11, 8, 13);
    p.drawLine(5, 14, 11, 14);
}

void printer(QPainter& p) {
    p.drawRect(4, 1, 8, 5);
    p.drawRect(1, 6, 14, 6);
    p.drawRect(4, 10, 8, 5);
}

void exportArrow(QPainter& p) {
    p.drawRect(1, 4, 9, 11);
    p.drawLine(6, 9, 15, 9);
    p.drawLine(12, 6, 15, 9);
    p.drawLine(12, 12, 15, 9);
}

void envelope(QPainter& p) {
    p.drawRect(1, 3, 14, 10);
    p.drawLine(1, 3, 8, 9);
    p.drawLine(15, 3, 8, 9);
}

void door(QPainter& p) {
    p.drawRect(3, 1, 8, 14);
    p.drawLine(11, 8, 15, 8);
    p.drawLine(13, 6, 15, 8);
    p.drawLine(13, 10, 15, 8);
}

void check(QPainter& p) {
    p.drawPolyline(QPolygon({{2, 8}, {6, 12}, {14, 3}}));
}

void cross(QPainter& p) {
    p.drawLine(3, 3, 13, 13);
    p.drawLine(13, 3, 3, 13);
}

void magnifier(QPainter& p) {
    p.drawEllipse(2, 2, 8, 8);
    p.drawLine(9, 9, 14, 14);
}

void table(QPainter& p) {
    p.drawRect(1, 2, 14, 12);
    p.drawLine(1, 6, 15, 6);
    p.drawLine(1, 10, 15, 10);
    p.drawLine(6, 2, 6, 14);
}

// Two stacked checkboxes with a line beside each; first puts a tick in the top box and second puts
// one in the bottom box.
void boxes(QPainter& p, bool first, bool second) {
    p.drawRect(1, 1, 6, 6);
    p.drawRect(1, 9, 6, 6);
    if (first)
        p.drawPolyline(QPolygon({{2, 4}, {4, 6}, {7, 1}}));
    if (second)
        p.drawPolyline(QPolygon({{2, 12}, {4, 14}, {7, 9}}));
    p.drawLine(10, 4, 15, 4);
    p.drawLine(10, 12, 15, 12);
}

const QHash<QString, Drawing>& drawings() {
    // As a function-local static, the table is built once, on the first glyph request.
    static const QHash<QString, Drawing> kDrawings{
        {"B_Visualiza", monitor},
        {"B_Imprime", printer},
        {"B_Exportar", exportArrow},
        {"B_Envia", envelope},
        {"B_Sair", door},
        {"B_OK", check},
        {"B_Cancela", cross},
        {"B_Localiza", magnifier},
        {"B_Tabela", table},
        {"b_SelecionarTodos", [](QPainter& p) { boxes(p, true, true); }},
        {"b_DesmarcarTodos", [](QPainter& p) { boxes(p, false, false); }},
        {"b_InverterSelecao", [](QPainter& p) { boxes(p, true, false); }},
    };
    return kDrawings;
}

} // namespace

QIcon glyph(const QString& componentName) {
    const auto found = drawings().constFind(componentName);
    // Unknown names return a null QIcon without painting anything.
    if (found == drawings().constEnd())
        return {};
    // 32 x 32 pixels with the painter scaled by 2, so the 16-unit drawings fill it at double
    // resolution: the monitor's rectangle at (2,2) sized 12 x 9 covers pixels 4 to 28 across and 4
    // to 22 down.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    // The pen width of 1.2 units becomes 2.4 pixels after the scale.
    p.setPen(QPen(QColor(0, 0, 128), 1.2));
    (*found)(p);
    // Painting ends before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

} // namespace forms
