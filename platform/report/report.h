#pragma once
// Report: page setup, bands, groups and the pipeline a report walks. Layouts
// are built in code; band events are attached by the band's name.
#include "band.h"
#include "pipeline.h"

#include <QDateTime>
#include <QSizeF>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QPrinter;

namespace rpt {

struct PageSetup {
    QSizeF paper{297, 210}; // mm; A4 landscape
    double left = 6.35, top = 6.35, right = 6.35, bottom = 6.35;

    static PageSetup a4Landscape() { return {}; }
    static PageSetup a4Portrait() { return {{210, 297}}; }
    double printableWidth() const { return paper.width() - left - right; }
};

enum class DeviceType { Screen, Printer };

// A band or component named by code (an event, a caption, an export) that the
// report does not have: a layout fault, never something to skip, since the
// page would then print without what the name stood for.
class NameNotFound : public std::runtime_error {
public:
    NameNotFound(const QString& report, const QString& name);
};

class Report {
public:
    explicit Report(QString name);
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }

    // --- setup -------------------------------------------------------------
    PageSetup page;
    Pipeline* pipeline = nullptr;
    int passes = 1; // 2: the whole report runs twice, events included
    DeviceType deviceType = DeviceType::Screen;
    bool allowPrintToFile = true;
    QString defaultFileFormat = QStringLiteral("PDF");
    bool showOutline = false;   // the viewer shows the outline of groups and pages
    bool showThumbnails = true; // the viewer shows page thumbnails
    // With no rows a report prints its headers, title and summary; a sub-report
    // prints nothing unless this is set.
    bool printWhenEmpty = true;
    QDateTime printDateTime; // invalid: the clock when generation starts
    QString author;          // the user, in the properties of a PDF file
    // A field whose text, where it first prints, names the author instead (the
    // user the page footer names).
    QString authorField;
    QString subject; // the companies, in the properties of a PDF file
    // The document's title (a PDF's properties, the preview's outline); the
    // report's name when empty.
    QString documentTitle;
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy");

    // Runs once before each generation pass of the report.
    std::function<void(Report&)> beforePrint;

    // --- bands -------------------------------------------------------------
    Band& title(double height = 0, const QString& name = {});
    Band& pageHeader(double height = 0, const QString& name = {});
    Band& detail(double height = 0, const QString& name = {});
    Band& summary(double height = 0, const QString& name = {});
    Band& pageFooter(double height = 0, const QString& name = {});
    Band* band(BandKind kind) const; // null when the report has none

    // Outermost first.
    Group& addGroup(const QString& name, const QString& field, const QString& headerName = {},
                    const QString& footerName = {});
    const std::vector<std::unique_ptr<Group>>& groups() const { return groups_; }

    // --- lookup by name (bands and components, sub-reports included) ----------
    Band* findBand(const QString& name) const;
    Component* findComponent(const QString& name) const;
    template <class T> T* find(const QString& name) const {
        return dynamic_cast<T*>(findComponent(name));
    }
    // The same, for a name the caller relies on: throws NameNotFound when the
    // report has no such band, or no component of that name and kind.
    Band& requireBand(const QString& name) const;
    template <class T> T& require(const QString& name) const {
        if (T* found = find<T>(name))
            return *found;
        throw NameNotFound(name_, name);
    }
    // Attaches a before-print event to the band of that name; throws
    // NameNotFound when absent.
    Band& onBeforePrint(const QString& bandName, std::function<void(Band&)> handler);

    // Every band of this report (not of its sub-reports), in printing order.
    std::vector<Band*> bands() const;

    // --- printer -------------------------------------------------------------
    // Chooses and sets up the printer before printing; false cancels. Unset:
    // the print dialog (printing to a file offered when allowPrintToFile).
    std::function<bool(QPrinter&)> choosePrinter;

private:
    Band& ensureBand(std::unique_ptr<Band>& slot, BandKind kind, double height, const QString& name,
                     const char* fallback);

    QString name_;
    std::unique_ptr<Band> title_, pageHeader_, detail_, summary_, pageFooter_;
    std::vector<std::unique_ptr<Group>> groups_;
};

} // namespace rpt
