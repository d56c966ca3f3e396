// Layout rules of the engine: texts that do not fit their cell, group headers
// at page breaks, sums in exact decimals.
#include "report/document.h"
#include "report/fonts.h"
#include "report_fixture.h"

using namespace rpt;
using fixture::EngineTest;

namespace {

// Each case makes the cell a fraction of the text's width at 8 pt, and the printed text must end
// inside it: at 1.05 it prints as is, at 0.8 the font shrinks, and at 0.4, past the 60% floor,
// text is cut at its end while a number turns into '#' marks.
TEST_F(EngineTest, TextWiderThanItsCellShrinksThenClips) {
    // Inteiro: printed whole; Cortado: a leading part of the text; Cerquilhas: only '#'
    // characters.
    enum Fim { Inteiro, Cortado, Cerquilhas };
    struct Caso {
        const char* nome;
        QVariant valor;
        double fracao; // of the cell width the text takes at 8 pt
        Fim fim;
        bool menor; // printed smaller than its 8 pt
    };
    const Caso casos[] = {
        {"fits", QStringLiteral("Total Dev./Bonificações"), 1.05, Inteiro, false},
        {"shrinks", QStringLiteral("Total Dev./Bonificações"), 0.8, Inteiro, true},
        {"too long even at 60%: cut at its end", QStringLiteral("Total Dev./Bonificações"), 0.4,
         Cortado, true},
        {"a number that fits smaller", 123456.789, 0.8, Inteiro, true},
        {"a number never loses digits", -123456789.123, 0.4, Cerquilhas, true},
    };
    TextMeasurer medida;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The expected text is what the field itself would print, doubles formatted with the
        // field's pattern, so widths are measured on the same string.
        const QString texto = c.valor.typeId() == QMetaType::Double
                                  ? DisplayFormat("#,0.000;-#,0.000").format(c.valor.toDouble())
                                  : c.valor.toString();
        const double largura = medida.width(arial(8), texto) * c.fracao;
        auto dados = fixture::pipeline({"V"}, {{c.valor}});
        Report r("fit");
        fixture::smallPage(r, false);
        r.pipeline = dados.get();
        auto& t = r.detail(5).add<DBText>("v", QRectF(0, 0, largura, 5), nullptr, "V",
                                          "#,0.000;-#,0.000");
        t.align = Align::Right;
        t.font = arial(8);

        const auto doc = generate(r);
        const std::vector<PrintedText> textos = printedTexts(*doc);
        const PrintedText* v = fixture::find(textos, "v");
        ASSERT_NE(v, nullptr);
        switch (c.fim) {
        case Inteiro:
            EXPECT_EQ(v->text, texto);
            break;
        case Cortado:
            EXPECT_TRUE(texto.startsWith(v->text) && v->text.size() < texto.size())
                << v->text.toStdString();
            break;
        case Cerquilhas:
            EXPECT_TRUE(!v->text.isEmpty() && v->text.count('#') == v->text.size())
                << v->text.toStdString();
            break;
        }
        // The font size is read from the style of the text item on the first page whose source is
        // v.
        double pontos = 0;
        const Page pagina = doc->page(0);
        for (const Item& item : pagina.items())
            if (item.kind == ItemKind::Text && doc->sourceName(item.source) == "v")
                pontos = doc->style(item.style).font.size;
        EXPECT_EQ(pontos < 8, c.menor) << pontos;
        // 4.8 pt, 60% of 8 pt, with room for rounding.
        EXPECT_GE(pontos, 8 * 0.6 - 1e-9);
        // Whatever happened, the text ends inside its cell.
        EXPECT_LE(medida.width(arial(pontos), v->text), largura + 0.01);
    }
}

// Two groups of rows on a page that holds six 10 mm lines.
struct GroupsOnSmallPages {
    std::unique_ptr<MemoryPipeline> data;
    Report report{"groups"};
    // reprint sets whether the group header repeats at the top of each page its group continues
    // on.
    explicit GroupsOnSmallPages(const std::vector<std::vector<QVariant>>& rows, bool reprint) {
        data = fixture::pipeline({"G", "V"}, rows);
        fixture::smallPage(report);
        report.pipeline = data.get();
        Group& g = report.addGroup("g", "G", "gh", "gf");
        g.reprintHeaderOnNewPage = reprint;
        g.header().height = 10;
        g.header().add<DBText>("key", QRectF(0, 0, 20, 10), nullptr, "G");
        report.detail(10).add<DBText>("val", QRectF(0, 0, 20, 10), nullptr, "V");
    }
};

// Eight A rows and one B: page 1 holds key=A and five rows; page 2 repeats key=A, then 6 to 8,
// key=B and 9, six lines again. Without repetition page 2 starts straight with val=6.
TEST_F(EngineTest, AGroupHeaderRepeatsOnEachPageItsGroupContinuesOn) {
    std::vector<std::vector<QVariant>> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back({"A", i});
    rows.push_back({"B", 9});
    GroupsOnSmallPages m(rows, true);
    EXPECT_EQ(fixture::flow(*generate(m.report)),
              (QStringList{"key=A", "val=1", "val=2", "val=3", "val=4", "val=5", "--", "key=A",
                           "val=6", "val=7", "val=8", "key=B", "val=9"}));
    GroupsOnSmallPages semRepetir(rows, false);
    EXPECT_EQ(fixture::flow(*generate(semRepetir.report)).mid(6, 2), (QStringList{"--", "val=6"}));
}

TEST_F(EngineTest, AGroupHeaderIsNeverLeftAloneAtTheFootOfAPage) {
    // Group A takes five lines; B's header would be the sixth, its row the seventh.
    GroupsOnSmallPages m({{"A", 1}, {"A", 2}, {"A", 3}, {"A", 4}, {"B", 5}}, false);
    // B's header would fall on the sixth line with its row on the next page, so the break comes
    // before the header.
    EXPECT_EQ(fixture::flow(*generate(m.report)),
              (QStringList{"key=A", "val=1", "val=2", "val=3", "val=4", "--", "key=B", "val=5"}));
}

TEST_F(EngineTest, SumsAndAveragesAddTheExactDigitsOfTheValues) {
    // Database values as their exact text; 100001 halves at the fourth decimal.
    auto dados = std::make_unique<MemoryPipeline>(QStringList{"V"});
    // The values are text, so they are summed as exact decimals: 100001×123.4565 = 12345773.4565,
    // whose half rounds away to ,457; the average is 123.4565, printed 123,457.
    for (int i = 0; i < 100001; ++i)
        dados->addRow({QStringLiteral("123.4565")});
    Report r("sum");
    fixture::smallPage(r, false);
    r.pipeline = dados.get();
    auto& s = r.summary(5);
    s.add<Variable>("soma", QRectF(0, 0, 40, 5), "#,0.000;-#,0.000").sumOf("V");
    s.add<Variable>("media", QRectF(40, 0, 40, 5), "#,0.000;-#,0.000").averageOf("V");

    const auto doc = generate(r);
    EXPECT_EQ(textsOf(*doc, "soma"), QStringList{"12.345.773,457"});
    EXPECT_EQ(textsOf(*doc, "media"), QStringList{"123,457"});
}

} // namespace
