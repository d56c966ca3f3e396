// The WHERE and ORDER BY lines of the lookup search, without a database: what the
// line says, what the parameter receives, and where the lines go.
#include "search_sql.h"

#include "../forms/qstring_print.h"

#include <gtest/gtest.h>

namespace {

using lookup::CaseOption;
using lookup::ColumnKind;

// One search as the user sets it, followed by the WHERE line and the bound value expected for it.
struct WhereCase {
    const char* column;
    ColumnKind kind;
    const char* op;
    CaseOption option;
    const char* typed;
    const char* line;
    const char* value;
};

// Throughout, the typed text only ever reaches the bound value, never the line. The spaces around
// " ab " are trimmed; the LIKE operators add %; a number typed with a comma is sent with a point;
// a quote inside a column name is doubled.
const WhereCase kWhereCases[] = {
    {"Nome", ColumnKind::Text, "Iniciado", CaseOption::Upper, " ab ",
     R"(WHERE Upper("Nome") LIKE :valor_pesquisa)", "AB%"},
    {"Nome", ColumnKind::Text, "Finalizado", CaseOption::Lower, "ÁB",
     R"(WHERE Lower("Nome") LIKE :valor_pesquisa)", "%Áb"}, // only a to z change case here
    {"Nome", ColumnKind::Text, "Contendo", CaseOption::Identical, "o'Neil; --",
     R"(WHERE "Nome" LIKE :valor_pesquisa)", "%o'Neil; --%"},
    {"Código", ColumnKind::Number, "Iniciado", CaseOption::Identical, "12",
     R"(WHERE CAST("Código" AS text) LIKE :valor_pesquisa)", "12%"},
    {"Código", ColumnKind::Number, "<", CaseOption::Identical, "9",
     R"(WHERE "Código" < :valor_pesquisa)", "9"}, // numbers compare as numbers
    {"Código", ColumnKind::Number, ">=", CaseOption::Upper, "9",
     R"(WHERE Upper(CAST("Código" AS text)) >= :valor_pesquisa)", "9"}, // as texts
    {"CFOP", ColumnKind::Number, "=", CaseOption::Identical, "5,102",
     R"(WHERE "CFOP" = :valor_pesquisa)", "5.102"}, // typed as the grid shows it
    {"Data Emissão", ColumnKind::DateTime, "Contendo", CaseOption::Upper, "05/2026",
     R"(WHERE Upper(to_char("Data Emissão", 'DD/MM/YYYY')) LIKE :valor_pesquisa)", "%05/2026%"},
    {R"(a"b)", ColumnKind::Text, "<>", CaseOption::Identical, "x",
     R"(WHERE "a""b" <> :valor_pesquisa)", "x"},
};

// Builds a Search from each case and compares both outputs; SCOPED_TRACE names the failing case by
// its expected line.
TEST(LookupSearchSql, WhereLineAndParameter) {
    for (const WhereCase& c : kWhereCases) {
        SCOPED_TRACE(c.line);
        lookup::Search search;
        search.column = QString::fromUtf8(c.column);
        search.kind = c.kind;
        search.operatorName = QString::fromUtf8(c.op);
        search.caseOption = c.option;
        search.text = QString::fromUtf8(c.typed);
        const lookup::WhereLine where = lookup::whereLine(search);
        EXPECT_EQ(where.line, QString::fromUtf8(c.line));
        EXPECT_EQ(where.value, QString::fromUtf8(c.value));
    }
}

TEST(LookupSearchSql, LinesReplaceTheirOwnPlaceOnly) {
    // Two markers divide the text: the WHERE line goes right after kWhereMarker, and the ORDER BY
    // line right after kOrderByMarker.
    QStringList sql{"SELECT * FROM (",    "select 1 x",           ")",
                    lookup::kWhereMarker, lookup::kOrderByMarker, R"(ORDER BY "x")"};
    lookup::putWhereLine(sql, "WHERE a");
    // The line is replaced, not added: a single WHERE line stays after the marker.
    lookup::putWhereLine(sql, "WHERE b"); // the earlier line goes
    EXPECT_EQ(sql, QStringList({"SELECT * FROM (", "select 1 x", ")", lookup::kWhereMarker,
                                "WHERE b", lookup::kOrderByMarker, R"(ORDER BY "x")"}));
    // The existing ORDER BY "x" is replaced by the one for y.
    lookup::putOrderBy(sql, "y");
    lookup::putOrderBy(sql, "y"); // clicking twice still sorts once, ascending
    // mid(3) skips the three lines before the markers, which the calls above must leave untouched.
    EXPECT_EQ(sql.mid(3), QStringList({lookup::kWhereMarker, "WHERE b", lookup::kOrderByMarker,
                                       R"(ORDER BY "y")"}));
}

} // namespace
