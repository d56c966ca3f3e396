// Relative periods reckoned from the server's today, pinned by the session
// setting the tests use, and the two periods a headline is compared with.
#include "periodo_relativo.h"
#include "periodos_comparados.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* hoje; // yyyy-MM-dd, as the server is told
    const char* palavra;
    const char* inicial;
    const char* final;
};

QDate dia(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), Qt::ISODate);
}

TEST(PeriodoRelativo, EachKeywordOnTheServersToday) {
    testsupport::TestDatabase tdb(QStringLiteral("periodos"));
    // 2024-02-29 leap day (Thursday), 2026-01-01 year turn (Thursday),
    // 2026-03-31 month end (Tuesday), 2026-03-16 a Monday, 2026-03-22 a Sunday.
    const std::vector<Caso> casos{
        {"2024-02-29", "yesterday", "2024-02-28", "2024-02-28"},
        {"2024-03-01", "yesterday", "2024-02-29", "2024-02-29"},
        {"2026-01-01", "yesterday", "2025-12-31", "2025-12-31"},
        {"2026-03-16", "last-week", "2026-03-09", "2026-03-15"},
        {"2026-03-22", "last-week", "2026-03-09", "2026-03-15"},
        {"2026-01-01", "last-week", "2025-12-22", "2025-12-28"},
        {"2024-02-29", "this-month", "2024-02-01", "2024-02-29"},
        {"2024-03-31", "last-month", "2024-02-01", "2024-02-29"},
        {"2026-01-01", "last-month", "2025-12-01", "2025-12-31"},
        {"2026-03-31", "last-month", "2026-02-01", "2026-02-28"},
        {"2026-03-31", "this-quarter", "2026-01-01", "2026-03-31"},
        {"2026-01-01", "last-quarter", "2025-10-01", "2025-12-31"},
        {"2024-05-15", "last-quarter", "2024-01-01", "2024-03-31"},
        {"2026-01-01", "this-year", "2026-01-01", "2026-01-01"},
        {"2026-01-01", "last-year", "2025-01-01", "2025-12-31"},
        {"2024-03-01", "last-7-days", "2024-02-23", "2024-02-29"},
        {"2026-01-01", "last-1-days", "2025-12-31", "2025-12-31"},
        {"2026-03-16", "last-30-days", "2026-02-14", "2026-03-15"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.hoje) + " " + c.palavra);
        tdb.exec(QStringLiteral("set demonstrativo.data_teste = '%1'").arg(c.hoje));
        const QDate hoje = cli::HojeNoServidor(tdb.database(), QStringLiteral("America/Sao_Paulo"));
        ASSERT_EQ(hoje, dia(c.hoje));
        const auto p = cli::PeriodoRelativo(QString::fromLatin1(c.palavra), hoje);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->inicial, dia(c.inicial));
        EXPECT_EQ(p->final, dia(c.final));
    }
}

TEST(PeriodoRelativo, UnknownKeywordsAreRefused) {
    for (const char* palavra : {"", "last-month ", "Last-Month", "last-0-days", "last-9999-days",
                                "last--1-days", "next-month", "last-x-days"})
        EXPECT_FALSE(cli::PeriodoRelativo(QString::fromLatin1(palavra), QDate(2026, 3, 1)))
            << palavra;
}

// Without the test's setting, today is the server's in the zone given: the
// two zones 25 hours apart never share a date.
TEST(PeriodoRelativo, TodayFollowsTheCompanysTimeZone) {
    testsupport::TestDatabase tdb(QStringLiteral("periodos_fuso"));
    const QDate leste = cli::HojeNoServidor(tdb.database(), QStringLiteral("Pacific/Kiritimati"));
    const QDate oeste = cli::HojeNoServidor(tdb.database(), QStringLiteral("Pacific/Pago_Pago"));
    EXPECT_GE(oeste.daysTo(leste), 1);
}

TEST(PeriodosComparados, PreviousAndYearBefore) {
    struct Comparacao {
        const char *inicial, *final, *antIni, *antFim, *anoIni, *anoFim;
    };
    const std::vector<Comparacao> casos{
        // a whole month: the whole month before; February of a leap year
        {"2026-03-01", "2026-03-31", "2026-02-01", "2026-02-28", "2025-03-01", "2025-03-31"},
        {"2025-02-01", "2025-02-28", "2025-01-01", "2025-01-31", "2024-02-01", "2024-02-29"},
        {"2024-02-01", "2024-02-29", "2024-01-01", "2024-01-31", "2023-02-01", "2023-02-28"},
        // a quarter, a year
        {"2026-01-01", "2026-03-31", "2025-10-01", "2025-12-31", "2025-01-01", "2025-03-31"},
        {"2025-01-01", "2025-12-31", "2024-01-01", "2024-12-31", "2024-01-01", "2024-12-31"},
        // days: as many days before; a week
        {"2026-03-09", "2026-03-15", "2026-03-02", "2026-03-08", "2025-03-09", "2025-03-15"},
        {"2024-02-29", "2024-02-29", "2024-02-28", "2024-02-28", "2023-02-28", "2023-02-28"},
    };
    for (const Comparacao& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + ".." + c.final);
        const report::Periodo p{dia(c.inicial), dia(c.final)};
        const report::Periodo a = report::PeriodoAnterior(p);
        const report::Periodo y = report::MesmoPeriodoAnoAnterior(p);
        EXPECT_EQ(a.inicial, dia(c.antIni));
        EXPECT_EQ(a.final, dia(c.antFim));
        EXPECT_EQ(y.inicial, dia(c.anoIni));
        EXPECT_EQ(y.final, dia(c.anoFim));
    }
}

} // namespace
