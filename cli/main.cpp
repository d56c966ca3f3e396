// demonstrativo-cli: runs a query of the sales results statement without a
// window, exactly as the report run opens it, and writes its rows as CSV; or
// runs the report itself and writes its pages as PDF or as text.
#include "abre_consulta.h"
#include "consultas.h"
#include "csv.h"
#include "database.h"
#include "envio_email.h"
#include "execucao.h"
#include "interrupcao.h"
#include "opcoes.h"
#include "periodo_relativo.h"
#include "query.h"
#include "relatorio.h"
#include "report/file_beside.h"
#include "sql_texto.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

enum Saida { Pronto = 0, UsoErrado = 1, FiltroRecusado = 2, ErroBanco = 3, SemGravacao = 4 };

void erro(const QString& texto) {
    QTextStream(stderr) << texto << Qt::endl;
}

// Standard error carries the runner's own messages, which scripts read: Qt's
// notes on its surroundings ("XDG_RUNTIME_DIR not set" without a desktop
// session) stay out of it. Its critical and fatal messages still show.
void mensagemDoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        erro(texto);
}

// The analytic summary's totals come from the last row of Q_Relatorio: only
// its last window is read.
void abreTotal(db::Database& base, db::Query& total, const report::Filtros& f,
               const report::ListasIn& l, const report::Periodo& p) {
    db::Query relatorio(base);
    relatorio.setSql(report::SqlConsulta(report::Consulta::Q_Relatorio));
    relatorio.setFetchWindow(report::kJanelaVendas);
    report::AbreConsulta(relatorio, f, l, p.inicial, p.final);
    relatorio.last();
    report::AbreTotal(total, f, l, p, relatorio);
}

void abre(db::Database& base, report::Consulta consulta, db::Query& q, const cli::Opcoes& o,
          const report::ListasIn& l, const report::Periodo& p) {
    q.setSql(report::SqlConsulta(consulta));
    if (consulta == report::Consulta::Q_Total) {
        abreTotal(base, q, o.filtros, l, p);
        return;
    }
    report::Periodo aberto = p;
    if (consulta == report::Consulta::Q_Devolucoes && !o.dia.isEmpty()) {
        const QDate dia = QDate::fromString(o.dia.trimmed(), QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid())
            throw cli::UsoInvalido("--day takes a date DD/MM/YYYY");
        aberto = {dia, dia};
    }
    report::AbreConsulta(q, o.filtros, l, aberto.inicial, aberto.final);
}

// The rows go whole under the file's name or not at all; standard output is
// written as it comes, and a write it refuses (a full device) fails the run.
void escreve(const db::Query& q, const QString& destino) {
    if (destino != QLatin1String("-")) {
        rpt::writeWhole(destino, [&](const QString& caminho) {
            QFile arquivo(caminho);
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                throw rpt::FileWriteError(arquivo.errorString());
            cli::EscreveCsv(q, arquivo);
            if (!arquivo.flush())
                throw rpt::FileWriteError(arquivo.errorString());
        });
        return;
    }
    const QString saidaPadrao = QStringLiteral("saída padrão");
    QFile saida;
    try {
        if (!saida.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw rpt::FileWriteError(saida.errorString());
        cli::EscreveCsv(q, saida);
        if (!saida.flush())
            throw rpt::FileWriteError(saida.errorString());
    } catch (const rpt::FileWriteError& e) {
        throw rpt::FileWriteError(saidaPadrao, e.reason());
    }
}

// The host makes its company current in its session before it hands the session
// over; the runner, being its own host, does the same, for a company the user
// may see.
void tornaEmpresaAtual(db::Database& base, const cli::Opcoes& o) {
    if (o.empresa == 0)
        return;
    report::VerificaEmpresa(base, o.empresa);
    db::Query q(base);
    q.setSql(SqlTexto(QStringLiteral("set_empresa")));
    q.setNumber(QStringLiteral("empresa"), double(o.empresa));
    q.execSql();
}

// The run's transaction ends with nothing of it kept. Once the output is
// whole, a session lost meanwhile changes nothing: the server undid the
// transaction with it.
void terminaTransacao(db::Database& base) {
    try {
        base.executeSimple(QStringLiteral("rollback"));
    } catch (const db::ConnectionLost&) {
    }
}

// The report as the window's run makes it, from the same checks to the same
// choice of report.
int executaRelatorio(cli::Opcoes o) {
    db::ConnPtr conexao(PQconnectdb(o.dsn.toUtf8().constData()));
    if (PQstatus(conexao.get()) != CONNECTION_OK) {
        erro(QString::fromUtf8(PQerrorMessage(conexao.get())).trimmed());
        return ErroBanco;
    }
    const cli::CancelaAoInterromper interrupcao(conexao.get());
    db::Database base;
    base.bindHandle(conexao.get());
    try {
        tornaEmpresaAtual(base, o);
    } catch (const report::FiltroRejeitado& rejeicao) {
        erro(rejeicao.mensagem());
        return FiltroRecusado;
    }
    // The run writes nothing; its statements share one transaction, as in a host.
    base.executeSimple(QStringLiteral("begin"));
    try {
        cli::AplicaPeriodoRelativo(base, o);
        if (!cli::PedeEnvio(o))
            cli::GeraRelatorio(base, o);
        else if (const int falha = cli::ExecutaEnvio(base, o))
            return falha;
    } catch (const report::FiltroRejeitado& rejeicao) {
        erro(rejeicao.mensagem());
        return FiltroRecusado;
    } catch (const rpt::FileWriteError& falha) {
        erro(falha.message());
        return SemGravacao;
    } catch (const db::Error&) {
        throw;
    } catch (const std::runtime_error& e) {
        erro(QString::fromUtf8(e.what()));
        return UsoErrado;
    }
    terminaTransacao(base);
    return Pronto;
}

int executa(cli::Opcoes o) {
    if (o.consulta.isEmpty() && o.mostraSql.isEmpty())
        return executaRelatorio(o);
    const std::optional<report::Consulta> consulta =
        report::ConsultaPorNome(o.mostraSql.isEmpty() ? o.consulta : o.mostraSql);
    if (!consulta) {
        erro(QStringLiteral("unknown query; see --help for the report's queries"));
        return UsoErrado;
    }
    if (!o.mostraSql.isEmpty()) {
        QTextStream(stdout) << report::SqlConsulta(*consulta) << Qt::endl;
        return Pronto;
    }
    // A query is bound as its own layout's run binds it.
    const report::TipoRelatorio layout = report::LayoutConsulta(*consulta);
    if (o.layoutDado && o.filtros.tipoRel != layout) {
        erro(QStringLiteral("%1 is a query of --layout %2")
                 .arg(report::NomeConsulta(*consulta), cli::NomeLayout(layout)));
        return UsoErrado;
    }
    o.filtros.tipoRel = layout;

    db::ConnPtr conexao(PQconnectdb(o.dsn.toUtf8().constData()));
    if (PQstatus(conexao.get()) != CONNECTION_OK) {
        erro(QString::fromUtf8(PQerrorMessage(conexao.get())).trimmed());
        return ErroBanco;
    }
    const cli::CancelaAoInterromper interrupcao(conexao.get());
    db::Database base;
    base.bindHandle(conexao.get());
    try {
        tornaEmpresaAtual(base, o);
    } catch (const report::FiltroRejeitado& rejeicao) {
        erro(rejeicao.mensagem());
        return FiltroRecusado;
    }
    // The run writes nothing; its statements share one transaction, as in a host.
    base.executeSimple(QStringLiteral("begin"));

    report::ContextoExecucao contexto;
    try {
        cli::AplicaPeriodoRelativo(base, o);
        contexto = report::PreparaExecucao(base, o.filtros, o.dataInicial, o.dataFinal);
    } catch (const report::FiltroRejeitado& rejeicao) {
        erro(rejeicao.mensagem());
        return FiltroRecusado;
    }
    db::Query q(base);
    abre(base, *consulta, q, o, contexto.listas, contexto.periodo);
    try {
        escreve(q, o.saida);
    } catch (const rpt::FileWriteError& falha) {
        erro(falha.message());
        return SemGravacao;
    }
    q.close();
    terminaTransacao(base);
    return Pronto;
}

} // namespace

int main(int argc, char** argv) {
    // Pages are laid out with font metrics, which want a GUI application; it
    // needs no display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(mensagemDoQt);
    // A reader that goes away (`| head`) fails the write with EPIPE, which
    // ends the runner with exit 4 and its message instead of killing it silently.
    std::signal(SIGPIPE, SIG_IGN);
    QGuiApplication app(argc, argv);
    // Numbers and dates print as the library prints them: Brazilian Portuguese.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QStringList argumentos = app.arguments();
    argumentos.removeFirst();
    if (argumentos.contains(QLatin1String("--help")) || argumentos.contains(QLatin1String("-h"))) {
        QTextStream(stdout) << cli::TextoDeUso();
        return Pronto;
    }
    try {
        return executa(cli::LeOpcoes(argumentos));
    } catch (const cli::UsoInvalido& e) {
        erro(QString::fromUtf8(e.what()));
        erro(cli::TextoDeUso());
        return UsoErrado;
    } catch (const db::Error& e) {
        erro(e.message());
        if (!e.detail().isEmpty())
            erro(e.detail());
        return ErroBanco;
    } catch (const std::exception& e) {
        // Nothing may end the runner with terminate(): a message and a failure code.
        erro(QString::fromUtf8(e.what()));
        return UsoErrado;
    } catch (...) {
        erro(QStringLiteral("unknown error"));
        return UsoErrado;
    }
}
