#pragma once
// The command line of demonstrativo-cli: the report's filters as options and
// what to run.
#include "filtros.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>

namespace cli {

struct Opcoes {
    QString dsn; // empty: the PG environment variables
    // --replica: the report reads there (DEMONSTRATIVO_REPLICA_FILE when not given)
    std::optional<QString> replica;
    // --company: made current in the session as a host does; 0 leaves it as it is
    qint64 empresa = 0;
    report::Filtros filtros;
    bool layoutDado = false; // --layout given: otherwise the query's own layout
    QString dataInicial;     // as typed, checked as the report run checks them
    QString dataFinal;
    QString consulta;  // --query
    QString saida;     // --output: a file, or "-" for standard output
    QString dia;       // --day, for Q_Devolucoes
    QString mostraSql; // --print-sql NAME
    QString periodo;   // --period: a relative period instead of --from/--to
    // --mail-to and the rest of the mail (envio_email.h)
    QStringList emailPara;
    QString emailDe;
    QString smtp;
    QStringList anexos;    // --attach pdf,xlsx
    bool manchete = false; // --headline
};

// A command line the program does not understand.
class UsoInvalido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parses the arguments (without the program name). Throws UsoInvalido.
Opcoes LeOpcoes(const QStringList& argumentos);

QString TextoDeUso();

// Whether --output names a report file (.pdf, .txt, .xlsx, or .csv without
// --query) rather than a query's CSV rows.
bool SaidaDeRelatorio(const QString& saida);

// The --layout value that selects the layout.
QString NomeLayout(report::TipoRelatorio layout);

} // namespace cli
