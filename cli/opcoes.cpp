/*
 * Turns the argument list into an Opcoes. Each argument is looked up by its exact name in a static
 * table, whose rows say whether a value follows and hold a lambda that stores it. Numbers go
 * through codigo, comma lists through memo, and fixed words through escolha against the constant
 * name tables. A value comes joined as --name=value or as the next argument. Once every argument
 * is applied, the relative period and mail checks run, then the rules on which of --query,
 * --output, --print-sql and --mail-to must appear. NomeLayout reads the layout table backwards, so
 * the names printed match the names parsed.
 */
#include "opcoes.h"

#include "envio_email.h"
#include "periodo_relativo.h"

#include <array>
#include <functional>

namespace cli {
namespace {

using report::CategoriaVenda;
using report::FormatoQuebra;
using report::OpcaoValor;
using report::TipoRelatorio;

// Marked noreturn so that escolha can end with it and needs no return. main reads the text back
// with fromUtf8, which matches toStdString's UTF-8.
[[noreturn]] void invalido(const QString& texto) {
    throw UsoInvalido(texto.toStdString());
}

// Blanks around the number are trimmed first, so " 12 " gives 12. Empty text, "12a", a number
// beyond qint64 and "-3" all fail, with a message naming the option.
qint64 codigo(const QString& opcao, const QString& valor) {
    bool ok = false;
    const qint64 n = valor.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        invalido(QStringLiteral("%1 takes a whole number, not \"%2\"").arg(opcao, valor));
    return n;
}

// A memo of the window: one code per line, here separated by commas.
QStringList memo(const QString& valor) {
    // Nothing is trimmed and empty parts are kept: "1,,2" gives three entries with an empty middle
    // one, " 2" keeps its blank, and "" gives a single empty entry.
    return valor.split(QLatin1Char(','));
}

// The value must match a name exactly, case included. On no match the message lists every accepted
// name, e.g. --break takes client|state|cfop|agent, not "uf".
template <typename T, std::size_t N>
T escolha(const QString& opcao, const QString& valor,
          const std::array<std::pair<const char*, T>, N>& nomes) {
    for (const auto& [nome, v] : nomes)
        if (valor == QLatin1String(nome))
            return v;
    QStringList aceitos;
    for (const auto& par : nomes)
        aceitos << QString::fromLatin1(par.first);
    invalido(QStringLiteral("%1 takes %2, not \"%3\"")
                 .arg(opcao, aceitos.join(QLatin1Char('|')), valor));
}

// NomeLayout also reads this table, so these names are the ones printed back in messages.
constexpr std::array<std::pair<const char*, TipoRelatorio>, 3> kLayouts{{
    {"analytic", TipoRelatorio::Analitico},
    {"synthetic", TipoRelatorio::Sintetico},
    {"synthetic-client", TipoRelatorio::SinteticoCliente},
}};
constexpr std::array<std::pair<const char*, FormatoQuebra>, 4> kQuebras{{
    {"client", FormatoQuebra::Clientes},
    {"state", FormatoQuebra::UF},
    {"cfop", FormatoQuebra::CFOP},
    {"agent", FormatoQuebra::AgenteVenda},
}};
constexpr std::array<std::pair<const char*, CategoriaVenda>, 3> kCategorias{{
    {"sales", CategoriaVenda::SomenteVendas},
    {"transfers", CategoriaVenda::Transferencias},
    {"both", CategoriaVenda::VendasETransferencias},
}};
constexpr std::array<std::pair<const char*, OpcaoValor>, 2> kValores{{
    {"managerial", OpcaoValor::Gerencial},
    {"commercial", OpcaoValor::Comercial},
}};

using Aplica = std::function<void(Opcoes&, const QString&)>;

// One row of the option table: the name matched whole, whether a value follows it, and the action
// that stores the value.
struct Opcao {
    const char* nome;
    bool temValor;
    Aplica aplica;
};

// The table is built on the first call and kept. It is searched in order on each argument.
const std::vector<Opcao>& opcoes() {
    static const std::vector<Opcao> lista{
        {"--dsn", true, [](Opcoes& o, const QString& v) { o.dsn = v; }},
        {"--replica", true, [](Opcoes& o, const QString& v) { o.replica = v; }},
        {"--company", true,
         [](Opcoes& o, const QString& v) { o.empresa = codigo("--company", v); }},
        {"--from", true, [](Opcoes& o, const QString& v) { o.dataInicial = v; }},
        {"--to", true, [](Opcoes& o, const QString& v) { o.dataFinal = v; }},
        {"--warehouse", true,
         [](Opcoes& o, const QString& v) { o.filtros.almoxarifado = codigo("--warehouse", v); }},
        {"--companies", true, [](Opcoes& o, const QString& v) { o.filtros.empresas = memo(v); }},
        {"--agent", true,
         [](Opcoes& o, const QString& v) { o.filtros.agente = codigo("--agent", v); }},
        {"--client", true,
         [](Opcoes& o, const QString& v) { o.filtros.cliente = codigo("--client", v); }},
        {"--order", true,
         [](Opcoes& o, const QString& v) { o.filtros.pedido = codigo("--order", v); }},
        {"--product", true,
         [](Opcoes& o, const QString& v) { o.filtros.produto = codigo("--product", v); }},
        {"--cfop", true, [](Opcoes& o, const QString& v) { o.filtros.cfop = codigo("--cfop", v); }},
        {"--state", true, [](Opcoes& o, const QString& v) { o.filtros.uf = v; }},
        {"--exit-categories", true,
         [](Opcoes& o, const QString& v) { o.filtros.categoriasSaida = memo(v); }},
        {"--entry-categories", true,
         [](Opcoes& o, const QString& v) { o.filtros.categoriasEntrada = memo(v); }},
        {"--lines", true, [](Opcoes& o, const QString& v) { o.filtros.linhas = memo(v); }},
        {"--layout", true,
         [](Opcoes& o, const QString& v) {
             // main compares the option with layoutDado: a --query whose own layout differs from
             // the layout given is refused rather than silently rebound.
             o.filtros.tipoRel = escolha("--layout", v, kLayouts);
             o.layoutDado = true;
         }},
        {"--break", true,
         [](Opcoes& o, const QString& v) { o.filtros.quebra = escolha("--break", v, kQuebras); }},
        {"--category", true,
         [](Opcoes& o, const QString& v) {
             o.filtros.vendas = escolha("--category", v, kCategorias);
         }},
        {"--value", true,
         [](Opcoes& o, const QString& v) {
             o.filtros.opcaoValor = escolha("--value", v, kValores);
         }},
        {"--group-by-date", false,
         [](Opcoes& o, const QString&) { o.filtros.agruparFaturamento = true; }},
        {"--recover-icms", false, [](Opcoes& o, const QString&) { o.filtros.apurarIcms = true; }},
        {"--query", true, [](Opcoes& o, const QString& v) { o.consulta = v; }},
        {"--output", true, [](Opcoes& o, const QString& v) { o.saida = v; }},
        {"--day", true, [](Opcoes& o, const QString& v) { o.dia = v; }},
        {"--print-sql", true, [](Opcoes& o, const QString& v) { o.mostraSql = v; }},
        {"--period", true, [](Opcoes& o, const QString& v) { o.periodo = v; }},
        {"--mail-to", true, [](Opcoes& o, const QString& v) { o.emailPara = memo(v); }},
        {"--mail-from", true, [](Opcoes& o, const QString& v) { o.emailDe = v; }},
        {"--smtp", true, [](Opcoes& o, const QString& v) { o.smtp = v; }},
        {"--attach", true, [](Opcoes& o, const QString& v) { o.anexos = memo(v); }},
        {"--headline", false, [](Opcoes& o, const QString&) { o.manchete = true; }},
    };
    return lista;
}

} // namespace

Opcoes LeOpcoes(const QStringList& argumentos) {
    Opcoes o;
    for (int i = 0; i < argumentos.size(); ++i) {
        QString nome = argumentos[i];
        QString valor;
        bool valorJunto = false;
        // Only an argument starting with "--" and holding '=' past its first character is split:
        // "--warehouse=3" gives name "--warehouse" and value "3". "--dsn=" counts as a value
        // given, and that value is empty.
        if (const int igual = nome.indexOf(QLatin1Char('='));
            nome.startsWith(QLatin1String("--")) && igual > 0) {
            valor = nome.mid(igual + 1);
            nome.truncate(igual);
            valorJunto = true;
        }
        const Opcao* opcao = nullptr;
        // The name is compared whole, so an abbreviation such as "--ware" is unknown.
        for (const Opcao& candidata : opcoes())
            if (nome == QLatin1String(candidata.nome))
                opcao = &candidata;
        // The message quotes the argument as typed, including any "=value".
        if (!opcao)
            invalido(QStringLiteral("unknown option \"%1\"").arg(argumentos[i]));
        // A value-taking option takes the next argument whatever it looks like, so "--dsn --query"
        // sets dsn to "--query". Only a missing last value is an error.
        if (opcao->temValor && !valorJunto) {
            if (++i >= argumentos.size())
                invalido(QStringLiteral("%1 needs a value").arg(nome));
            valor = argumentos[i];
        } else if (!opcao->temValor && valorJunto) {
            invalido(QStringLiteral("%1 takes no value").arg(nome));
        }
        // Options may repeat; each call overwrites the field, so the last one given wins and comma
        // lists are replaced, not merged.
        opcao->aplica(o, valor);
    }
    // These checks run only after every option is applied, because they compare options that may
    // come in any order, such as --period and a --from given after it.
    VerificaPeriodoRelativo(o);
    VerificaEnvio(o);
    // A run must be chosen: the SQL to print, a query, a report file by its extension, or a mail.
    if (o.mostraSql.isEmpty() && o.consulta.isEmpty() && !SaidaDeRelatorio(o.saida) &&
        o.emailPara.isEmpty())
        invalido(QStringLiteral(
            "--query is required, or --output FILE.pdf|.txt|.xlsx|.csv for the report"));
    // The query's CSV rows need a destination, which may be "-" for standard output.
    if (!o.consulta.isEmpty() && o.saida.isEmpty())
        invalido(QStringLiteral("--output is required with --query"));
    return o;
}

// The suffix is matched case-insensitively, so "R.PDF" counts. A .csv name is a report file only
// when no --query is given, because main checks --query first.
bool SaidaDeRelatorio(const QString& saida) {
    for (const char* extensao : {".pdf", ".txt", ".xlsx", ".csv"})
        if (saida.endsWith(QLatin1String(extensao), Qt::CaseInsensitive))
            return true;
    return false;
}

// Returns an empty string for a layout that is not in kLayouts.
QString NomeLayout(TipoRelatorio layout) {
    for (const auto& [nome, valor] : kLayouts)
        if (valor == layout)
            return QString::fromLatin1(nome);
    return {};
}

// The mail options' text from TextoDeUsoEnvio goes between the options and the exit statuses. The
// statuses listed here are the values of main's Saida and kSaidaEmailNaoEnviado.
QString TextoDeUso() {
    return QStringLiteral(
               "usage: demonstrativo-cli --from DD/MM/YYYY --to DD/MM/YYYY --warehouse N\n"
               "                         --query NAME --output FILE|- [options]\n"
               "       demonstrativo-cli --period last-month --warehouse N --mail-to a@x,b@y\n"
               "                         [--output FILE.pdf] [--attach pdf,xlsx] [options]\n"
               "       demonstrativo-cli --from ... --to ... --warehouse N --output "
               "FILE.pdf|.txt|.xlsx|.csv\n"
               "       demonstrativo-cli --print-sql NAME\n"
               "\n"
               "Runs a query of the sales results statement as the report run does and writes\n"
               "its rows as CSV (RFC 4180, a header of the column names in upper case); without\n"
               "--query, runs the report of --layout as the window does (the returns-only report\n"
               "when the period has no sales) and writes its pages as PDF, or as the text\n"
               "device's listing of every printed item for a .txt file.\n"
               "\n"
               "  --dsn DSN               libpq connection string (default: the PG variables)\n"
               "  --replica CONNINFO      read the report on this standby (libpq connection string\n"
               "                          or service=NAME) as the --dsn session's user; default:\n"
               "                          the file named by DEMONSTRATIVO_REPLICA_FILE\n"
               "  --company N             the session's current company, as the host sets it (the\n"
               "                          report's company name and logo)\n"
               "  --query NAME            Q_Relatorio, Q_Devolucoes, Q_Total, Q_ResumoProduto "
               "(analytic),\n"
               "                          Q_RelatorioSintetico, Q_DevolucaoSintetico (synthetic),\n"
               "                          Q_RelatorioSinteticoCliente, "
               "Q_DevolucaoSinteticoCliente\n"
               "                          (synthetic-client)\n"
               "  --output FILE|-         where the CSV goes (- for standard output)\n"
               "  --day DD/MM/YYYY        Q_Devolucoes for that billing day alone\n"
               "  --companies 1,2         company codes         --exit-categories 1,2\n"
               "  --agent N  --client N  --order N  --product N  --cfop N  --state UF\n"
               "  --entry-categories 1,2  --lines CODE,CODE (product line codes)\n"
               "  --layout analytic|synthetic|synthetic-client   (default: the query's own)\n"
               "  --break client|state|cfop|agent\n"
               "  --category sales|transfers|both   --value managerial|commercial\n"
               "  --group-by-date         --recover-icms\n"
               "  --print-sql NAME        print the assembled statement and exit\n"
               "\n") +
           TextoDeUsoEnvio() +
           QStringLiteral(
               "\n"
               "Exit status: 0 done, 1 bad command line, 2 filter rejected (the report run's\n"
               "message on stderr), 3 database error (the server's message on stderr), 4 the\n"
               "report, the rows or standard output could not be written (why on stderr; a file\n"
               "under the name is left as it was, and nothing half-written in its place), 5 the\n"
               "mail was not sent (the server's reply on stderr; the report files are kept).\n"
               "Ended by SIGTERM or SIGINT, the runner first cancels its statement on the server.\n");
}

} // namespace cli
