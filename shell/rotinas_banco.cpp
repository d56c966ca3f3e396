/*
 * Implements the database helpers with one short-lived query each, on the connection passed in.
 * Most take their statement text from the compiled-in SQL resources through sql(), bind named
 * parameters, and then either open the query for a single row or execute it. ConsultaValor alone
 * builds its statement from the caller's names, after checking them. Nothing is kept between
 * calls.
 */
#include "rotinas_banco.h"

#include "query.h"
#include "sql_texto.h"
#include "valor_texto.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {

QString sql(const char* arquivo) {
    return SqlTexto(QString::fromLatin1(arquivo));
}

// Only ASCII a to z are raised: "ação" becomes "AçãO", since ç and ã lie outside that range.
QString maiusculasSemAcento(QString texto) {
    for (QChar& c : texto)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return texto;
}

void exigeIdentificador(const QString& nome) {
    // Accepts a plain name or one schema-qualified name, such as TABELA or ESQUEMA.TABELA.
    // Anything else, spaces and quotes included, throws before the name reaches the SQL text.
    static const QRegularExpression identificador(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*(\\.[A-Za-z_][A-Za-z0-9_$]*)?$"));
    if (!identificador.match(nome).hasMatch())
        throw db::Error(QStringLiteral("Nome de tabela ou coluna inválido: \"%1\".").arg(nome));
}

} // namespace

QString NomeEmpresa(db::Database& base, double empresa) {
    if (empresa <= 0)
        return QStringLiteral("<Todas>");
    db::Query q(base);
    q.setSql(sql("nome_empresa"));
    q.setNumber(QStringLiteral("empresa"), empresa);
    q.open();
    return q.isEmpty() ? QString()
                       : maiusculasSemAcento(q.field(QStringLiteral("NOME")).asString());
}

QImage LogotipoEmpresa(db::Database& base) {
    try {
        db::Query q(base);
        q.setSql(sql("logotipo_empresa"));
        q.open();
        if (q.isEmpty() || q.field(QStringLiteral("LOGOTIPO")).isNull())
            return {};
        return QImage::fromData(q.field(QStringLiteral("LOGOTIPO")).asBytes());
    } catch (...) {
        // A report prints without its logo rather than not at all.
        return {};
    }
}

QVariant ConsultaValor(db::Database& base, const QString& tabela, const QString& coluna,
                       const QString& colunaChave, const QString& condicao, const QVariant& chave) {
    for (const QString& nome : {tabela, coluna, colunaChave})
        exigeIdentificador(nome);
    db::Query q(base);
    // The three names are spliced into the statement text; the key travels separately as parameter
    // :1.
    q.addLine(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :1").arg(coluna, tabela, colunaChave));
    if (!condicao.isEmpty())
        q.addLine(QStringLiteral("AND (%1)").arg(condicao));
    q.setText(QStringLiteral("1"), TextoDoValor(chave));
    q.open();
    return q.isEmpty() ? QVariant() : q.field(0).asVariant();
}

QVariant EmpresaAtual(db::Database& base) {
    db::Query q(base);
    q.setSql(sql("empresa_atual"));
    q.open();
    return QVariant(int(q.field(QStringLiteral("EMPRESA")).asInteger()));
}

QDateTime DataHoraServidor(db::Database& base) {
    db::Query q(base);
    q.setSql(sql("data_hora_servidor"));
    q.open();
    return q.field(QStringLiteral("Data")).asDateTime();
}

void LimpaClausulaIn(db::Database& base, int chave) {
    db::Query q(base);
    q.setSql(sql("limpa_clausula_in"));
    q.setInteger(QStringLiteral("Chave"), chave);
    q.execSql();
}

void GravaClausulaIn(db::Database& base, int chave, const QVariant& valor) {
    const std::optional<ColunaClausulaIn> coluna = ColunaDoValor(valor);
    if (!coluna)
        throw std::runtime_error("Tipo de dado inválido!");
    // The enum value converted to int picks the file, so this order must follow the
    // ColunaClausulaIn values: number, date, character.
    static const char* const arquivos[] = {"grava_clausula_in_numero", "grava_clausula_in_data",
                                           "grava_clausula_in_caracter"};
    db::Query q(base);
    q.setSql(sql(arquivos[int(*coluna)]));
    q.setInteger(QStringLiteral("CHAVE"), chave);
    q.setText(QStringLiteral("DADOS"), TextoDoValor(valor));
    q.execSql();
}

QStringList LeParametrosSessao(db::Database& base) {
    db::Query q(base);
    q.setSql(sql("le_parametros_sessao"));
    q.open();
    QStringList linhas;
    // Every row is read before the delete below, which reuses the same query; deleting first would
    // lose the parameters.
    for (q.first(); !q.eof(); q.next()) {
        QString nome = q.field(QStringLiteral("name")).asString();
        nome.remove(QStringLiteral("*BDE*"));
        linhas << nome + QLatin1Char('=') + q.field(QStringLiteral("c_value")).asString();
    }
    q.setSql(sql("apaga_parametros_sessao"));
    q.execSql();
    return linhas;
}
