#include "zoom_choices.h"

using Mode = rpt::Viewer::ZoomMode;

const std::vector<ZoomChoice>& zoomChoices() {
    static const std::vector<ZoomChoice> choices = {
        {QStringLiteral("Largura da Página"), Mode::PageWidth, 100},
        {QStringLiteral("Página Inteira"), Mode::WholePage, 100},
        {QStringLiteral("Tamanho Normal"), Mode::Percentage, 100},
        {QStringLiteral("10%"), Mode::Percentage, 10},
        {QStringLiteral("25%"), Mode::Percentage, 25},
        {QStringLiteral("50%"), Mode::Percentage, 50},
        {QStringLiteral("75%"), Mode::Percentage, 75},
        {QStringLiteral("100%"), Mode::Percentage, 100},
        {QStringLiteral("150%"), Mode::Percentage, 150},
    };
    return choices;
}

std::optional<ZoomChoice> zoomChoice(const QString& text) {
    for (const ZoomChoice& c : zoomChoices())
        if (c.text == text)
            return c;
    return std::nullopt;
}
