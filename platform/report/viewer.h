#pragma once
// Viewer: the screen device. It generates a report into pages, shows one page at
// a time at a zoom, with page thumbnails beside it (and the outline of groups
// and pages when the report asks for one), reports progress and page messages
// as a status text, and prints the pages it holds.
#include "document.h"
#include "generator.h"
#include "report.h"

#include <QDeadlineTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractScrollArea;
class QListView;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace rpt {

class PageView;
class ThumbnailModel;

class Viewer : public QWidget {
    Q_OBJECT
public:
    enum class ZoomMode { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // --- report and pages ------------------------------------------------------
    void setReport(Report* report); // not owned; forgets the pages of the previous one
    Report* report() const { return report_; }
    // What makes the pages: rpt::generate of the report unless set (a run
    // that owns the session's state around generation sets its own).
    using Generator = std::function<std::unique_ptr<Document>(const ProgressFn&)>;
    void setGenerator(Generator generator) { generator_ = std::move(generator); }
    // Generates the report's pages; returns when done or cancelled. Each page
    // is shown as soon as it is made: the first one at once, then the user
    // pages, zooms and scrolls through those made so far, while the status
    // says which page is being made; events are processed between pages so
    // that cancel() can stop it. Errors of band events pass through, leaving
    // the viewer as it was.
    void generate();
    void cancel() { cancelRequested_ = true; }
    bool isGenerating() const { return generating_; } // or writing a file of the pages
    void setDocument(std::unique_ptr<Document> doc);
    const Document* document() const { return doc_.get(); }

    // --- pages -----------------------------------------------------------------
    int pageCount() const;                           // the pages made so far while generating
    int absolutePageNo() const { return page_ + 1; } // 1-based; 1 when empty
    void gotoPage(int page); // 1-based; outside the report: the nearest page
    void firstPage() { gotoPage(1); }
    void priorPage() { gotoPage(absolutePageNo() - 1); }
    void nextPage() { gotoPage(absolutePageNo() + 1); }
    void lastPage() { gotoPage(pageCount()); }

    // --- zoom ------------------------------------------------------------------
    ZoomMode zoomMode() const { return zoomMode_; }
    void setZoomMode(ZoomMode mode);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percent); // also sets the mode to Percentage
    double scale() const;                // pixels per millimetre now shown

    // --- parts -------------------------------------------------------------------
    QAbstractScrollArea* scrollArea() const; // the page area whose bars move
    QListView* thumbnails() const { return thumbnails_; }
    QTreeWidget* outline() const { return outline_; }
    int thumbnailsPainted() const;

    QString status() const { return status_; }

    // Print dialog (or the report's chooser), then the pages held, generating them
    // first when there are none or they were cancelled. False when cancelled.
    bool print();

signals:
    void pageChanged(int page);
    void statusChanged(const QString& status);

private:
    void setStatus(const QString& text);
    void applyZoom();
    // The outline and the thumbnails of `doc` (none: thumbnails alone).
    void rebuildSidePanel(const Document* doc);
    void showPageStatus();
    void show(const Document* doc); // the pages to show; a growing one keeps its page

    Report* report_ = nullptr;
    Generator generator_;
    std::unique_ptr<Document> doc_;
    const Document* shown_ = nullptr; // doc_, or the one being generated
    int page_ = 0;
    ZoomMode zoomMode_ = ZoomMode::PageWidth;
    int zoomPercentage_ = 100;
    // Busy while pages are made or written: the window's events go on meanwhile,
    // and cancel() stops the work.
    struct Busy {
        explicit Busy(Viewer& viewer);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        Viewer& v;
    };
    bool generating_ = false;
    bool cancelRequested_ = false;
    QString status_;
    // While pages come, the outline is rebuilt at most this often: a long
    // report's outline would cost more than its pages.
    static constexpr int kOutlineInterval = 500; // ms
    QDeadlineTimer outlineRebuilt_;
    // The thumbnails' list lays all its rows out again for every row added:
    // a short list takes each page as it comes, a long one a batch now and then.
    static constexpr int kThumbnailsAtOnce = 50;
    static constexpr int kThumbnailsInterval = 200; // ms
    QDeadlineTimer thumbnailsAdded_;

    QSplitter* splitter_;
    QTabWidget* side_;
    QListView* thumbnails_;
    ThumbnailModel* thumbnailModel_;
    QTreeWidget* outline_;
    PageView* view_;
};

} // namespace rpt
