#pragma once
// Catalogue: the translated texts of one window, kept in the window's binary
// layout format. UTF-16LE without byte-order mark, lines ended by CR LF; a line
// holding only a name opens a section; an item line is the key followed by one
// text per language, every field closed by U+0001. An empty field means the
// language has no text for the item.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace i18n {

// Section names, in the order every catalogue lists them.
inline const QStringList& catalogueSections() {
    static const QStringList names = {
        QStringLiteral("stCaptions_Unicode"),      QStringLiteral("stHints_Unicode"),
        QStringLiteral("stDisplayLabels_Unicode"), QStringLiteral("stFonts_Unicode"),
        QStringLiteral("stMultiLines_Unicode"),    QStringLiteral("stDlgsCaptions_Unicode"),
        QStringLiteral("stStrings_Unicode"),       QStringLiteral("stOtherStrings_Unicode"),
        QStringLiteral("stLocales_Unicode"),       QStringLiteral("stCollections_Unicode"),
        QStringLiteral("stCharSets_Unicode")};
    return names;
}

struct CatalogueItem {
    QString key;
    QStringList texts; // texts[0] is language 1

    // The text of a language (1-based); empty when the item has none.
    QString text(int language) const {
        return language >= 1 && language <= texts.size() ? texts.at(language - 1) : QString();
    }
};

struct CatalogueSection {
    QString name;
    QList<CatalogueItem> items;
};

class Catalogue {
public:
    // Throws i18n::Error when the bytes are not UTF-16LE text of this format.
    static Catalogue fromBytes(const QByteArray& utf16le);
    // A catalogue compiled in as a Qt resource (or any readable file).
    static Catalogue fromFile(const QString& path);

    QByteArray toBytes() const;

    const QList<CatalogueSection>& sections() const { return sections_; }
    // The items of a section; empty when the catalogue lacks it.
    QList<CatalogueItem> items(const QString& section) const;
    // The text of one item in one language; empty when absent.
    QString text(const QString& section, const QString& key, int language) const;

    void addSection(const QString& name) { sections_.append({name, {}}); }
    void addItem(const QString& section, const CatalogueItem& item);

private:
    QList<CatalogueSection> sections_;
};

} // namespace i18n
