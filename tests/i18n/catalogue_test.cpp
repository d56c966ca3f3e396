// The catalogue format: the compiled-in catalogue of the report window base reads
// back with every text of every language, and malformed input is refused.
#include "catalogue.h"
#include "catalogues.h"
#include "i18n_error.h"

#include <gtest/gtest.h>

namespace {

using i18n::Catalogue;

// Reads the shipped catalogue back. It checks that the section names come out in the order
// catalogueSections() gives, then samples texts in every language.
TEST(Catalogue, PrintForm5HasEverySectionInOrderAndTheToolbarTexts) {
    const Catalogue c = Catalogue::fromFile(i18n::printForm5CataloguePath());
    QStringList names;
    for (const auto& s : c.sections())
        names << s.name;
    EXPECT_EQ(names, i18n::catalogueSections());

    struct Row {
        const char* section;
        const char* key;
        QStringList texts;
    };
    // Each row lists its texts for languages 1, 2 and 3 in that order. An empty string is a field
    // left blank, as with fonts and charsets given only for language 1.
    const Row rows[] = {
        {"stCaptions_Unicode", "TF_Print_Form5", {"Relatorio", "Reporte", "Report"}},
        {"stCaptions_Unicode", "B_Sair", {"&Sair", "&Salir", "E&xit"}},
        {"stCaptions_Unicode", "B_Imprime", {"&Imprime", "&Imprime", "&Print"}},
        {"stHints_Unicode",
         "B_Visualiza",
         {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"}},
        {"stHints_Unicode", "B_Envia", {"Enviar E-mail", "Enviar correo", "Send E-mail"}},
        {"stFonts_Unicode", "B_Envia", {"MS Sans Serif", "", ""}},
        {"stCharSets_Unicode", "TF_Print_Form5", {"ANSI_CHARSET", "", ""}},
        {"stDlgsCaptions_Unicode", "Yes To All", {"Yes to &All", "Sí &a todo", "Yes to &All"}},
        {"stDlgsCaptions_Unicode", "Ignore", {"&Ignore", "&Pasar por alto", "&Ignore"}},
        {"stCaptions_Unicode", "B_Exportar", {"E&xportar", "E&xportar", "E&xport"}},
    };
    // text() takes a 1-based language, so lang - 1 indexes the row's list.
    for (const Row& r : rows)
        for (int lang = 1; lang <= 3; ++lang)
            EXPECT_EQ(c.text(r.section, r.key, lang), r.texts.at(lang - 1))
                << r.section << " " << r.key << " " << lang;
    // A section that exists but holds no items reads back as an empty list.
    EXPECT_TRUE(c.items("stStrings_Unicode").isEmpty());
    // A key that is absent yields a null string, which is distinct from the empty string of a
    // blank field.
    EXPECT_TRUE(c.text("stCaptions_Unicode", "B_Nenhum", 1).isNull());
}

TEST(Catalogue, BytesAreUtf16LeWithCrLfAndDelimitedFields) {
    Catalogue c;
    c.addSection("stCaptions_Unicode");
    c.addItem("stCaptions_Unicode", {"B_Sair", {"&Sair", "", "E&xit"}});
    // A section added with no items still writes its name line, as the expected text shows.
    c.addSection("stHints_Unicode");
    const QByteArray bytes = c.toBytes();

    // An item line is the key followed by one field per language, each ended by U+0001. The blank
    // language 2 therefore leaves two delimiters in a row.
    const QString expected = QStringLiteral("stCaptions_Unicode\r\n"
                                            "B_Sair\u0001&Sair\u0001\u0001E&xit\u0001\r\n"
                                            "stHints_Unicode\r\n");
    // Every character is one UTF-16 code unit of two bytes, so the byte count is exactly twice the
    // character count.
    ASSERT_EQ(bytes.size(), expected.size() * 2);
    EXPECT_EQ(bytes.left(4), QByteArray("s\0t\0", 4)); // no byte-order mark, low byte first
    // Parsing and writing again gives the same bytes, so nothing is lost or reordered on the round
    // trip.
    EXPECT_EQ(Catalogue::fromBytes(bytes).toBytes(), bytes);
    // Language 2 was blank, so it reads back as an empty string, not a null one.
    EXPECT_EQ(Catalogue::fromBytes(bytes).text("stCaptions_Unicode", "B_Sair", 2), "");
}

TEST(Catalogue, MalformedInputIsRefused) {
    // Three bytes, which are not a whole number of UTF-16 units, throw i18n::Error.
    EXPECT_THROW(Catalogue::fromBytes(QByteArray("abc", 3)), i18n::Error);
    // An item line with no section line before it.
    const QString orphan = QStringLiteral("B_Sair\u0001x\u0001\r\n");
    QByteArray bytes;
    // Encodes low byte first, as the format does, so the refusal comes from the orphan item and
    // not from the encoding.
    for (QChar ch : orphan)
        bytes.append(char(ch.unicode() & 0xff)).append(char(ch.unicode() >> 8));
    EXPECT_THROW(Catalogue::fromBytes(bytes), i18n::Error);
    // A path that cannot be opened throws, rather than giving an empty catalogue.
    EXPECT_THROW(Catalogue::fromFile("/nonexistent/x.sil"), i18n::Error);
}

} // namespace
