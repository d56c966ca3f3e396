#include "viewer.h"

#include "generator.h"
#include "page_view.h"
#include "printer_device.h"
#include "report_texts.h"
#include "thumbnail_model.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>

namespace rpt {

namespace {

using i18n::reportText;

void addOutlineItems(QTreeWidgetItem* parent, const std::vector<OutlineNode>& nodes) {
    for (const OutlineNode& n : nodes) {
        auto* item = new QTreeWidgetItem(parent, QStringList{n.text});
        item->setData(0, Qt::UserRole, n.page + 1);
        addOutlineItems(item, n.children);
    }
}

} // namespace

Viewer::Viewer(QWidget* parent) : QWidget(parent) {
    splitter_ = new QSplitter(Qt::Horizontal, this);
    side_ = new QTabWidget(splitter_);
    side_->setObjectName(QStringLiteral("sidePanel"));
    thumbnails_ = new QListView(side_);
    thumbnails_->setObjectName(QStringLiteral("thumbnails"));
    thumbnailModel_ = new ThumbnailModel(thumbnails_);
    thumbnails_->setModel(thumbnailModel_);
    thumbnails_->setItemDelegate(new ThumbnailDelegate(thumbnails_));
    thumbnails_->setUniformItemSizes(true);
    thumbnails_->setIconSize(thumbnailModel_->thumbnailSize());
    // Each page under its number, one below the other: a number beside a
    // thumbnail in a narrow panel is cut.
    thumbnails_->setViewMode(QListView::IconMode);
    thumbnails_->setFlow(QListView::TopToBottom);
    thumbnails_->setWrapping(false);
    thumbnails_->setMovement(QListView::Static);
    thumbnails_->setResizeMode(QListView::Adjust);
    thumbnails_->setTextElideMode(Qt::ElideNone);
    thumbnails_->setSpacing(4);
    thumbnails_->setFocusPolicy(Qt::NoFocus);
    outline_ = new QTreeWidget(side_);
    outline_->setObjectName(QStringLiteral("outline"));
    outline_->setHeaderHidden(true);
    outline_->setFocusPolicy(Qt::NoFocus);
    view_ = new PageView(splitter_);
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({150, 800});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);

    connect(view_, &PageView::resized, this, [this] { applyZoom(); });
    connect(thumbnails_, &QListView::clicked, this,
            [this](const QModelIndex& index) { gotoPage(index.row() + 1); });
    connect(outline_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { gotoPage(item->data(0, Qt::UserRole).toInt()); });
    rebuildSidePanel(nullptr);
}

Viewer::~Viewer() = default;

Viewer::Busy::Busy(Viewer& viewer) : v(viewer) {
    v.generating_ = true;
    v.cancelRequested_ = false;
}

Viewer::Busy::~Busy() {
    v.generating_ = false;
}

void Viewer::setReport(Report* report) {
    report_ = report;
    setDocument(nullptr);
}

void Viewer::generate() {
    if (generating_ || !report_)
        return;
    Busy busy(*this);

    // The pages being made go with the engine when it throws.
    struct Forget {
        Viewer* v;
        ~Forget() {
            if (v->shown_ != v->doc_.get())
                v->show(v->doc_.get());
        }
    } forget{this};

    int lastPage = 0;
    const ProgressFn progress = [this, &lastPage](const Progress& p) {
        lastPage = p.page;
        if (p.document)
            show(p.document);
        setStatus(p.pass < p.passes ? reportText("CalculatingPage").arg(p.page)
                                    : reportText("GeneratingPage").arg(p.page));
        QApplication::processEvents(QEventLoop::AllEvents);
        return !cancelRequested_;
    };
    auto doc = generator_ ? generator_(progress) : rpt::generate(*report_, progress);
    const bool complete = doc->complete;
    generating_ = false;
    setDocument(std::move(doc));
    if (!complete)
        setStatus(reportText("GenerationCancelled").arg(lastPage));
}

void Viewer::show(const Document* doc) {
    if (doc == shown_) {
        // more pages of the one shown: new thumbnails, the page field's range,
        // and the outline as far as it goes, now and then
        if (thumbnailModel_->rowCount() < kThumbnailsAtOnce || thumbnailsAdded_.hasExpired()) {
            thumbnailModel_->pagesAdded();
            thumbnailsAdded_.setRemainingTime(kThumbnailsInterval);
        }
        if (doc && doc->showOutline && outlineRebuilt_.hasExpired())
            rebuildSidePanel(doc);
        return;
    }
    shown_ = doc;
    page_ = 0;
    view_->setDocument(doc);
    thumbnailModel_->setDocument(doc);
    thumbnails_->setIconSize(thumbnailModel_->thumbnailSize());
    rebuildSidePanel(doc);
    applyZoom();
    if (doc)
        gotoPage(1);
}

void Viewer::setDocument(std::unique_ptr<Document> doc) {
    // The pages shown while they were made are these: the user stays on his page.
    const bool same = doc && doc.get() == shown_;
    doc_ = std::move(doc);
    if (!same)
        page_ = 0;
    shown_ = doc_.get();
    view_->setDocument(shown_);
    thumbnailModel_->setDocument(shown_); // the page counts are in now
    thumbnails_->setIconSize(thumbnailModel_->thumbnailSize());
    rebuildSidePanel(shown_);
    applyZoom();
    if (doc_) {
        view_->setPage(page_);
        thumbnails_->setCurrentIndex(thumbnailModel_->index(page_));
        emit pageChanged(absolutePageNo());
        showPageStatus();
    }
}

void Viewer::rebuildSidePanel(const Document* doc) {
    outlineRebuilt_.setRemainingTime(kOutlineInterval);
    const int aba = side_->currentIndex();
    outline_->clear();
    while (side_->count() > 0)
        side_->removeTab(0);
    const bool withOutline = doc && doc->showOutline;
    const bool withThumbnails = !doc || doc->showThumbnails;
    if (withOutline) {
        auto* root = new QTreeWidgetItem(outline_, QStringList{doc->title});
        root->setData(0, Qt::UserRole, 1);
        addOutlineItems(root, doc->outline);
        auto* pages = new QTreeWidgetItem(root, QStringList{reportText("Pages")});
        pages->setData(0, Qt::UserRole, 1);
        for (int p = 1; p <= doc->pageCount(); ++p) {
            auto* item = new QTreeWidgetItem(pages, QStringList{reportText("Page").arg(p)});
            item->setData(0, Qt::UserRole, p);
        }
        root->setExpanded(true);
        side_->addTab(outline_, reportText("Outline"));
    }
    if (withThumbnails)
        side_->addTab(thumbnails_, reportText("Thumbnails"));
    // A list the panel does not show as a tab is still a child of it, and would
    // lie over the other one; the tabs' own visibility is the panel's business.
    if (!withOutline)
        outline_->hide();
    if (!withThumbnails)
        thumbnails_->hide();
    side_->tabBar()->setVisible(side_->count() > 1);
    side_->setVisible(side_->count() > 0);
    // Rebuilt as pages come, the panel stays on the tab the user chose.
    if (aba >= 0 && aba < side_->count())
        side_->setCurrentIndex(aba);
}

int Viewer::pageCount() const {
    return shown_ ? shown_->pageCount() : 0;
}

void Viewer::gotoPage(int page) {
    if (!shown_ || pageCount() == 0)
        return;
    page_ = std::clamp(page, 1, pageCount()) - 1;
    view_->setPage(page_);
    thumbnails_->setCurrentIndex(thumbnailModel_->index(page_));
    if (!generating_) // the status says which page is being made until the end
        showPageStatus();
    // The page field shows the page even when the request named another one.
    emit pageChanged(absolutePageNo());
}

void Viewer::showPageStatus() {
    setStatus(reportText("PageOf").arg(absolutePageNo()).arg(pageCount()));
}

void Viewer::setZoomMode(ZoomMode mode) {
    zoomMode_ = mode;
    applyZoom();
}

void Viewer::setZoomPercentage(int percent) {
    zoomPercentage_ = std::max(1, percent);
    zoomMode_ = ZoomMode::Percentage;
    applyZoom();
}

double Viewer::scale() const {
    return view_->scale();
}

void Viewer::applyZoom() {
    const QSizeF paper =
        shown_ ? shown_->paper : (report_ ? report_->page.paper : QSizeF(297, 210));
    const QSize area =
        view_->viewport()->size() - QSize(2 * PageView::kDeadSpace, 2 * PageView::kDeadSpace);
    double s = logicalDpiX() / 25.4 * zoomPercentage_ / 100.0;
    if (zoomMode_ == ZoomMode::PageWidth)
        s = area.width() / paper.width();
    else if (zoomMode_ == ZoomMode::WholePage)
        s = std::min(area.width() / paper.width(), area.height() / paper.height());
    view_->setScale(std::max(0.05, s));
}

QAbstractScrollArea* Viewer::scrollArea() const {
    return view_;
}

int Viewer::thumbnailsPainted() const {
    return thumbnailModel_->painted();
}

void Viewer::setStatus(const QString& text) {
    if (text == status_)
        return;
    status_ = text;
    emit statusChanged(status_);
}

bool Viewer::print() {
    if (generating_ || !report_)
        return false;
    // The pages first: the dialog then knows how many there are, and a range
    // past the last cannot be asked for.
    if (!doc_ || !doc_->complete) {
        generate();
        if (!doc_ || !doc_->complete)
            return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(*report_, printer, pageCount(), window()))
        return false;
    setStatus(reportText("Printing"));
    // Busy as while generating: the window's events go on, and closing it
    // cancels the file being written.
    Busy busy(*this);
    const bool printed = printPages(*doc_, printer, [this](const Progress& p) {
        setStatus(reportText("WritingPage").arg(p.page).arg(p.pages));
        QApplication::processEvents(QEventLoop::AllEvents);
        return !cancelRequested_;
    });
    generating_ = false;
    showPageStatus();
    return printed;
}

} // namespace rpt
