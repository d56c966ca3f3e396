/*
 * Loads one language's section of an INI-like file into a key-to-text table, and keeps one table
 * at a time as the active one that controlText consults before falling back to the built-in text.
 */
#include "control_texts.h"

#include <QFile>

namespace i18n {
namespace {

const ControlTexts* g_active = nullptr;

} // namespace

ControlTexts::~ControlTexts() {
    // Keeps the global pointer from outliving the table.
    deactivate();
}

bool ControlTexts::loadFile(const QString& path, int languageIndex) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QString content = QString::fromUtf8(f.readAll());
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);

    QHash<QString, QString> texts;
    // Starts at -1 so the first header makes it 0; lines before any header never match a language
    // index of 0 or more.
    int section = -1;
    for (const QString& raw : content.split('\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            ++section;
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (section == languageIndex && eq > 0)
            texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    // A file without the requested section still counts as loaded, with an empty table.
    texts_ = std::move(texts);
    loaded_ = true;
    return true;
}

void ControlTexts::activate() {
    g_active = this;
}

void ControlTexts::deactivate() {
    if (g_active == this)
        g_active = nullptr;
}

bool ControlTexts::isActive() const {
    return g_active == this;
}

QString controlText(const QString& key, const QString& builtIn) {
    if (!g_active)
        return builtIn;
    const QString t = g_active->text(key);
    return t.isEmpty() ? builtIn : t;
}

} // namespace i18n
