// bench_sql: the queries of the report's layouts on the demo database, for one
// month and for the whole year, each against two floors measured in the same
// run: the scan floor (the period's invoice items joined to their fiscal item,
// order item and titles, one GROUP BY product) and the grouping floor (the
// same rows grouped by the query's own keys with as many sums, no window
// totals, no lookups). Beside them it prints what no floor counts: the calls
// of the host's cost and freight functions, once per item of the period (the
// items read with the calls, less the same items read without them), and the
// ratio to the grouping floor plus those calls, which every query must make.
//
//   scripts/demo-db --db bench_sql --scale 10
//   bench_sql [--dsn DSN] [--repeat N] [--period month|year] [--query NAME]
//   (default dbname=bench_sql, 3 runs, every period and query)
//
// Each time is the fastest of the runs, each a full open of the query through
// the access layer (binding, execution, every row fetched). The query, its
// floors and the calls run in turn within each round, so a busy moment of a
// shared machine falls on all of them alike.
#include "abre_consulta.h"
#include "consultas.h"
#include "database.h"
#include "montagem_sql.h"
#include "query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

struct Periodo {
    const char* nome;
    QDate inicial;
    QDate final;
};

QString piso(const QString& nome, const QSet<QString>& chaves = {}) {
    return report::MontaSql(
        nome,
        [](const QString& n) {
            QFile f(QStringLiteral(":/bench/sql/pisos/%1.sql").arg(n));
            if (!f.open(QIODevice::ReadOnly))
                throw std::logic_error("floor missing: " + n.toStdString());
            return QString::fromUtf8(f.readAll());
        },
        chaves);
}

using Abertura = std::function<void()>;

// Fastest seconds of each opening over `repeticoes` rounds, after one round
// that warms the cache.
std::vector<double> cronometra(int repeticoes, const std::vector<Abertura>& aberturas) {
    for (const Abertura& abre : aberturas)
        abre();
    std::vector<double> melhores(aberturas.size(), std::numeric_limits<double>::max());
    for (int i = 0; i < repeticoes; ++i)
        for (std::size_t k = 0; k < aberturas.size(); ++k) {
            QElapsedTimer t;
            t.start();
            aberturas[k]();
            melhores[k] = std::min(melhores[k], double(t.nsecsElapsed()) / 1e9);
        }
    return melhores;
}

// Opens a floor over the period; the query lives as long as the opening.
Abertura abrePiso(db::Database& base, const QString& sql, const Periodo& p) {
    auto q = std::make_shared<db::Query>(base);
    q->setSql(sql);
    return [q, p] {
        q->close();
        q->setDateTime(QStringLiteral("inicio"), p.inicial.startOfDay());
        q->setDateTime(QStringLiteral("fim"), p.final.addDays(1).startOfDay());
        q->open();
    };
}

struct Medida {
    report::Consulta consulta;
    QString pisoAgrupamento;
    QString chamadas;
    QString semChamadas;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QString dsn = QStringLiteral("dbname=bench_sql");
    int repeticoes = 3;
    QString soPeriodo, soConsulta;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--dsn"))
            dsn = args[++i];
        else if (args[i] == QLatin1String("--repeat"))
            repeticoes = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--period"))
            soPeriodo = args[++i];
        else if (args[i] == QLatin1String("--query"))
            soConsulta = args[++i];
    }

    db::ConnPtr conexao(PQconnectdb(dsn.toUtf8().constData()));
    if (PQstatus(conexao.get()) != CONNECTION_OK) {
        std::fprintf(stderr, "%s\n", PQerrorMessage(conexao.get()));
        return 1;
    }
    db::Database base;
    base.bindHandle(conexao.get());

    report::Filtros filtros;
    {
        db::Query q(base);
        q.setSql(QStringLiteral("select min(codigo_almoxarifado) from orbex_mat.almoxarifado"));
        q.open();
        filtros.almoxarifado = q.field(0).asInteger();
    }
    // the heaviest analytic run: a row per billing day, client and product
    filtros.agruparFaturamento = true;
    const report::ListasIn listas;

    const Periodo periodos[] = {
        {"month", QDate(2026, 3, 1), QDate(2026, 3, 31)},
        {"year", QDate(2026, 1, 1), QDate(2026, 12, 31)},
    };
    const QString vendas = QStringLiteral("vendas"), devolucoes = QStringLiteral("devolucoes"),
                  consultas = QStringLiteral("consultas"), sem = QStringLiteral("sem_chamadas"),
                  cliente = QStringLiteral("cliente");
    const Medida medidas[] = {
        {report::Consulta::Q_Relatorio, piso(vendas, {QStringLiteral("data"), cliente}),
         piso(consultas), piso(consultas, {sem})},
        {report::Consulta::Q_ResumoProduto, piso(vendas), piso(consultas), piso(consultas, {sem})},
        {report::Consulta::Q_Devolucoes, piso(devolucoes), piso(consultas, {devolucoes}),
         piso(consultas, {devolucoes, sem})},
        {report::Consulta::Q_Total, piso(devolucoes, {QStringLiteral("unidade")}),
         piso(consultas, {devolucoes}), piso(consultas, {devolucoes, sem})},
        {report::Consulta::Q_RelatorioSintetico, piso(vendas), piso(consultas),
         piso(consultas, {sem})},
        {report::Consulta::Q_RelatorioSinteticoCliente, piso(vendas, {cliente}), piso(consultas),
         piso(consultas, {sem})},
        {report::Consulta::Q_DevolucaoSintetico, piso(devolucoes), piso(consultas, {devolucoes}),
         piso(consultas, {devolucoes, sem})},
        {report::Consulta::Q_DevolucaoSinteticoCliente, piso(devolucoes, {cliente}),
         piso(consultas, {devolucoes}), piso(consultas, {devolucoes, sem})},
    };

    std::printf("%-6s %-16s %8s %7s %14s %7s %16s %7s %10s %13s\n", "period", "query", "rows",
                "seconds", "scan floor (s)", "ratio", "group floor (s)", "ratio", "calls (s)",
                "ratio (+calls)");
    for (const Periodo& p : periodos) {
        if (!soPeriodo.isEmpty() && soPeriodo != QLatin1String(p.nome))
            continue;
        const QString varredura = piso(QStringLiteral("varredura"));
        db::Query relatorio(base);
        relatorio.setSql(report::SqlConsulta(report::Consulta::Q_Relatorio));
        report::AbreConsulta(relatorio, filtros, listas, p.inicial, p.final);
        relatorio.last();
        for (const Medida& m : medidas) {
            if (!soConsulta.isEmpty() && soConsulta != report::NomeConsulta(m.consulta))
                continue;
            db::Query q(base);
            q.setSql(report::SqlConsulta(m.consulta));
            // each query bound as its own layout's run binds it
            report::Filtros f = filtros;
            f.tipoRel = report::LayoutConsulta(m.consulta);
            const Abertura abreConsulta = [&] {
                if (m.consulta == report::Consulta::Q_Total)
                    report::AbreTotal(q, f, listas, {p.inicial, p.final}, relatorio);
                else
                    report::AbreConsulta(q, f, listas, p.inicial, p.final);
            };
            const std::vector<double> t = cronometra(
                repeticoes,
                {abreConsulta, abrePiso(base, varredura, p), abrePiso(base, m.pisoAgrupamento, p),
                 abrePiso(base, m.chamadas, p), abrePiso(base, m.semChamadas, p)});
            const double chamadas = std::max(0.0, t[3] - t[4]);
            std::printf("%-6s %-16s %8d %7.3f %14.3f %6.2fx %16.3f %6.2fx %10.3f %12.2fx\n", p.nome,
                        qPrintable(report::NomeConsulta(m.consulta)), q.recordCount(), t[0], t[1],
                        t[0] / t[1], t[2], t[0] / t[2], chamadas, t[0] / (t[2] + chamadas));
            std::fflush(stdout);
        }
    }
    return 0;
}
