/*
 * Shows a window-modal progress dialog as soon as it is built, and hands out a callback the report
 * generator calls for each page. The callback relabels the dialog, and while a file is written it
 * also sets the range and value. It then lets pending events run and answers whether "Cancel" is
 * still unpressed. The callback captures this, so it must not be called after the object is
 * destroyed.
 */
#include "generation_progress.h"

#include "report_texts.h"

#include <QApplication>
#include <QProgressDialog>

namespace forms {

GenerationProgress::GenerationProgress(QWidget* window)
    : dialog_(std::make_unique<QProgressDialog>(window)) {
    dialog_->setObjectName(QStringLiteral("dlgProgresso"));
    dialog_->setWindowTitle(i18n::reportText("Wait"));
    dialog_->setLabelText(i18n::reportText("GeneratingPage").arg(0));
    dialog_->setCancelButtonText(i18n::reportText("Cancel"));
    dialog_->setRange(0, 0); // the page count is known only at the end
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->show();
}

GenerationProgress::~GenerationProgress() = default;

rpt::ProgressFn GenerationProgress::callback() {
    return [this](const rpt::Progress& p) {
        if (p.writing) {
            // The total is known only while writing: for page 3 of 10 the range becomes 0..10 and
            // the bar shows 30%.
            dialog_->setRange(0, p.pages);
            dialog_->setValue(p.page);
            dialog_->setLabelText(i18n::reportText("WritingPage").arg(p.page).arg(p.pages));
        } else {
            dialog_->setLabelText(i18n::reportText("GeneratingPage").arg(p.page));
        }
        // Without this the dialog would not repaint and the cancel click would never be seen
        // during a long run.
        QApplication::processEvents(QEventLoop::AllEvents);
        return !dialog_->wasCanceled();
    };
}

} // namespace forms
