/*
 * Builds what each lookup button of the statement window hands to the lookup dialogs. Each public
 * function loads a named SQL text from the application's resources and passes it through MontaSql,
 * with any section keys. It then pairs the text with its bound parameters and with the column and
 * operator the dialog offers. A missing resource throws std::logic_error, so a lookup without its
 * SQL fails when it is built, not as an empty dialog.
 */
#include "pesquisas.h"

#include "montagem_sql.h"

#include <QFile>
#include <stdexcept>

namespace report {

namespace {

// The dialog's operator codes, as the header notes: name lists search from the start of column 1,
// code-and-description lists search column 2 for the text anywhere.
constexpr int kIniciado = 1;
constexpr int kContendo = 3;

// Reads ":/janela/sql/<nome>.sql" as UTF-8 and trims the whitespace around it. It is also
// MontaSql's loader, so a missing text raises the same logic_error however it is reached.
QString carrega(const QString& nome) {
    QFile f(QStringLiteral(":/janela/sql/%1.sql").arg(nome));
    if (!f.open(QIODevice::ReadOnly))
        throw std::logic_error("SQL resource missing: " + nome.toStdString());
    return QString::fromUtf8(f.readAll()).trimmed();
}

// chaves goes to MontaSql unchanged. Only PesquisaProduto passes a key (LINHAS), and only together
// with its "linhas" parameter.
QString sql(const QString& nome, const QSet<QString>& chaves = {}) {
    return MontaSql(nome, carrega, chaves);
}

Pesquisa simples(const char* nome, int coluna, int operador) {
    return {sql(QString::fromLatin1(nome)), {}, coluna, operador};
}

} // namespace

Pesquisa PesquisaEmpresa() {
    return simples("pesquisa_empresa", 1, kIniciado);
}

Pesquisa PesquisaAgente() {
    return simples("pesquisa_agente", 1, kIniciado);
}

Pesquisa PesquisaCliente() {
    return simples("pesquisa_cliente", 1, kIniciado);
}

// Both codes are bound as numbers even when they are 0; the header states that 0 keeps every
// order.
Pesquisa PesquisaPedido(qint64 agente, qint64 cliente) {
    Pesquisa p = simples("pesquisa_pedido", 1, kIniciado);
    p.parametros = {{QStringLiteral("agente"), db::SqlValue::number(agente)},
                    {QStringLiteral("cliente"), db::SqlValue::number(cliente)}};
    return p;
}

Pesquisa PesquisaLinha() {
    return simples("pesquisa_linha", 1, kIniciado);
}

Pesquisa PesquisaProduto(qint64 pedido, const QStringList& linhas) {
    // Blank lines do not count as a filter. {"", ""} gives the plain text and no "linhas"
    // parameter, so the keyed text and its parameter always go together.
    const bool algumaLinha =
        std::any_of(linhas.begin(), linhas.end(), [](const QString& l) { return !l.isEmpty(); });
    Pesquisa p{algumaLinha ? sql(QStringLiteral("pesquisa_produto"), {QStringLiteral("LINHAS")})
                           : sql(QStringLiteral("pesquisa_produto")),
               {{QStringLiteral("pedido"), db::SqlValue::number(pedido)}},
               1,
               kIniciado};
    // The lines travel as one text parameter joined by line breaks, e.g. {"A", "B"} becomes
    // "A\nB", blanks included.
    if (algumaLinha)
        p.parametros.emplace_back(QStringLiteral("linhas"),
                                  db::SqlValue::text(linhas.join(QLatin1Char('\n'))));
    return p;
}

Pesquisa PesquisaUF() {
    return simples("pesquisa_uf", 1, kIniciado);
}

Pesquisa PesquisaCfop() {
    return simples("pesquisa_cfop", 2, kContendo);
}

Pesquisa PesquisaCategoriaSaida() {
    return simples("pesquisa_cat_saida", 2, kContendo);
}

Pesquisa PesquisaCategoriaEntrada() {
    return simples("pesquisa_cat_entrada", 2, kContendo);
}

QString SqlPesquisaAlmoxarifado() {
    return sql(QStringLiteral("pesquisa_almoxarifado"));
}

} // namespace report
