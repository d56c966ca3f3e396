// bench_sql: the queries of the report's layouts on the demo database, for one
// month and for the whole year, each against two floors measured in the same
// run and bound as the query is:
// - the lines floor: the query's own sales or returns lines (the period's
//   items with their fiscal and order items, the host's cost and freight
//   calls, each item's values and its invoice's term) summed into one row, no
//   grouping: what the query must do before it groups anything;
// - the output floor: the query's own result rows and columns read back from
//   a table, no ordering: what the query must hand over.
// The ratio is the query's time to the sum of the two.
//
//   scripts/demo-db --db bench_sql --scale 10
//   bench_sql [--dsn DSN] [--repeat N] [--period month|year] [--query NAME]
//   (default dbname=bench_sql, 3 runs, every period and query)
//
// Each time is the fastest of the runs, each a full open through the access
// layer (binding, execution, every row fetched). The query and its floors run
// in turn within each round, so a busy moment of a shared machine falls on all
// of them alike.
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
#include <vector>

namespace {

struct Periodo {
    const char* nome;
    QDate inicial;
    QDate final;
};

// A floor of bench/sql/pisos, which may include the report's own fragments.
QString piso(const QString& nome, const QSet<QString>& chaves) {
    return report::MontaSql(
        nome,
        [](const QString& n) {
            QFile f(QStringLiteral(":/bench/sql/pisos/%1.sql").arg(n));
            if (!f.exists())
                f.setFileName(QStringLiteral(":/report/sql/%1.sql").arg(n));
            if (!f.open(QIODevice::ReadOnly))
                throw std::logic_error("SQL missing: " + n.toStdString());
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

struct Medida {
    report::Consulta consulta;
    QSet<QString> linhas; // switches of the lines floor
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
    const QString analitico = QStringLiteral("analitico"), sintetico = QStringLiteral("sintetico"),
                  devolucao = QStringLiteral("devolucao");
    const Medida medidas[] = {
        {report::Consulta::Q_Relatorio, {analitico}},
        {report::Consulta::Q_ResumoProduto, {analitico}},
        {report::Consulta::Q_Devolucoes, {analitico, devolucao}},
        {report::Consulta::Q_Total, {devolucao, QStringLiteral("total")}},
        {report::Consulta::Q_RelatorioSintetico, {sintetico}},
        {report::Consulta::Q_RelatorioSinteticoCliente, {sintetico}},
        {report::Consulta::Q_DevolucaoSintetico, {sintetico, devolucao}},
        {report::Consulta::Q_DevolucaoSinteticoCliente,
         {sintetico, devolucao, QStringLiteral("descricao_cliente")}},
    };

    std::printf("%-6s %-28s %8s %8s %15s %16s %12s\n", "period", "query", "rows", "seconds",
                "lines floor (s)", "output floor (s)", "ratio (sum)");
    for (const Periodo& p : periodos) {
        if (!soPeriodo.isEmpty() && soPeriodo != QLatin1String(p.nome))
            continue;
        db::Query relatorio(base);
        relatorio.setSql(report::SqlConsulta(report::Consulta::Q_Relatorio));
        report::AbreConsulta(relatorio, filtros, listas, p.inicial, p.final);
        relatorio.last();
        for (const Medida& m : medidas) {
            if (!soConsulta.isEmpty() && soConsulta != report::NomeConsulta(m.consulta))
                continue;
            // each query, and its floors, bound as its own layout's run binds it
            report::Filtros f = filtros;
            f.tipoRel = report::LayoutConsulta(m.consulta);
            const auto vincula = [&](db::Query& q) {
                if (m.consulta == report::Consulta::Q_Total)
                    report::AbreTotal(q, f, listas, {p.inicial, p.final}, relatorio);
                else
                    report::AbreConsulta(q, f, listas, p.inicial, p.final);
            };
            db::Query consulta(base), linhas(base), saida(base);
            consulta.setSql(report::SqlConsulta(m.consulta));
            linhas.setSql(piso(QStringLiteral("linhas"), m.linhas));
            // the output floor reads the query's own result back from a table
            db::Query grava(base);
            grava.setSql(QStringLiteral("create temporary table piso_saida as\n") +
                         report::SqlConsulta(m.consulta));
            vincula(grava);
            grava.close();
            saida.setSql(QStringLiteral("select * from piso_saida"));
            const std::vector<double> t =
                cronometra(repeticoes, {[&] { vincula(consulta); }, [&] { vincula(linhas); },
                                        [&] {
                                            saida.close();
                                            saida.open();
                                        }});
            std::printf("%-6s %-28s %8d %8.3f %15.3f %16.3f %11.2fx\n", p.nome,
                        qPrintable(report::NomeConsulta(m.consulta)), consulta.recordCount(), t[0],
                        t[1], t[2], t[0] / (t[1] + t[2]));
            std::fflush(stdout);
            saida.close();
            base.executeSimple(QStringLiteral("drop table piso_saida"));
        }
    }
    return 0;
}
