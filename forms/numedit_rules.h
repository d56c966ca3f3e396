#pragma once
// The rules of TNumEdit kept apart from the widget: how its text reads as a number,
// how a number is written back, and what each typed character does to the text.
#include <QChar>
#include <QLocale>
#include <QString>

namespace numedit {

// Every digit counts, the first decimal separator counts, anything else (signs,
// thousands separators, letters, blanks) is skipped; a leading "-" negates.
double parse(const QString& text, QChar decimalSeparator);

// Fixed: digits, separator, exactly `decimals` decimals. Number: the same with
// thousands separators. Both follow the given locale's separators.
QString fixedText(double value, int decimals, const QLocale& locale);
QString numberText(double value, int decimals, const QLocale& locale);

// The text of the edit as a key finds it.
struct EditState {
    QString text;
    int selStart = 0;
    int selLength = 0;
};

enum class KeyAction {
    Refuse,  // beep; the character never reaches the text
    Consume, // the rules changed `state` themselves; nothing is inserted
    Perform, // apply `state`, then let the edit handle `key` (insert, backspace, clipboard)
};

struct KeyOutcome {
    KeyAction action = KeyAction::Refuse;
    EditState state;
    QChar key; // the character to perform (a comma or point becomes the separator)
};

// Control characters the filter lets through, as typed with Ctrl.
inline constexpr QChar kBackspace{8};
inline constexpr QChar kCopy{3};
inline constexpr QChar kPaste{22};
inline constexpr QChar kCut{24};

KeyOutcome filterKey(const EditState& state, QChar key, int decimals, QChar decimalSeparator);

} // namespace numedit
