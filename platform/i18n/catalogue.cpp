/*
 * Reads and writes the catalogue format: fromBytes decodes UTF-16LE and builds sections and items
 * line by line, toBytes writes them back with the same delimiters, and the lookups walk the
 * sections in order and take the first one whose name matches.
 */
#include "catalogue.h"

#include "i18n_error.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace i18n {
namespace {

constexpr QChar kDelimiter(0x0001);
const QString kLineEnd = QStringLiteral("\r\n");

} // namespace

Catalogue Catalogue::fromBytes(const QByteArray& utf16le) {
    // Each UTF-16 code unit takes two bytes, so an odd size cannot be this text.
    if (utf16le.size() % 2 != 0)
        throw Error(QStringLiteral("Catálogo de tradução inválido: tamanho ímpar."));
    QStringDecoder decode(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
    const QString text = decode(utf16le);
    Catalogue c;
    // Lines split only on CR LF; empty lines, including the one after the final CR LF, are
    // skipped.
    for (const QString& line : text.split(kLineEnd)) {
        if (line.isEmpty())
            continue;
        if (!line.contains(kDelimiter)) {
            c.addSection(line);
            continue;
        }
        if (c.sections_.isEmpty())
            throw Error(QStringLiteral("Catálogo de tradução inválido: item fora de seção."));
        QStringList fields = line.split(kDelimiter);
        // A line of key, pt and es, each closed by U+0001, splits into four fields, the last one
        // empty; dropping it leaves the key and two texts.
        fields.removeLast(); // the text after the last delimiter is the line's end
        CatalogueItem item{fields.takeFirst(), fields};
        c.sections_.last().items.append(item);
    }
    return c;
}

Catalogue Catalogue::fromFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Catálogo de tradução não encontrado: %1").arg(path));
    return fromBytes(f.readAll());
}

QByteArray Catalogue::toBytes() const {
    QString text;
    for (const CatalogueSection& s : sections_) {
        text += s.name + kLineEnd;
        for (const CatalogueItem& item : s.items) {
            // Every field, the key included, is closed by the delimiter, matching what fromBytes
            // strips.
            text += item.key + kDelimiter;
            for (const QString& t : item.texts)
                text += t + kDelimiter;
            text += kLineEnd;
        }
    }
    QStringEncoder encode(QStringEncoder::Utf16LE, QStringEncoder::Flag::Stateless);
    return encode(text);
}

QList<CatalogueItem> Catalogue::items(const QString& section) const {
    for (const CatalogueSection& s : sections_)
        if (s.name == section)
            return s.items;
    return {};
}

QString Catalogue::text(const QString& section, const QString& key, int language) const {
    for (const CatalogueItem& item : items(section))
        if (item.key == key)
            return item.text(language);
    return {};
}

void Catalogue::addItem(const QString& section, const CatalogueItem& item) {
    for (CatalogueSection& s : sections_)
        if (s.name == section) {
            s.items.append(item);
            return;
        }
    // A section not yet present is appended at the end, holding this one item.
    sections_.append({section, {item}});
}

} // namespace i18n
