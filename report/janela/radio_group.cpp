/*
 * Lays the items out in a grid of radio buttons whose QButtonGroup ids are their item indexes, so
 * reading, setting and fetching by index all go through the button group. Every change of choice
 * moves the group's single tab stop and emits changed().
 */
#include "radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace report {

RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(name);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i], this);
        radio->setObjectName(name + QString::number(i));
        buttons_->addButton(radio, i);
        // Items fill the grid row by row; with 2 columns, item 3 lands at row 3/2 = 1, column 3%2
        // = 1.
        grid->addWidget(radio, i / columns, i % columns);
    }
    // Only the toggle that turns a button on acts, so switching from one item to another emits
    // changed() once rather than also for the button switched off.
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (!on)
            return;
        tabStop();
        emit changed();
    });
    // With nothing chosen yet, this puts the tab stop on the first item.
    tabStop();
}

void RadioGroup::tabStop() {
    // One tab stop for the group: its chosen item, or its first when none is.
    QAbstractButton* stop = buttons_->checkedButton();
    if (!stop)
        stop = buttons_->button(0);
    for (QAbstractButton* b : buttons_->buttons())
        b->setFocusPolicy(b == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int RadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* b = buttons_->button(index)) {
        b->setChecked(true);
        return;
    }
    // An index with no button clears the choice; an exclusive group will not let its checked
    // button be unchecked, so exclusivity is lifted around it. The resulting toggle is an "off"
    // one that the lambda ignores, hence the explicit tabStop() and changed() here.
    if (QAbstractButton* checked = buttons_->checkedButton()) {
        buttons_->setExclusive(false);
        checked->setChecked(false);
        buttons_->setExclusive(true);
        tabStop();
        emit changed();
    }
}

QRadioButton* RadioGroup::item(int index) const {
    return static_cast<QRadioButton*>(buttons_->button(index));
}

int RadioGroup::count() const {
    return int(buttons_->buttons().size());
}

} // namespace report
