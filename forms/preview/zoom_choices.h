#pragma once
// The zoom list of the preview, in order, and what each entry sets on the viewer.
#include "report/viewer.h"

#include <QString>
#include <optional>
#include <vector>

struct ZoomChoice {
    QString text;
    rpt::Viewer::ZoomMode mode;
    int percentage; // for ZoomMode::Percentage
};

std::vector<ZoomChoice> zoomChoices();
std::optional<ZoomChoice> zoomChoice(const QString& text);
