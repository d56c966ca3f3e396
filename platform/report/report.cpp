/*
 * Builds a report's bands and groups on demand and finds bands and components by name, through
 * sub-reports too. Each band slot is created on its first request and reused after. bands() gives
 * the printing order that every name lookup walks, and Band::find recurses into a sub-report's own
 * Report, so names resolve at any depth. requireBand, require and onBeforePrint turn a missing
 * name into NameNotFound.
 */
#include "report.h"

namespace rpt {

// The search is depth-first: a component's own name is checked before the search enters it as a
// sub-report, and the first match in the band's order wins.
Component* Band::find(const QString& name) const {
    for (const auto& c : components_) {
        if (c->name() == name)
            return c.get();
        if (c->kind() == Component::Kind::SubReport) {
            if (auto* found = static_cast<SubReport&>(*c).report().findComponent(name))
                return found;
        }
    }
    return nullptr;
}

SubReport::SubReport(QString name, QRectF rect)
    : Component(Kind::SubReport, name, rect), report_(std::make_unique<Report>(name)) {
    // A sub-report with no rows prints nothing, while the top report keeps the default of true.
    report_->printWhenEmpty = false;
}

SubReport::~SubReport() = default;

Report::Report(QString name) : name_(std::move(name)) {}
Report::~Report() = default;

// The first call creates the band, named after the report plus the suffix when no name is given
// (report R gives R.title). Later calls keep the band and its name, and change only the height,
// and only when it is positive.
Band& Report::ensureBand(std::unique_ptr<Band>& slot, BandKind kind, double height,
                         const QString& name, const char* fallback) {
    if (!slot)
        slot = std::make_unique<Band>(kind, name.isEmpty() ? name_ + QLatin1String(fallback) : name,
                                      height);
    else if (height > 0)
        slot->height = height;
    return *slot;
}

Band& Report::title(double h, const QString& n) {
    return ensureBand(title_, BandKind::Title, h, n, ".title");
}
Band& Report::pageHeader(double h, const QString& n) {
    return ensureBand(pageHeader_, BandKind::PageHeader, h, n, ".header");
}
Band& Report::detail(double h, const QString& n) {
    return ensureBand(detail_, BandKind::Detail, h, n, ".detail");
}
Band& Report::summary(double h, const QString& n) {
    return ensureBand(summary_, BandKind::Summary, h, n, ".summary");
}
Band& Report::pageFooter(double h, const QString& n) {
    return ensureBand(pageFooter_, BandKind::PageFooter, h, n, ".footer");
}

Band* Report::band(BandKind kind) const {
    switch (kind) {
    case BandKind::Title:
        return title_.get();
    case BandKind::PageHeader:
        return pageHeader_.get();
    case BandKind::Detail:
        return detail_.get();
    case BandKind::Summary:
        return summary_.get();
    case BandKind::PageFooter:
        return pageFooter_.get();
    default:
        return nullptr;
    }
}

Group& Report::addGroup(const QString& name, const QString& field, const QString& headerName,
                        const QString& footerName) {
    // Header and footer default to the group's name with .header and .footer added.
    groups_.push_back(std::make_unique<Group>(
        name, field, headerName.isEmpty() ? name + QLatin1String(".header") : headerName,
        footerName.isEmpty() ? name + QLatin1String(".footer") : footerName));
    return *groups_.back();
}

std::vector<Band*> Report::bands() const {
    std::vector<Band*> out;
    // With groups A then B the order is page header, title, A.header, B.header, detail, B.footer,
    // A.footer, summary, page footer, so footers close from the innermost group out.
    for (Band* b : {pageHeader_.get(), title_.get()})
        if (b)
            out.push_back(b);
    for (const auto& g : groups_)
        out.push_back(&g->header());
    if (detail_)
        out.push_back(detail_.get());
    for (auto it = groups_.rbegin(); it != groups_.rend(); ++it)
        out.push_back(&(*it)->footer());
    for (Band* b : {summary_.get(), pageFooter_.get()})
        if (b)
            out.push_back(b);
    return out;
}

Band* Report::findBand(const QString& name) const {
    for (Band* b : bands()) {
        if (b->name() == name)
            return b;
        // A band's sub-reports are searched right after the band's own name, before the next band.
        for (const auto& c : b->components())
            if (c->kind() == Component::Kind::SubReport)
                if (Band* found = static_cast<SubReport&>(*c).report().findBand(name))
                    return found;
    }
    return nullptr;
}

Component* Report::findComponent(const QString& name) const {
    for (Band* b : bands())
        if (Component* c = b->find(name))
            return c;
    return nullptr;
}

Band& Report::requireBand(const QString& name) const {
    if (Band* b = findBand(name))
        return *b;
    throw NameNotFound(name_, name);
}

Band& Report::onBeforePrint(const QString& bandName, std::function<void(Band&)> handler) {
    Band& b = requireBand(bandName);
    // Replaces any handler set earlier on that band.
    b.beforePrint = std::move(handler);
    return b;
}

NameNotFound::NameNotFound(const QString& report, const QString& name)
    : std::runtime_error(QStringLiteral("O relatório %1 não tem o componente %2.")
                             .arg(report, name)
                             .toStdString()) {}

} // namespace rpt
