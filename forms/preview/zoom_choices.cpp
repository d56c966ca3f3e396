/*
 * Builds the ordered zoom list on each call, with the named entries' texts in the current
 * language. zoomChoice returns the first entry whose text is exactly equal, or nothing. The named
 * page modes carry 100, which the viewer does not receive, because only Percentage entries pass
 * their percentage on.
 */
#include "zoom_choices.h"

#include "report_texts.h"

using Mode = rpt::Viewer::ZoomMode;

// In the active language: the named choices by their key in the report texts.
std::vector<ZoomChoice> zoomChoices() {
    return {
        {i18n::reportText("ZoomPageWidth"), Mode::PageWidth, 100},
        {i18n::reportText("ZoomWholePage"), Mode::WholePage, 100},
        {i18n::reportText("ZoomNormal"), Mode::Percentage, 100},
        {QStringLiteral("10%"), Mode::Percentage, 10},
        {QStringLiteral("25%"), Mode::Percentage, 25},
        {QStringLiteral("50%"), Mode::Percentage, 50},
        {QStringLiteral("75%"), Mode::Percentage, 75},
        {QStringLiteral("100%"), Mode::Percentage, 100},
        {QStringLiteral("150%"), Mode::Percentage, 150},
    };
}

std::optional<ZoomChoice> zoomChoice(const QString& text) {
    for (const ZoomChoice& c : zoomChoices())
        if (c.text == text)
            return c;
    return std::nullopt;
}
