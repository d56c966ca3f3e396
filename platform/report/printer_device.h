#pragma once
// Printer device: the print dialog (or the report's own chooser), then the
// pages within the chosen range on the chosen printer; printing to a file is
// offered when the report allows it.
#include "document.h"
#include "generator.h"
#include "report.h"

#include <functional>

class QDialog;
class QPrinter;
class QWidget;

namespace rpt {

// Sets the printer up for the report's paper and asks where to print. False when
// the user cancels. The dialog belongs to `parent` (the active window when
// null): a dialog of its own would be the host's last window when it closes,
// and a host that quits with its last window would quit.
// `runDialog` shows the dialog modally and returns its result (exec() when
// empty): a host library runs its modal windows its own way.
using DialogRunner = std::function<int(QDialog&)>;
bool choosePrinter(Report& report, QPrinter& printer, int pageCount = 0, QWidget* parent = nullptr,
                   const DialogRunner& runDialog = {});

// Prints the document's pages within the printer's page range (all when unset);
// a printer set to a PDF file gets the file from the PDF device, which tells
// `progress` of each page and can be cancelled by it (false then). Throws
// PageRangeError when the range holds none of the pages.
bool printPages(const Document& doc, QPrinter& printer, const ProgressFn& progress = {});

// The report on the printer device: choose, generate, print. False when the
// dialog or the generation was cancelled.
bool print(Report& report, const ProgressFn& progress = {}, QWidget* parent = nullptr);

} // namespace rpt
