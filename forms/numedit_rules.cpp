#include "numedit_rules.h"

namespace numedit {

double parse(const QString& text, QChar decimalSeparator) {
    QString digits = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            digits += u'.';
            separatorSeen = true;
        }
    }
    double value = digits.toDouble(); // C locale: the separator was written as a point
    if (digits != QLatin1String("0") && text.startsWith(u'-'))
        value = -value;
    return value;
}

namespace {

QString formatted(double value, int decimals, QLocale locale, bool groups) {
    if (value == 0)
        value = 0; // never "-0"
    locale.setNumberOptions(groups ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

bool isAllSelected(const EditState& s) {
    return s.selLength == s.text.size();
}

bool isClipboardKey(QChar key) {
    return key == kCopy || key == kPaste || key == kCut;
}

KeyOutcome refuse(const EditState& s) {
    return {KeyAction::Refuse, s, {}};
}
KeyOutcome consume(const EditState& s) {
    return {KeyAction::Consume, s, {}};
}
KeyOutcome perform(const EditState& s, QChar key) {
    return {KeyAction::Perform, s, key};
}

// "-" toggles the sign in place, keeping the caret where it was among the digits.
KeyOutcome toggleSign(EditState s, QChar separator) {
    const double value = parse(s.text, separator);
    const int caret = s.selStart;
    if (value > 0) {
        s.text.prepend(u'-');
        s.selStart = caret + 1;
    } else if (value < 0) {
        s.text.remove(0, 1);
        s.selStart = qMax(caret - 1, 0);
    } else {
        return consume(s);
    }
    s.selLength = 0;
    return consume(s);
}

// A second separator only moves the caret behind the first; a new one keeps at most
// `decimals` characters after it.
KeyOutcome placeSeparator(EditState s, QChar separator, int decimals) {
    const int existing = s.text.indexOf(separator);
    if (existing >= 0) {
        s.selStart = existing + 1;
        s.selLength = 0;
        return consume(s);
    }
    if (s.text.size() - s.selStart > decimals) {
        s.text.truncate(s.selStart + decimals);
        s.selLength = 0;
    }
    return perform(s, separator);
}

} // namespace

QString fixedText(double value, int decimals, const QLocale& locale) {
    return formatted(value, decimals, locale, false);
}

QString numberText(double value, int decimals, const QLocale& locale) {
    return formatted(value, decimals, locale, true);
}

KeyOutcome filterKey(const EditState& state, QChar key, int decimals, QChar separator) {
    if (key == u',' || key == u'.')
        key = separator;
    const bool digit = key >= u'0' && key <= u'9';
    const bool accepted =
        digit || key == separator || key == u'-' || key == kBackspace || isClipboardKey(key);
    if (!accepted)
        return refuse(state);
    // Nothing may be typed in front of the sign.
    if (key != u'-' && state.selStart == 0 && state.selLength == 0 &&
        parse(state.text, separator) < 0)
        return refuse(state);
    if (key == separator && decimals == 0)
        return refuse(state);
    if (key == u'-')
        return isAllSelected(state) ? perform(state, key) : toggleSign(state, separator);
    if (key == separator && !isAllSelected(state))
        return placeSeparator(state, separator, decimals);
    if (isClipboardKey(key))
        return perform(state, key); // copying or pasting never rewrites the decimals

    // A full decimal part is overwritten towards the end; at the end it takes nothing more.
    const int sep = state.text.indexOf(separator);
    const bool full = sep >= 0 && state.selStart > sep && state.selLength == 0 &&
                      state.text.size() - sep - 1 >= decimals;
    if (full && key != kBackspace) {
        if (state.selStart >= state.text.size())
            return refuse(state);
        EditState s = state;
        s.text.chop(1);
        return perform(s, key);
    }
    return perform(state, key);
}

} // namespace numedit
