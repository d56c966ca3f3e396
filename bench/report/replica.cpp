#include "replica.h"

#include "connect.h"
#include "query.h"
#include "report/pdf_file.h"
#include "run.h"
#include "session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace bench {
namespace {

// CPU time (user + system) the cluster the session is on spends for this bench:
// its postmaster and the postmaster's children, this session's backend and the
// server's own processes (WAL sender and writer, checkpointer, ...), but not
// the other sessions' backends: the development clusters are shared, and
// another bench on the same database would count otherwise. A sample holds
// each process's time; the time of an interval is, per process alive at its
// end, what it spent since the first sample (all of it for a process started
// meanwhile). A process that starts and ends within the interval is not seen
// (a parallel worker of the primary's query): that errs towards a smaller
// primary run and a larger share for the standby run. The bench runs on the
// cluster's machine, as the development clusters do.
class CpuCluster {
public:
    using Amostra = QHash<qint64, qint64>; // pid -> clock ticks

    explicit CpuCluster(db::Database& base) : base_(base) {
        db::Query q(base);
        q.setSql(QStringLiteral("select current_setting('data_directory')"));
        q.open();
        QFile pid(q.field(0).asString() + QStringLiteral("/postmaster.pid"));
        if (pid.open(QIODevice::ReadOnly))
            postmaster_ = pid.readLine().trimmed().toLongLong();
    }
    bool ok() const { return postmaster_ > 0; }

    Amostra amostra() const {
        QSet<qint64> outras;
        db::Query q(base_);
        q.setSql(QStringLiteral("select pid from pg_stat_activity"
                                " where pid <> pg_backend_pid()"
                                "   and (backend_type in ('client backend', 'autovacuum worker')"
                                "        or leader_pid <> pg_backend_pid())"));
        q.open();
        for (; !q.eof(); q.next())
            outras.insert(q.field(0).asInteger());
        q.close();
        Amostra a;
        for (const QString& d : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool numero = false;
            const qint64 pid = d.toLongLong(&numero);
            if (!numero || outras.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(d));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray linha = stat.readAll();
            // the fields after the command's closing parenthesis: state ppid ... utime stime
            const QList<QByteArray> f = linha.mid(linha.lastIndexOf(')') + 2).split(' ');
            if (f.size() < 13)
                continue;
            if (pid == postmaster_ || f[1].toLongLong() == postmaster_)
                a.insert(pid, f[11].toLongLong() + f[12].toLongLong());
        }
        return a;
    }

    static double segundos(const Amostra& antes, const Amostra& depois) {
        qint64 ticks = 0;
        for (auto i = depois.begin(); i != depois.end(); ++i)
            ticks += i.value() - antes.value(i.key(), 0);
        return double(ticks) / double(sysconf(_SC_CLK_TCK));
    }

private:
    db::Database& base_;
    qint64 postmaster_ = 0;
};

struct Medida {
    double total = 1e9;
    double cpuPrincipal = 1e9;
    int pages = 0;
    QString origem;
};

} // namespace

int runReplica(const QString& dsn, const QString& replica, const std::string& layout) {
    const db::ConnPtr conn = connectOrSay(dsn);
    if (!conn)
        return 1;
    db::Database base;
    base.bindHandle(conn.get());
    const CpuCluster cpu(base);
    if (!cpu.ok()) {
        std::fprintf(stderr, "the primary's postmaster.pid is not readable here\n");
        return 1;
    }
    const QDate month = busiestMonth(base);
    struct Caso {
        const char* nome;
        const char* layout;
        report::TipoRelatorio tipo;
        QDate from, to;
    };
    const Caso casos[] = {
        {"analytic month", "analytic", report::TipoRelatorio::Analitico, month,
         month.addMonths(1).addDays(-1)},
        {"by-client year", "synthetic-client", report::TipoRelatorio::SinteticoCliente,
         month.addMonths(-11), month.addMonths(1).addDays(-1)},
    };
    QTemporaryDir dir;
    int falhas = 0;
    std::printf("replica: end to end (server chosen, query, generation, PDF) through the standby "
                "against the primary (target <= 1.1), and the primary's CPU during the standby run "
                "against the primary run's (target < 1 %%); fastest of 2 each, alternately\n");
    for (const Caso& c : casos) {
        if (!layout.empty() && layout != c.layout)
            continue;
        report::Filtros filtros;
        filtros.almoxarifado = 1;
        filtros.agruparFaturamento = true;
        filtros.tipoRel = c.tipo;
        Medida medidas[2]; // primary, standby
        for (int vez = 0; vez < 2; ++vez)
            for (int lado = 0; lado < 2; ++lado) {
                QElapsedTimer t;
                const CpuCluster::Amostra cpu0 = cpu.amostra();
                t.start();
                report::Run run(
                    std::make_unique<report::ServidorLeitura>(base, lado ? replica : QString()),
                    filtros, c.from.toString(QStringLiteral("dd/MM/yyyy")),
                    c.to.toString(QStringLiteral("dd/MM/yyyy")));
                const auto doc = run.generate();
                rpt::writePdf(*doc, dir.filePath(QStringLiteral("r.pdf")));
                const double total = t.nsecsElapsed() / 1e9;
                Medida& m = medidas[lado];
                m.total = std::min(m.total, total);
                m.cpuPrincipal =
                    std::min(m.cpuPrincipal, CpuCluster::segundos(cpu0, cpu.amostra()));
                m.pages = doc->pageCount();
                m.origem = run.contexto().origem.descricao();
                if (lado == 1 && !run.contexto().origem.replica)
                    ++falhas;
            }
        const Medida& p = medidas[0];
        const Medida& s = medidas[1];
        std::printf("replica %s %s..%s: %d pages | primary %.2f s (primary CPU %.2f s) | standby "
                    "%.2f s (primary CPU %.3f s) | standby / primary %.2f (target <= 1.1) | "
                    "primary CPU standby / primary %.2f %% (target < 1 %%) | %s\n",
                    c.nome, qPrintable(c.from.toString(Qt::ISODate)),
                    qPrintable(c.to.toString(Qt::ISODate)), s.pages, p.total, p.cpuPrincipal,
                    s.total, s.cpuPrincipal, s.total / p.total,
                    100 * s.cpuPrincipal / p.cpuPrincipal, qPrintable(s.origem));
        std::fflush(stdout);
    }
    return falhas == 0 ? 0 : 1;
}

} // namespace bench
