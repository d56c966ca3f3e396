/*
 * Maps a server error back to the filter text that caused it when the run comes from the command
 * line. Only the invalid-text and out-of-range SQL states are considered. The three numeric memo
 * lists of the filters are then scanned in a fixed order for the first non-blank line the pattern
 * does not read as a number. That line becomes an error-level rejection, worded with the list's
 * prefix and naming its field.
 */
#include "codigos.h"

#include "db_error.h"

#include <QRegularExpression>
#include <array>

namespace cli {
namespace {

const QString kTextoInvalido = QStringLiteral("22P02");
const QString kForaDoIntervalo = QStringLiteral("22003");

// The memos the run compares with a number, in its order, as it words them.
struct ListaNumerica {
    // A pointer to member, so a single loop reads each list out of the filters.
    QStringList report::Filtros::*memo;
    const char* prefixo;
    const char* campo;
};
const std::array<ListaNumerica, 3> kListas{{
    {&report::Filtros::empresas, "Empresa (", "dbeEmpresa"},
    {&report::Filtros::categoriasSaida, "Categoria de Saída (", "mmCatSaida"},
    {&report::Filtros::categoriasEntrada, "Categoria de Entrada (", "mmCatEntrada"},
}};

// What the server reads as a number, blanks around it allowed.
bool numero(const QString& linha) {
    // Accepts " 12 ", "+3.", ".5" and "1e3"; rejects "12a" and "1,5".
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return re.match(linha).hasMatch();
}

} // namespace

std::optional<report::FiltroRejeitado> CodigoRecusado(const report::Filtros& filtros,
                                                      const db::Error& erro) {
    // Any other SQL state is not about a typed code, so nothing is returned.
    if (erro.sqlState() != kTextoInvalido && erro.sqlState() != kForaDoIntervalo)
        return std::nullopt;
    for (const ListaNumerica& lista : kListas)
        for (const QString& linha : filtros.*lista.memo)
            if (!linha.trimmed().isEmpty() && !numero(linha))
                return report::FiltroRejeitado(
                    QString::fromUtf8(lista.prefixo) + linha + QStringLiteral(") não cadastrada!"),
                    report::FiltroRejeitado::Aviso::Erro, QString::fromLatin1(lista.campo));
    return std::nullopt;
}

} // namespace cli
