#pragma once
// Band: a horizontal strip of a report printed at a moment of the data walk
// (title, page header, detail, group header/footer, summary, page footer).
#include "component.h"

#include <functional>
#include <memory>
#include <vector>

namespace rpt {

enum class BandKind { Title, PageHeader, Detail, GroupHeader, GroupFooter, Summary, PageFooter };

class Band {
public:
    Band(BandKind kind, QString name, double height)
        : height(height), kind_(kind), name_(std::move(name)) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind kind() const { return kind_; }
    const QString& name() const { return name_; }

    double height;              // mm; the band grows with wrapping texts
    bool dynamicHeight = false; // height follows the content, even below the design height
    bool visible = true;
    // Runs before each printing of the band; it may change captions, values,
    // visibility, and re-open queries.
    std::function<void(Band&)> beforePrint;

    template <class T, class... Args> T& add(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        components_.push_back(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* find(const QString& name) const;

private:
    BandKind kind_;
    QString name_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Group: breaks whenever the value of a field changes. Its footer prints while
// the data still stands on the group's last row. Its header is never left alone
// at the foot of a page: it moves to the next page with the first row under it.
class Group {
public:
    Group(QString name, QString field, QString headerName, QString footerName)
        : field(std::move(field)), name_(std::move(name)),
          header_(BandKind::GroupHeader, std::move(headerName), 0),
          footer_(BandKind::GroupFooter, std::move(footerName), 0) {}

    const QString& name() const { return name_; }
    QString field;
    bool outline = true; // an outline node for each break
    // The field whose value titles the outline nodes (a caption beside a
    // code); empty: the group's own field.
    QString outlineField;
    // The header prints again at the top of each page the group continues on.
    bool reprintHeaderOnNewPage = false;
    Band& header() { return header_; }
    Band& footer() { return footer_; }
    const Band& header() const { return header_; }
    const Band& footer() const { return footer_; }

private:
    QString name_;
    Band header_;
    Band footer_;
};

} // namespace rpt
