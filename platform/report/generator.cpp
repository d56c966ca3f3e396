/*
 * Lays a Report out into a Document of pages of placed items. generate builds an Engine, which
 * runs the report once per pass, with each pass starting a fresh Document and only the last one
 * adding items to pages. Bands are laid out as blocks: layoutBlock works out each component's top
 * and height relative to the band, growing wrapped texts and shifting dependants below their
 * anchors. place then puts the block at the running y_, first breaking the page when it does not
 * fit. A page break prints the page footer, starts a page, prints its header and reprints the open
 * group headers. Page counts are written into their items once the pass ends, and the progress
 * callback can cancel between pages.
 */
#include "generator.h"

#include "fonts.h"
#include "report_texts.h"

#include <QDate>
#include <algorithm>
#include <optional>
#include <unordered_map>

namespace rpt {

namespace {

// Thrown from finishPage when the progress callback answers false. run catches it and returns the
// pages built so far, marked incomplete.
struct Cancelled {};

// An item laid out inside a block of a band, before the block finds its page.
struct Pending {
    Item item; // x, y relative to the block
    QString text;
    const SystemVariable* pageCount = nullptr; // text known only at the end
};

// Where a page-count text sits, as the page's index from zero and the item's index within that
// page. runPass fills it in once the total is known.
struct CountPatch {
    int page;
    std::size_t item;
    const SystemVariable* variable;
};

// The last style a component printed with, and that style's index in the document.
struct StyleCache {
    Style style;
    quint16 index;
};

// Millimetres per typographic point: a 1 pt line is about 0.353 mm wide.
constexpr double kPointMm = 25.4 / 72.0;

class Engine {
public:
    Engine(Report& root, const ProgressFn& progress, const BandFn& bands)
        : root_(root), progress_(progress), bands_(bands) {}
    std::unique_ptr<Document> run();

private:
    void runPass(int pass);
    void runReport(Report& r, double xOffset);
    void walkRows(Report& r, Pipeline& p, double xOffset, std::vector<Variable*>& vars);
    void printBand(Report& r, Band* band, double xOffset);
    double layoutBlock(Report& r, const std::vector<Component*>& comps, double origin,
                       const Component* originAnchor, double xOffset);
    void layoutComponent(Report& r, const Component& c, double top, double height, double xOffset);
    void reportBlock(Report& r, const Band& band, const std::vector<Component*>& comps);
    double componentHeight(Report& r, const Component& c);
    const QStringList& wrapped(const TextComponent& c, const QString& text);
    void place(double height);
    void startPage();
    void finishPage();
    void ensureSpace(double height);

    QString textOf(Report& r, const TextComponent& c, bool* number = nullptr);
    void fit(QString& text, FontSpec& font, quint8& align, double width, bool number);
    void keepWithNext(double height);
    void reprintHeaders();
    QString valueText(const QVariant& v, const DisplayFormat& f, const Report& r) const;
    int fieldIndex(Report& r, const DBText& c);
    quint16 styleOf(const Component& c, const Style& style);
    quint16 sourceOf(const Component& c);
    void addOutline(int level, const QString& text);
    void placeOutline();

    Report& root_;
    const ProgressFn& progress_;
    const BandFn& bands_;
    bool authorPending_ = false; // the author's field has not printed yet
    std::unique_ptr<Document> doc_;
    int pass_ = 1;
    // False on every pass but the last. Those passes walk the rows, run the events and break
    // pages, but add no items.
    bool emit_ = true;
    double y_ = 0;
    double bodyBottom_ = 0;
    int page_ = 0;
    bool bodyOnPage_ = false;
    bool inPageBand_ = false;
    // Bumped for each report run, so the DBText field indexes cached in fields_ are resolved again
    // against that run's pipeline.
    int epoch_ = 0;
    // The last page's size: the next one is laid out without growing its buffers.
    std::size_t lastItems_ = 256;
    qsizetype lastTextChars_ = 4096;
    Page openPage_; // the page being laid out; packed into the document when finished
    NumberSeparators sep_;
    QDateTime printed_;
    TextMeasurer measurer_;
    std::vector<Pending> pending_;
    std::vector<std::pair<double, double>> placed_; // layoutBlock's, kept for its capacity
    struct Wrapped {
        bool valid = false;
        QString text;
        FontSpec font;
        double width = 0;
        QStringList lines;
    };
    std::unordered_map<const Component*, Wrapped> wrapped_;
    std::vector<CountPatch> patches_;
    std::unordered_map<const Component*, StyleCache> styles_;
    std::unordered_map<const Component*, quint16> sources_;
    std::unordered_map<const DBText*, std::pair<int, int>> fields_; // epoch, index
    // Headers of the groups being printed that repeat on each new page, outermost first.
    struct OpenHeader {
        Report* report;
        Group* group;
        double xOffset;
    };
    std::vector<OpenHeader> openHeaders_;
    bool reprinting_ = false;
    std::vector<int> outlinePath_;
    std::vector<std::vector<int>> unplacedOutline_; // nodes waiting for their page
};

std::unique_ptr<Document> Engine::run() {
    sep_ = NumberSeparators::fromLocale();
    // A print time fixed by the report keeps every date and time text the same across passes.
    // Otherwise the clock is read once, so all pages show one time.
    printed_ = root_.printDateTime.isValid() ? root_.printDateTime : QDateTime::currentDateTime();
    // A passes setting below one runs a single pass.
    const int passes = std::max(1, root_.passes);
    try {
        for (pass_ = 1; pass_ <= passes; ++pass_) {
            emit_ = pass_ == passes;
            runPass(pass_);
        }
        doc_->complete = true;
    } catch (const Cancelled&) {
        doc_->complete = false;
    }
    // After a cancel, this is the document of the pass that was running, holding the pages it
    // finished.
    return std::move(doc_);
}

void Engine::runPass(int pass) {
    doc_ = std::make_unique<Document>();
    doc_->title = root_.documentTitle.isEmpty() ? root_.name() : root_.documentTitle;
    doc_->author = root_.author;
    doc_->subject = root_.subject;
    authorPending_ = !root_.authorField.isEmpty();
    doc_->created = printed_;
    doc_->paper = root_.page.paper;
    doc_->showOutline = root_.showOutline;
    doc_->showThumbnails = root_.showThumbnails;
    // Style and source indexes belong to the document just replaced, so their caches start over.
    styles_.clear();
    sources_.clear();
    patches_.clear();
    outlinePath_.clear();
    unplacedOutline_.clear();
    openHeaders_.clear();
    page_ = 0;
    // The report's own event fills what its page header shows (logo, filter
    // captions), so it runs before the first page starts.
    if (root_.beforePrint)
        root_.beforePrint(root_);
    startPage();
    runReport(root_, 0);
    finishPage();
    // Page counts are known only now; their texts are filled in afterwards.
    for (const CountPatch& p : patches_) {
        const QString total = QString::number(page_);
        const QString text = p.variable->what == SystemVariable::What::PageCount
                                 ? total
                                 : i18n::reportText("PageNofM").arg(p.page + 1).arg(total);
        doc_->setPageText(p.page, p.item, text);
    }
}

void Engine::runReport(Report& r, double xOffset) {
    ++epoch_;
    // The root's event has already run in runPass, before its first page header.
    if (r.beforePrint && &r != &root_)
        r.beforePrint(r);
    Pipeline* p = r.pipeline;
    if (p)
        p->first();
    const bool empty = p && p->eof();
    // A sub-report with no rows prints nothing, not even its title or summary, unless
    // printWhenEmpty is set. The root goes on to print its bands regardless.
    if (empty && !r.printWhenEmpty && &r != &root_)
        return;

    // Variables computed over this report's rows.
    std::vector<Variable*> vars;
    // Only variables that compute over rows are reset here and fed by walkRows.
    for (Band* b : r.bands())
        for (const auto& c : b->components())
            if (c->kind() == Component::Kind::Variable) {
                auto* v = static_cast<Variable*>(c.get());
                if (v->calc != Variable::Calc::None) {
                    v->reset();
                    vars.push_back(v);
                }
            }

    if (p && !empty) {
        // A title (the bar over a sub-report's rows) goes with the first row.
        double first = 0;
        // The title, one detail row and every visible group header must fit together. With a title
        // of 8 mm, a detail of 5 mm and one header of 6 mm, 19 mm must remain below, or the page
        // breaks first.
        for (Band* b : {r.band(BandKind::Title), r.band(BandKind::Detail)})
            first += b && b->visible ? b->height : 0;
        for (const auto& g : r.groups())
            first += g->header().visible ? g->header().height : 0;
        keepWithNext(first);
    }
    printBand(r, r.band(BandKind::Title), xOffset);
    // Without a pipeline, the detail band prints once; with an empty pipeline, it does not print.
    if (!p)
        printBand(r, r.band(BandKind::Detail), xOffset);
    else if (!empty)
        walkRows(r, *p, xOffset, vars);
    printBand(r, r.band(BandKind::Summary), xOffset);
}

void Engine::walkRows(Report& r, Pipeline& p, double xOffset, std::vector<Variable*>& vars) {
    const auto& groups = r.groups();
    const int count = int(groups.size());
    std::vector<int> keyIndex(count);
    std::vector<QVariant> keys(count);
    std::vector<int> titleIndex(count);
    for (int g = 0; g < count; ++g) {
        keyIndex[g] = p.fieldIndex(groups[g]->field);
        titleIndex[g] =
            groups[g]->outlineField.isEmpty() ? keyIndex[g] : p.fieldIndex(groups[g]->outlineField);
    }
    // A group whose field the pipeline lacks reads an invalid value on every row, so its key never
    // changes and it never breaks.
    auto keyAt = [&](int g) { return keyIndex[g] < 0 ? QVariant() : p.value(keyIndex[g]); };

    struct Source {
        Variable* var;
        Pipeline* pipe;
        int index;
    };
    std::vector<Source> sources;
    for (Variable* v : vars) {
        Pipeline* pipe = v->pipeline ? v->pipeline : &p;
        // A variable reads its own pipeline when it has one and the report's otherwise. A field
        // that is missing feeds it no value.
        sources.push_back({v, pipe, pipe->fieldIndex(v->field)});
    }

    // Only the root report's groups add outline nodes.
    const bool outline = &r == &root_;
    Band* detail = r.band(BandKind::Detail);
    auto openGroups = [&](int level) {
        // The headers of the groups opening from `level` inward are kept on one page together with
        // one detail row.
        double headers = detail && detail->visible ? detail->height : 0;
        for (int g = level; g < count; ++g)
            headers += groups[g]->header().visible ? groups[g]->header().height : 0;
        keepWithNext(headers);
        for (int g = level; g < count; ++g) {
            // The key is stored for the break test, and the variables this group resets start over
            // as it opens.
            keys[g] = keyAt(g);
            for (Variable* v : vars)
                if (v->resetGroup == groups[g].get())
                    v->reset();
            if (outline && groups[g]->outline) {
                // a group without nodes of its own leaves no level in the outline:
                // its inner groups' nodes hang from the nearest outer one that has
                int depth = 0;
                // With groups region (outline), branch (no outline) and city (outline), city's
                // node sits at depth 1, directly under region.
                for (int h = 0; h < g; ++h)
                    depth += groups[h]->outline ? 1 : 0;
                addOutline(depth, titleIndex[g] < 0 ? QString()
                                                    : valueText(p.value(titleIndex[g]), {}, r));
            }
            printBand(r, &groups[g]->header(), xOffset);
            // The header is listed only after it has printed: a page break taken while placing it
            // must not reprint it above itself.
            if (groups[g]->reprintHeaderOnNewPage)
                openHeaders_.push_back({&r, groups[g].get(), xOffset});
        }
    };

    openGroups(0);
    int row = 0;
    while (!p.eof()) {
        // Variables take in this row before the detail band prints, so the detail shows a running
        // value that already includes it.
        for (const Source& s : sources)
            s.var->accumulate(s.index < 0 ? std::nullopt : s.pipe->decimal(s.index));
        printBand(r, r.band(BandKind::Detail), xOffset);
        // The current row is kept: the footers, and the summary after the loop, move back to it.
        row = p.recNo();
        p.next();
        // level is the outermost group whose key changed on the new row, and at the end of the
        // rows every group closes. With groups region and city, a new city in the same region
        // gives level 1, while a new region gives 0 and closes both.
        int level = count;
        if (p.eof()) {
            level = 0;
        } else {
            for (int g = 0; g < count; ++g)
                if (keyAt(g) != keys[g]) {
                    level = g;
                    break;
                }
        }
        if (level < count) {
            // Footers see the group's last row.
            p.moveTo(row);
            // Footers close from the innermost group outward. A group that reprints its header
            // leaves openHeaders_ as its footer prints.
            for (int g = count - 1; g >= level; --g) {
                printBand(r, &groups[g]->footer(), xOffset);
                if (!openHeaders_.empty() && openHeaders_.back().group == groups[g].get())
                    openHeaders_.pop_back();
            }
            // Back to the new row, whose groups now open from `level` inward.
            p.moveTo(row + 1);
            if (!p.eof())
                openGroups(level);
        }
    }
    // The summary reads the last row, as the footers did.
    p.moveTo(row);
}

// Starts a new page now when what must stay together does not fit below.
void Engine::keepWithNext(double height) {
    // Inside a page header or footer no break may happen, and reprinted headers already stand at
    // the top of a new page.
    if (!inPageBand_ && !reprinting_)
        ensureSpace(height);
}

// The headers of the groups that continue on this page, at its top.
void Engine::reprintHeaders() {
    if (openHeaders_.empty() || reprinting_)
        return;
    reprinting_ = true;
    // Only these headers: a band event that opens another group must not add
    // to the list while it is walked.
    const std::vector<OpenHeader> headers = openHeaders_;
    for (const OpenHeader& h : headers)
        printBand(*h.report, &h.group->header(), h.xOffset);
    reprinting_ = false;
}

void Engine::addOutline(int level, const QString& text) {
    // Cutting the path to `level` keeps the new node's parents. The path holds indexes, not
    // pointers, because pushing siblings can move the vectors' elements.
    outlinePath_.resize(level);
    std::vector<OutlineNode>* siblings = &doc_->outline;
    for (int i : outlinePath_)
        siblings = &(*siblings)[i].children;
    // The node points at the current page, counted from zero, until placeOutline moves it.
    siblings->push_back({text, page_ - 1, {}});
    outlinePath_.push_back(int(siblings->size()) - 1);
    unplacedOutline_.push_back(outlinePath_);
}

// A group's node points at the page where its first printed block lands, not at
// the foot of the previous page where an empty header may have been placed.
void Engine::placeOutline() {
    for (const auto& path : unplacedOutline_) {
        OutlineNode* node = nullptr;
        std::vector<OutlineNode>* siblings = &doc_->outline;
        for (int i : path) {
            node = &(*siblings)[i];
            siblings = &node->children;
        }
        node->page = page_ - 1;
    }
    unplacedOutline_.clear();
}

// Which sub-report, if any, a component hangs below (directly or through others).
const SubReport* anchorSubReport(const Component* c) {
    // Follows the shift chain upward and returns the first sub-report met, so a text hanging below
    // another text that hangs below a sub-report belongs to that sub-report.
    for (const Component* a = c->shiftRelativeTo; a; a = a->shiftRelativeTo)
        if (a->kind() == Component::Kind::SubReport)
            return static_cast<const SubReport*>(a);
    return nullptr;
}

void Engine::printBand(Report& r, Band* band, double xOffset) {
    if (!band)
        return;
    // The event runs before the visibility check, so it can hide the band for this row.
    if (band->beforePrint)
        band->beforePrint(*band);
    if (!band->visible)
        return;

    std::vector<const SubReport*> subs;
    for (const auto& c : band->components())
        if (c->kind() == Component::Kind::SubReport)
            subs.push_back(static_cast<const SubReport*>(c.get()));

    std::vector<Component*> block;
    if (subs.empty()) {
        for (const auto& c : band->components())
            block.push_back(c.get());
        reportBlock(r, *band, block);
        const double bottom = layoutBlock(r, block, 0, nullptr, xOffset);
        // A band grows to hold wrapped texts and shifted components, and only a dynamic band also
        // shrinks. With a design height of 10 mm and contents reaching 14 mm it takes 14; with
        // contents reaching 6 mm it takes 10, or 6 if dynamic.
        place(band->dynamicHeight ? bottom : std::max(band->height, bottom));
        return;
    }

    // A band holding sub-reports prints in segments: what stands above the
    // first sub-report, then each sub-report's rows, then what hangs below it.
    std::sort(subs.begin(), subs.end(),
              [](const SubReport* a, const SubReport* b) { return a->rect.top() < b->rect.top(); });
    // The first segment holds the components tied to no sub-report, laid out from the band's top;
    // y_ then advances by the first sub-report's top.
    for (const auto& c : band->components())
        if (c->kind() != Component::Kind::SubReport && !anchorSubReport(c.get()))
            block.push_back(c.get());
    reportBlock(r, *band, block);
    layoutBlock(r, block, 0, nullptr, xOffset);
    place(subs.front()->rect.top());
    for (const SubReport* s : subs) {
        // The sub-report's rows print at y_, moved right by its left edge.
        if (s->visible)
            runReport(s->report(), xOffset + s->rect.left());
        block.clear();
        for (const auto& c : band->components())
            if (anchorSubReport(c.get()) == s)
                block.push_back(c.get());
        reportBlock(r, *band, block);
        // Components below this sub-report take its bottom as their origin, so one designed 5 mm
        // below it lands 5 mm below its last row.
        place(std::max(0.0, layoutBlock(r, block, s->rect.bottom(), s, xOffset)));
    }
}

void Engine::reportBlock(Report& r, const Band& band, const std::vector<Component*>& comps) {
    // Values are reported on the emitting pass only, and reprinted headers are not reported again.
    if (!bands_ || !emit_ || reprinting_)
        return;
    std::vector<PrintedValue> values;
    values.reserve(comps.size());
    for (const Component* c : comps) {
        if (!c->visible)
            continue;
        if (c->kind() == Component::Kind::CheckBox) {
            const bool checked = static_cast<const CheckBox*>(c)->checked;
            // A check box reports "1" when checked and an empty text otherwise.
            values.push_back({c, checked ? QStringLiteral("1") : QString(), std::nullopt});
            continue;
        }
        if (!c->isText())
            continue;
        const auto& t = static_cast<const TextComponent&>(*c);
        PrintedValue v{c, textOf(r, t), std::nullopt};
        if (c->kind() == Component::Kind::Variable) {
            v.number = static_cast<const Variable&>(t).value();
        } else if (c->kind() == Component::Kind::DBText) {
            const auto& d = static_cast<const DBText&>(t);
            Pipeline* p = d.pipeline ? d.pipeline : r.pipeline;
            const int index = p ? fieldIndex(r, d) : -1;
            // A numeric field also carries its decimal value next to the formatted text.
            if (index >= 0 && p->isNumeric(index))
                v.number = p->decimal(index);
        }
        values.push_back(std::move(v));
    }
    bands_(r, band, values);
}

double Engine::layoutBlock(Report& r, const std::vector<Component*>& comps, double origin,
                           const Component* originAnchor, double xOffset) {
    pending_.clear();
    // Actual top and height of each component, anchors before their dependants.
    // Bands print once per row: the positions live in a buffer kept between blocks.
    constexpr double kUnplaced = -1e300;
    std::vector<std::pair<double, double>>& placed = placed_;
    // Every component starts unplaced and is placed at most once; the recursion below places an
    // anchor before its dependants.
    placed.assign(comps.size(), {kUnplaced, 0.0});
    auto indexOf = [&](const Component* c) {
        return int(std::find(comps.begin(), comps.end(), c) - comps.begin());
    };
    auto position = [&](auto& self, int i) -> std::pair<double, double> {
        if (placed[std::size_t(i)].first != kUnplaced)
            return placed[std::size_t(i)];
        const Component* c = comps[std::size_t(i)];
        double top = c->rect.top() - origin;
        const Component* a = c->shiftRelativeTo;
        // When the anchor is outside the block, or is the sub-report this block hangs from, the
        // designed top is kept relative to the origin.
        if (a && a != originAnchor) {
            if (const int anchor = indexOf(a); anchor < int(comps.size())) {
                const auto [aTop, aHeight] = self(self, anchor);
                // A dependant keeps its designed gap below its anchor's actual bottom. An anchor
                // at 10 mm that grew to 12 mm ends at 22, so a dependant designed 2 mm below it
                // starts at 24.
                top = aTop + aHeight + (c->rect.top() - a->rect.bottom());
            }
        }
        // An invisible component takes no height, so whatever hangs below it moves up.
        const double height = c->visible ? componentHeight(r, *c) : 0;
        placed[std::size_t(i)] = {top, height};
        return {top, height};
    };
    double bottom = 0;
    for (int i = 0; i < int(comps.size()); ++i) {
        const Component* c = comps[std::size_t(i)];
        const auto [top, height] = position(position, i);
        // Sub-reports and invisible components leave the block's bottom as it is.
        if (!c->visible || c->kind() == Component::Kind::SubReport)
            continue;
        bottom = std::max(bottom, top + height);
        layoutComponent(r, *c, top, height, xOffset);
    }
    return bottom;
}

double Engine::componentHeight(Report& r, const Component& c) {
    // Only a word-wrapped text grows. Three lines of 4.2 mm give 12.6 mm in a cell designed 5 mm
    // tall, and a text never shrinks below its design.
    if (!c.isText())
        return c.rect.height();
    const auto& t = static_cast<const TextComponent&>(c);
    if (!t.wordWrap)
        return c.rect.height();
    const QStringList& lines = wrapped(t, textOf(r, t));
    return std::max(c.rect.height(), lines.size() * measurer_.lineHeight(t.font));
}

// A wrapped text is measured for its band's height and then laid out: the lines
// are broken once for both.
const QStringList& Engine::wrapped(const TextComponent& c, const QString& text) {
    Wrapped& w = wrapped_[&c];
    // An event may have changed the font or the width since.
    if (!w.valid || w.text != text || w.width != c.rect.width() || !(w.font == c.font)) {
        w.lines = measurer_.wrap(c.font, text, c.rect.width());
        w.text = text;
        w.font = c.font;
        w.width = c.rect.width();
        w.valid = true;
    }
    return w.lines;
}

void Engine::layoutComponent(Report& r, const Component& c, double top, double height,
                             double xOffset) {
    // Heights come from componentHeight, so passes that do not emit still break pages at the same
    // places without building items.
    if (!emit_)
        return;
    // x is absolute on the page: the page margin, the sub-report's offset and the component's own
    // left edge.
    const double x = root_.page.left + xOffset + c.rect.left();
    auto item = [&](ItemKind kind, double ix, double iy, double iw, double ih, quint16 style,
                    quint8 flags = 0) {
        Pending p;
        p.item =
            Item{float(ix), float(iy), float(iw), float(ih), 0, 0, kind, flags, style, sourceOf(c)};
        return p;
    };
    const double w = c.rect.width();
    switch (c.kind()) {
    case Component::Kind::Line: {
        const auto& l = static_cast<const Line&>(c);
        Style s;
        s.pen = l.color;
        // Weights are given in points, and pen widths are kept in millimetres.
        s.penWidth = float(l.weight * kPointMm);
        const quint16 st = styleOf(c, s);
        switch (l.position) {
        case Line::Position::Top:
            pending_.push_back(item(ItemKind::Line, x, top, w, 0, st));
            break;
        case Line::Position::Bottom:
            pending_.push_back(item(ItemKind::Line, x, top + height, w, 0, st));
            break;
        case Line::Position::Left:
            pending_.push_back(item(ItemKind::Line, x, top, 0, height, st));
            break;
        case Line::Position::Right:
            pending_.push_back(item(ItemKind::Line, x + w, top, 0, height, st));
            break;
        }
        return;
    }
    case Component::Kind::Shape: {
        const auto& sh = static_cast<const Shape&>(c);
        Style s;
        s.fill = sh.fill;
        s.pen = sh.pen;
        // A shape without a pen colour gets no outline width.
        s.penWidth = sh.pen.isValid() ? float(sh.penWidth * kPointMm) : 0.f;
        pending_.push_back(item(ItemKind::Rect, x, top, w, height, styleOf(c, s)));
        return;
    }
    case Component::Kind::Image: {
        const auto& im = static_cast<const Image&>(c);
        if (im.picture.isNull())
            return;
        Pending p = item(ItemKind::Image, x, top, w, height, 0,
                         im.keepAspect || !im.stretch ? KeepAspect : 0);
        p.item.data = doc_->imageIndex(im.picture);
        pending_.push_back(std::move(p));
        return;
    }
    case Component::Kind::CheckBox: {
        Style s;
        s.penWidth = float(0.5 * kPointMm);
        pending_.push_back(item(ItemKind::CheckBox, x, top, w, height, styleOf(c, s),
                                static_cast<const CheckBox&>(c).checked ? Checked : 0));
        return;
    }
    case Component::Kind::SubReport:
        return;
    default:
        break;
    }

    const auto& t = static_cast<const TextComponent&>(c);
    if (t.background.isValid()) {
        Style s;
        s.fill = t.background;
        s.pen = QColor();
        // The background goes straight to the document's style table. styleOf keeps one style per
        // component, so the text style below would displace it and both would miss the cache on
        // every print.
        pending_.push_back(item(ItemKind::Rect, x, top, w, height, doc_->styleIndex(s)));
    }
    Style s;
    s.font = t.font;
    quint8 align = t.align == Align::Right    ? AlignRight
                   : t.align == Align::Center ? AlignCenter
                                              : AlignLeft;
    bool number = false;
    QString text = textOf(r, t, &number);
    // The first non-blank value of the report's author field becomes the document's author, once
    // per pass.
    if (authorPending_ && c.kind() == Component::Kind::DBText &&
        static_cast<const DBText&>(c).field == root_.authorField && !text.trimmed().isEmpty()) {
        doc_->author = text.trimmed();
        authorPending_ = false;
    }
    // Only single-line texts are fitted; a wrapped text grows instead.
    if (!t.wordWrap && !text.isEmpty())
        fit(text, s.font, align, w, number);
    const quint16 st = styleOf(c, s);
    if (!t.wordWrap) {
        // A single-line text keeps its designed height even when its band grew.
        Pending p = item(ItemKind::Text, x, top, w, c.rect.height(), st, align);
        p.text = std::move(text);
        if (c.kind() == Component::Kind::SystemVariable) {
            const auto& sv = static_cast<const SystemVariable&>(c);
            if (sv.what == SystemVariable::What::PageCount ||
                sv.what == SystemVariable::What::PageNofM)
                p.pageCount = &sv;
        }
        pending_.push_back(std::move(p));
        return;
    }
    const double lh = measurer_.lineHeight(t.font);
    const QStringList& lines = wrapped(t, text);
    for (int i = 0; i < lines.size(); ++i) {
        // Each wrapped line is an item of its own, one line height below the one before.
        Pending p = item(ItemKind::Text, x, top + i * lh, w, lh, st, align);
        p.text = lines[i];
        pending_.push_back(std::move(p));
    }
}

// A text wider than its cell never runs into its neighbour. The font shrinks in
// half-point steps down to 60% of its size (not below 3 pt); a text that still
// does not fit is clipped at its end, while a number prints as '#' marks across
// the cell instead: a number with digits cut off would read as another number.
void Engine::fit(QString& text, FontSpec& font, quint8& align, double width, bool number) {
    constexpr double kSlack = 0.01; // mm: rounding of the advances
    if (measurer_.fits(font, text, width + kSlack))
        return;
    // A 10 pt text tries 9.5, 9 and so on down to 6 pt, an 8 pt text stops at 5 pt, and a 4 pt
    // text stops at 3 pt.
    const double smallest = std::max(3.0, font.size * 0.6);
    FontSpec smaller = font;
    // The 1e-9 keeps a step that lands exactly on the limit from being lost to rounding.
    while (smaller.size - 0.5 >= smallest - 1e-9) {
        smaller.size -= 0.5;
        if (measurer_.fits(smaller, text, width + kSlack)) {
            font = smaller;
            return;
        }
    }
    // From here on the text prints at the smallest size tried.
    font = smaller;
    if (number) {
        // At least one mark is printed, followed by as many more as still fit.
        text.fill(QLatin1Char('#'), 1);
        while (measurer_.fits(font, text + QLatin1Char('#'), width + kSlack))
            text += QLatin1Char('#');
        return;
    }
    // Characters come off the end until the text fits, keeping at least one.
    while (text.size() > 1 && !measurer_.fits(font, text, width + kSlack))
        text.chop(1);
    align = AlignLeft; // the clipped text keeps its start
}

void Engine::place(double height) {
    // Finishing a page prints its footer and the next header through the same
    // buffer, so the block is taken out of it first.
    std::vector<Pending> items = std::move(pending_);
    // A moved-from vector is valid but unspecified, so clearing it leaves the page bands an empty
    // buffer.
    pending_.clear();
    if (!inPageBand_) {
        if (!reprinting_)
            ensureSpace(height);
        // Once a block stands on the page, the next block that does not fit breaks it. The first
        // block never does, so a block taller than the body prints instead of breaking pages
        // without end.
        bodyOnPage_ = true;
        // A block that is empty and has no height does not claim the waiting outline nodes.
        if (height > 0 || !items.empty())
            placeOutline();
    }
    if (emit_) {
        Page& page = openPage_;
        for (Pending& p : items) {
            p.item.y += float(y_);
            if (p.pageCount)
                patches_.push_back({page_ - 1, page.items().size(), p.pageCount});
            page.add(p.item, p.text);
        }
    }
    y_ += height;
    items.clear();
    // The emptied buffer goes back to pending_ and keeps its capacity.
    pending_ = std::move(items);
}

void Engine::ensureSpace(double height) {
    // The 1e-6 mm tolerance lets a block end exactly at the body's bottom. With y_ at 270, a 10 mm
    // block and the body ending at 277, the page breaks.
    if (bodyOnPage_ && y_ + height > bodyBottom_ + 1e-6) {
        finishPage();
        startPage();
        reprintHeaders();
    }
}

void Engine::startPage() {
    ++page_;
    if (emit_) {
        openPage_ = Page();
        openPage_.reserve(lastItems_, lastTextChars_);
    }
    const PageSetup& ps = root_.page;
    Band* footer = root_.band(BandKind::PageFooter);
    // The body ends where the page footer begins: 297 mm paper with a 10 mm margin and a 15 mm
    // footer leaves it at 272.
    bodyBottom_ = ps.paper.height() - ps.bottom - (footer ? footer->height : 0);
    y_ = ps.top;
    bodyOnPage_ = false;
    // The page header prints in page-band mode: it never breaks the page, does not count as body
    // and claims no outline nodes.
    inPageBand_ = true;
    printBand(root_, root_.band(BandKind::PageHeader), 0);
    inPageBand_ = false;
}

void Engine::finishPage() {
    if (Band* footer = root_.band(BandKind::PageFooter)) {
        // The footer sits at a fixed place at the foot of the page, whatever y_ the body reached.
        y_ = root_.page.paper.height() - root_.page.bottom - footer->height;
        inPageBand_ = true;
        printBand(root_, footer, 0);
        inPageBand_ = false;
    }
    if (emit_) {
        doc_->addPage(openPage_);
        // The next page reserves what this one used, but at least 64 items and 1024 characters.
        lastItems_ = std::max<std::size_t>(64, openPage_.items().size());
        lastTextChars_ = std::max<qsizetype>(1024, openPage_.textChars());
    }
    // Progress hears of each finished page, and the document goes with it only on the emitting
    // pass. An answer of false cancels the run.
    if (progress_ &&
        !progress_({pass_, std::max(1, root_.passes), page_, emit_ ? doc_.get() : nullptr}))
        throw Cancelled{};
}

int Engine::fieldIndex(Report& r, const DBText& c) {
    Pipeline* p = c.pipeline ? c.pipeline : r.pipeline;
    if (!p)
        return -1;
    // A new entry is stale whatever the epoch: the first page header prints
    // before any report has started one.
    auto& cached = fields_.try_emplace(&c, -1, -1).first->second;
    // A missing field, with an index below zero, is looked up again on every call instead of
    // staying cached.
    if (cached.first != epoch_ || cached.second < 0) {
        cached = {epoch_, p->fieldIndex(c.field)};
    }
    return cached.second;
}

QString Engine::textOf(Report& r, const TextComponent& c, bool* number) {
    switch (c.kind()) {
    case Component::Kind::Label:
        return static_cast<const Label&>(c).caption;
    case Component::Kind::Memo:
        return static_cast<const Memo&>(c).lines.join(QLatin1Char('\n'));
    case Component::Kind::DBText: {
        const auto& d = static_cast<const DBText&>(c);
        Pipeline* p = d.pipeline ? d.pipeline : r.pipeline;
        const int index = p ? fieldIndex(r, d) : -1;
        if (index < 0)
            return {};
        if (p->isNumeric(index)) {
            if (number)
                *number = true;
            const std::optional<Decimal> v = p->decimal(index);
            // A null numeric value prints as an empty text.
            return v ? d.format.format(*v, sep_) : QString();
        }
        return valueText(p->value(index), d.format, r);
    }
    case Component::Kind::Variable: {
        if (number)
            *number = true;
        const auto& v = static_cast<const Variable&>(c);
        return v.format.format(v.value(), sep_);
    }
    case Component::Kind::SystemVariable: {
        const auto& s = static_cast<const SystemVariable&>(c);
        switch (s.what) {
        case SystemVariable::What::PageNumber:
            // page_ counts from one, because it is bumped as each page starts.
            return QString::number(page_);
        case SystemVariable::What::PageCount:
        case SystemVariable::What::PageNofM:
            return QString(); // filled in when the count is known
        case SystemVariable::What::PrintDateTime:
            return printed_.toString(s.dateFormat.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm")
                                                            : s.dateFormat);
        case SystemVariable::What::PrintDate:
            return printed_.toString(s.dateFormat.isEmpty() ? r.shortDateFormat : s.dateFormat);
        case SystemVariable::What::PrintTime:
            return printed_.toString(s.dateFormat.isEmpty() ? QStringLiteral("hh:mm")
                                                            : s.dateFormat);
        }
        return {};
    }
    default:
        return {};
    }
}

QString Engine::valueText(const QVariant& v, const DisplayFormat& f, const Report& r) const {
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return f.format(v.toDouble(), sep_);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // Integers print as plain digits when no format is given; with a format, they are
        // formatted as doubles.
        return f.isEmpty() ? QString::number(v.toLongLong()) : f.format(v.toDouble(), sep_);
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A date-time at exactly midnight prints as its date alone; any other time adds hh:mm:ss.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(r.shortDateFormat);
        return dt.toString(r.shortDateFormat + QStringLiteral(" hh:mm:ss"));
    }
    case QMetaType::QDate:
        return v.toDate().toString(r.shortDateFormat);
    default:
        return v.toString();
    }
}

quint16 Engine::styleOf(const Component& c, const Style& style) {
    auto it = styles_.find(&c);
    // Each component has one cached style. A style that changed, for example through an event,
    // takes a fresh index and replaces the entry.
    if (it != styles_.end() && it->second.style == style)
        return it->second.index;
    const quint16 index = doc_->styleIndex(style);
    styles_[&c] = {style, index};
    return index;
}

quint16 Engine::sourceOf(const Component& c) {
    auto it = sources_.find(&c);
    if (it != sources_.end())
        return it->second;
    // Each component's name is registered in the document once per pass, since runPass clears this
    // cache.
    const quint16 index = doc_->sourceIndex(c.name());
    sources_.emplace(&c, index);
    return index;
}

} // namespace

std::unique_ptr<Document> generate(Report& report, const ProgressFn& progress,
                                   const BandFn& bands) {
    return Engine(report, progress, bands).run();
}

} // namespace rpt
