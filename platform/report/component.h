#pragma once
// Components placed on a band: texts (label, data field, variable, system
// field, memo), graphics (line, shape, image, check box) and sub-reports.
// Positions are millimetres from the band's top-left corner.
#include "display_format.h"
#include "font_style.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QStringList>
#include <memory>
#include <optional>

namespace rpt {

class Group;
class Pipeline;
class Report;

enum class Align { Left, Center, Right };

class Component {
public:
    enum class Kind {
        Label,
        DBText,
        Variable,
        SystemVariable,
        Memo,
        Line,
        Shape,
        Image,
        CheckBox,
        SubReport
    };

    Component(Kind kind, QString name, QRectF rect)
        : rect(rect), kind_(kind), name_(std::move(name)) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Kind kind() const { return kind_; }
    const QString& name() const { return name_; }
    bool isText() const { return kind_ <= Kind::Memo; }

    QRectF rect; // mm within the band
    bool visible = true;
    // Printed below this component, moved down by as much as it grows (a region
    // under a sub-report, a caption under a wrapping description).
    Component* shiftRelativeTo = nullptr;
    int tag = 0; // free for band events (the logo is loaded only once)
    // The column of a column grid it prints in (by the column's field); empty
    // outside a grid. Exports read the figures by it.
    QString gridColumn;

private:
    Kind kind_;
    QString name_;
};

// Common ground of the components that print one text.
class TextComponent : public Component {
public:
    using Component::Component;
    FontSpec font;
    Align align = Align::Left;
    bool wordWrap = false; // breaks into lines inside its width; the band stretches
    QColor background;     // invalid: transparent
};

class Label : public TextComponent {
public:
    Label(QString name, QRectF rect, QString caption = {})
        : TextComponent(Kind::Label, std::move(name), rect), caption(std::move(caption)) {}
    QString caption;
};

// The value of a field of a pipeline's current row.
class DBText : public TextComponent {
public:
    DBText(QString name, QRectF rect, Pipeline* pipeline, QString field, QString format = {})
        : TextComponent(Kind::DBText, std::move(name), rect), pipeline(pipeline),
          field(std::move(field)), format(format) {}
    Pipeline* pipeline; // null: the pipeline of the report that prints it
    QString field;
    DisplayFormat format;
};

// A number the engine computes over the rows of its report (sum, average,
// count, reset at a group or at the start of the report) or that band events set.
class Variable : public TextComponent {
public:
    enum class Calc { None, Sum, Average, Count };

    Variable(QString name, QRectF rect, QString format = {})
        : TextComponent(Kind::Variable, std::move(name), rect), format(format) {}

    Calc calc = Calc::None;
    QString field;                // summed field
    Pipeline* pipeline = nullptr; // null: the report's pipeline
    Group* resetGroup = nullptr;  // null: reset when its report starts
    DisplayFormat format;

    // Sum over a group or the report, in one call.
    Variable& sumOf(QString f, Group* reset = nullptr) {
        calc = Calc::Sum;
        field = std::move(f);
        resetGroup = reset;
        return *this;
    }
    Variable& averageOf(QString f, Group* reset = nullptr) {
        calc = Calc::Average;
        field = std::move(f);
        resetGroup = reset;
        return *this;
    }

    // Exact: sums of database values add their decimal digits, not doubles.
    Decimal value() const;
    void setValue(const Decimal& v) { value_ = v; }
    void setValue(double v) { value_ = Decimal::fromDouble(v); }
    void reset();
    // Null (nothing) counts only towards Count.
    void accumulate(const std::optional<Decimal>& v);

private:
    Decimal value_;
    Decimal sum_;
    long long count_ = 0;
};

class SystemVariable : public TextComponent {
public:
    enum class What { PageNumber, PageCount, PageNofM, PrintDateTime, PrintDate, PrintTime };
    SystemVariable(QString name, QRectF rect, What what, QString dateFormat = {})
        : TextComponent(Kind::SystemVariable, std::move(name), rect), what(what),
          dateFormat(std::move(dateFormat)) {}
    What what;
    QString dateFormat; // QDateTime format; empty: "dd/MM/yyyy hh:mm"
};

// Several lines of text that wrap and stretch their band.
class Memo : public TextComponent {
public:
    Memo(QString name, QRectF rect, QStringList lines = {})
        : TextComponent(Kind::Memo, std::move(name), rect), lines(std::move(lines)) {
        wordWrap = true;
    }
    QStringList lines;
};

class Line : public Component {
public:
    enum class Position { Top, Bottom, Left, Right };
    Line(QString name, QRectF rect, Position position = Position::Top)
        : Component(Kind::Line, std::move(name), rect), position(position) {}
    Position position;
    double weight = 0.75; // points
    QColor color = Qt::black;
};

class Shape : public Component {
public:
    Shape(QString name, QRectF rect, QColor fill = Qt::white)
        : Component(Kind::Shape, std::move(name), rect), fill(fill) {}
    QColor fill;
    QColor pen = Qt::black; // invalid: no border
    double penWidth = 0.75; // points
};

class Image : public Component {
public:
    Image(QString name, QRectF rect) : Component(Kind::Image, std::move(name), rect) {}
    QImage picture;
    bool stretch = true;     // fill the rectangle
    bool keepAspect = false; // when stretching
};

// A small black box, ticked or clear.
class CheckBox : public Component {
public:
    CheckBox(QString name, QRectF rect, bool checked = false)
        : Component(Kind::CheckBox, std::move(name), rect), checked(checked) {}
    bool checked;
};

// Prints every row of its own report's pipeline where it stands in its band,
// pushing down whatever is placed below it.
class SubReport : public Component {
public:
    SubReport(QString name, QRectF rect);
    ~SubReport() override;
    Report& report() const { return *report_; }

private:
    std::unique_ptr<Report> report_;
};

} // namespace rpt
