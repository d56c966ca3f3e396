#pragma once
// GenerationProgress: the window a report is made behind when it goes to the
// printer or to a file: "Gerando página N...", then "Gravando página N de M..."
// while a PDF file is written, and "Cancelar". The user's
// other windows wait (it is modal to its window); the host's events go on.
#include "report/generator.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace forms {

class GenerationProgress {
public:
    explicit GenerationProgress(QWidget* window); // shown at once, closed when this goes
    ~GenerationProgress();
    GenerationProgress(const GenerationProgress&) = delete;
    GenerationProgress& operator=(const GenerationProgress&) = delete;

    // For the generation and the writing of its file: shows the page, lets
    // events through, false once "Cancelar" was pressed.
    rpt::ProgressFn callback();

    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

} // namespace forms
