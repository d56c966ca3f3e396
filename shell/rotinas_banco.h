#pragma once
// The database helper routines on any connection: what the shared data module's
// routines (funcoes_banco.h) do on "Data_Base", for code that holds its own
// db::Database (the report run, the headless runner, the benches). Each runs one
// statement on a query of its own and frees it before returning; none keeps
// state. Database errors reach the caller as db::Error (LogotipoEmpresa
// excepted). No window, no data module.
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

namespace db {
class Database;
}

// The company's legal name with a..z in upper case (accented letters keep their
// case); "<Todas>" for a code of 0 or less, without asking the database; empty
// when no company has the code.
QString NomeEmpresa(db::Database& base, double empresa);

// The current company's logo, or a null image when it has none or anything fails.
QImage LogotipoEmpresa(db::Database& base);

// The value of `coluna` in `tabela` for the row whose `colunaChave` equals `chave`
// (sent as text, see TextoDoValor), with `condicao` ANDed when not empty. Null
// QVariant when no row matches or the column is null. The three names and the
// condition are constants of the calling window, never typed text: a name that is
// not a plain (schema-qualified) identifier is refused.
QVariant ConsultaValor(db::Database& base, const QString& tabela, const QString& coluna,
                       const QString& colunaChave, const QString& condicao, const QVariant& chave);

// The session's current company, as an int QVariant (0 when none is set).
QVariant EmpresaAtual(db::Database& base);

// The database server's clock, to the second.
QDateTime DataHoraServidor(db::Database& base);

// IN-lists (ORBEX.CLAUSULA_IN): LimpaClausulaIn empties one list; GravaClausulaIn
// adds one member, in the column its type calls for (ColunaDoValor), and refuses
// other types with "Tipo de dado inválido!" before writing anything.
void LimpaClausulaIn(db::Database& base, int chave);
void GravaClausulaIn(db::Database& base, int chave, const QVariant& valor);

// Reads and deletes the connection parameters the host left in the session table
// (rows named "*BDE*..."), as "name=value" lines in their order, marker removed.
QStringList LeParametrosSessao(db::Database& base);
