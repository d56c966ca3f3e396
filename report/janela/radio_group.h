#pragma once
// RadioGroup: a framed group of exclusive choices laid out in columns, read and
// set by item index (-1: none chosen). The group is one tab stop, on its
// chosen item; the arrow keys move between the items.
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace report {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns,
               QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    QRadioButton* item(int index) const;
    int count() const;

signals:
    // The chosen item changed, by the user or by setItemIndex.
    void changed();

private:
    void tabStop();

    QButtonGroup* buttons_;
};

} // namespace report
