/*
 * Validates a report run's filters against the database and fills the context that the run's
 * queries use. PreparaExecucao chains the checks: the memo limits in memory, then the session's
 * search_path, the warehouse, the period, and last MontaListasIn. MontaListasIn walks kListas and,
 * for each memo, runs that memo's validation statement once per non-blank line on one shared
 * query, collecting values and a header caption into ListasIn. Each refusal is a FiltroRejeitado
 * carrying the user's message, its dialog kind and the control to focus; other database failures
 * surface as db::Error.
 */
#include "execucao.h"

#include "db_error.h"
#include "montagem_sql.h"
#include "query.h"
#include "rotinas_banco.h"

#include <array>
#include <limits>

namespace report {
namespace {

// How each memo becomes an IN-list.
struct Lista {
    // Member pointers let one routine read the memo from Filtros and write the matching flag,
    // caption and values in ListasIn.
    QStringList Filtros::*memo;
    int ListasIn::*flag;
    QString ListasIn::*cabecalho;
    QList<qint64> ListasIn::*valores;
    const char* consulta;  // validation statement of report/sql
    const char* parametro; // bound to the line as typed
    const char* prefixo;   // of the message for a code not found
    const char* colunaValor;
    const char* colunaCodigo;
    const char* colunaDescricao;
    const char* campo;
};

// The order matters: MontaListasIn keeps only the last list's result to set the single product
// line, so the product-lines entry must stay last.
const std::array<Lista, 4> kListas{{
    {&Filtros::empresas, &ListasIn::Empresa, &ListasIn::EmpresasCabecalho, &ListasIn::empresas,
     "q_empresa", "codigo_empresa", "Empresa (", "codigo_empresa", "codigo_empresa", "razao_social",
     "dbeEmpresa"},
    {&Filtros::categoriasSaida, &ListasIn::CategoriaSaida, &ListasIn::CategoriasSaidaCabecalho,
     &ListasIn::categoriasSaida, "qry_cat_saida", "CODIGO", "Categoria de Saída (", "CODIGO",
     "CODIGO", "DESCRICAO", "mmCatSaida"},
    {&Filtros::categoriasEntrada, &ListasIn::CategoriaEntrada,
     &ListasIn::CategoriasEntradaCabecalho, &ListasIn::categoriasEntrada, "qry_cat_entrada",
     "CODIGO", "Categoria de Entrada (", "CODIGO", "CODIGO", "DESCRICAO", "mmCatEntrada"},
    {&Filtros::linhas, &ListasIn::Linha, &ListasIn::LinhasCabecalho, &ListasIn::linhas, "qry_linha",
     "codigo_linha", "Linha (", "CODIGO", "CODIGO_LINHA", "DESCRICAO", "mmLinha"},
}};

// A memo of only blank or whitespace lines counts as empty, which montaLista turns into the "all"
// list.
bool vazio(const QStringList& memo) {
    for (const QString& linha : memo)
        if (!linha.trimmed().isEmpty())
            return false;
    return true;
}

QDate data(const QString& texto) {
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

bool semData(const QString& texto) {
    // the date editor's empty mask is "  /  /    "
    QString t = texto;
    t.remove(QLatin1Char('/'));
    // Stripping the slashes and then trimming turns the empty mask into an empty string, so a
    // blank field is told apart from a malformed date, which gets a different message.
    return t.trimmed().isEmpty();
}

// Records what montaLista accepted: the count of codes and the value of the last one, enough for
// the caller to tell none, one or several apart.
struct Aceita {
    int codigos = 0;
    qint64 ultimoValor = 0;
};

// Fills one list from its memo. An empty memo clears the flag, sets the caption to "<Todas>" and
// returns zero codes. Otherwise each non-blank line is bound as typed and looked up, its value
// appended and its code joined to the caption. Example: lines "10", "" and "12" give two values
// and the caption "10 - 12"; a single code leaves that row's description as the caption instead.
// The first unknown code throws, leaving the earlier values in place.
Aceita montaLista(const Lista& lista, const QStringList& memo, ListasIn& listas, db::Query& q) {
    QString& cabecalho = listas.*lista.cabecalho;
    QList<qint64>& valores = listas.*lista.valores;
    cabecalho.clear();
    valores.clear();
    if (vazio(memo)) {
        listas.*lista.flag = 0;
        cabecalho = QStringLiteral("<Todas>");
        return {};
    }
    listas.*lista.flag = 1;
    q.setSql(MontaSql(QString::fromLatin1(lista.consulta)));
    Aceita aceita;
    QString descricao;
    for (const QString& linha : memo) {
        if (linha.trimmed().isEmpty())
            continue;
        const auto naoCadastrada = [&] {
            return FiltroRejeitado(QString::fromUtf8(lista.prefixo) + linha +
                                       QStringLiteral(") não cadastrada!"),
                                   FiltroRejeitado::Aviso::Erro, QString::fromLatin1(lista.campo));
        };
        // The statement stays prepared for the whole memo; closing before rebinding lets the same
        // query reopen with the next line.
        q.close();
        q.setText(QString::fromLatin1(lista.parametro), linha);
        try {
            q.open();
        } catch (const db::Error& erro) {
            // a memo takes any text: one the server cannot read as a code (or
            // too large for one) names no row either
            if (erro.sqlState() == QLatin1String("22P02") ||
                erro.sqlState() == QLatin1String("22003"))
                throw naoCadastrada();
            throw;
        }
        if (q.isEmpty())
            throw naoCadastrada();
        // The value kept for binding and the code shown in the caption come from separate columns,
        // which differ for the product lines.
        aceita.ultimoValor = q.field(QString::fromLatin1(lista.colunaValor)).asInteger();
        valores << aceita.ultimoValor;
        const QString codigo = q.field(QString::fromLatin1(lista.colunaCodigo)).asString();
        cabecalho = cabecalho.isEmpty() ? codigo : cabecalho + QStringLiteral(" - ") + codigo;
        descricao = q.field(QString::fromLatin1(lista.colunaDescricao)).asString();
        ++aceita.codigos;
    }
    if (aceita.codigos == 1)
        cabecalho = descricao;
    return aceita;
}

} // namespace

// Each returned row names a schema and what it redefines; the rows are listed as "schema (names)"
// joined by "; " in one error, so only an empty result lets the run go on.
void VerificaCaminhoBusca(db::Database& base) {
    db::Query q(base);
    q.setSql(MontaSql(QStringLiteral("funcoes_encobertas")));
    q.open();
    if (q.isEmpty())
        return;
    QStringList encobertas;
    for (q.first(); !q.eof(); q.next())
        encobertas << QStringLiteral("%1 (%2)").arg(q.field(QStringLiteral("esquema")).asString(),
                                                    q.field(QStringLiteral("nomes")).asString());
    throw db::Error(
        QStringLiteral("O relatório não foi gerado: o caminho de busca (search_path) desta sessão "
                       "consulta antes de pg_catalog um esquema que redefine funções ou operadores "
                       "do banco, e os valores sairiam errados: %1. Peça ao suporte do sistema que "
                       "ponha pg_catalog antes desse esquema no search_path.")
            .arg(encobertas.join(QStringLiteral("; "))));
}

void VerificaEmpresa(db::Database& base, qint64 codigo) {
    db::Query q(base);
    q.setSql(MontaSql(QStringLiteral("q_empresa")));
    q.setText(QStringLiteral("codigo_empresa"), QString::number(codigo));
    q.open();
    if (q.isEmpty())
        throw FiltroRejeitado(QStringLiteral("Empresa (%1) não cadastrada!").arg(codigo),
                              FiltroRejeitado::Aviso::Erro, QStringLiteral("dbeEmpresa"));
}

FiltroRejeitado::FiltroRejeitado(QString mensagem, Aviso aviso, QString campo)
    : std::runtime_error(mensagem.toStdString()), mensagem_(std::move(mensagem)), aviso_(aviso),
      campo_(std::move(campo)) {}

InvalidPeriod::InvalidPeriod()
    : FiltroRejeitado(QStringLiteral("Período não informado corretamente!"),
                      FiltroRejeitado::Aviso::Informacao) {}

void VerificaAlmoxarifado(db::Database& base, qint64 codigo) {
    // The warehouse's code is an integer column: a code past its range names no
    // warehouse, and the server would reject it as a database error instead.
    const bool cabe = codigo >= std::numeric_limits<qint32>::min() &&
                      codigo <= std::numeric_limits<qint32>::max();
    // An out-of-range code skips the lookup and yields a null value, refused below with the same
    // message as a null lookup result.
    const QVariant nome =
        cabe ? ConsultaValor(base, QStringLiteral("orbex_mat.almoxarifado"), QStringLiteral("nome"),
                             QStringLiteral("codigo_almoxarifado"), QString(), QVariant(codigo))
             : QVariant();
    if (nome.isNull())
        throw FiltroRejeitado(QStringLiteral("Almoxarifado de Custo Inválido!"),
                              FiltroRejeitado::Aviso::Atencao);
}

Periodo VerificaPeriodo(const QString& textoInicial, const QString& textoFinal) {
    // Blank fields are checked before parsing, so the user gets the "inform a valid period"
    // message rather than the invalid-date one.
    if (semData(textoInicial) || semData(textoFinal))
        throw FiltroRejeitado(QStringLiteral("É necessário informar um período válido!"),
                              FiltroRejeitado::Aviso::Informacao);
    const Periodo periodo{data(textoInicial), data(textoFinal)};
    if (!periodo.inicial.isValid() || !periodo.final.isValid())
        throw InvalidPeriod();
    if (periodo.final < periodo.inicial)
        throw FiltroRejeitado(QStringLiteral("Data Inicial não pode ser maior que Data Final!"),
                              FiltroRejeitado::Aviso::Informacao);
    return periodo;
}

void MontaListasIn(db::Database& base, const Filtros& filtros, ListasIn& listas) {
    db::Query q(base);
    Aceita linhas;
    for (const Lista& lista : kListas)
        linhas = montaLista(lista, filtros.*lista.memo, listas, q); // the product lines come last
    // sequencialLinha holds 0 when no product line was given and the line's value when exactly one
    // was; it is emptied for several.
    if (linhas.codigos == 0)
        listas.sequencialLinha = 0;
    else if (linhas.codigos == 1)
        listas.sequencialLinha = linhas.ultimoValor;
    else
        listas.sequencialLinha.reset();
}

void VerificaMemos(const Filtros& filtros) {
    for (const Lista& l : kListas) {
        const QStringList& linhas = filtros.*l.memo;
        const QString nome = QString::fromUtf8(l.prefixo).chopped(2); // "Empresa (" -> "Empresa"
        int codigos = 0;
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            // Length is measured on the raw line, so spaces count. The code count skips blank
            // lines, matching what montaLista will look up.
            if (linhas[i].size() > kMaximoCaracteresLinha)
                throw FiltroRejeitado(QStringLiteral("%1: a linha %2 tem mais de %3 caracteres!")
                                          .arg(nome)
                                          .arg(i + 1)
                                          .arg(kMaximoCaracteresLinha),
                                      FiltroRejeitado::Aviso::Atencao,
                                      QString::fromLatin1(l.campo));
            if (!linhas[i].trimmed().isEmpty())
                ++codigos;
        }
        if (codigos > kMaximoCodigos)
            throw FiltroRejeitado(
                QStringLiteral("%1: informe no máximo %2 códigos!").arg(nome).arg(kMaximoCodigos),
                FiltroRejeitado::Aviso::Atencao, QString::fromLatin1(l.campo));
    }
}

ContextoExecucao PreparaExecucao(db::Database& base, const Filtros& filtros,
                                 const QString& textoInicial, const QString& textoFinal) {
    // The memo limits come first, so an oversized memo is refused before any statement reaches the
    // database.
    VerificaMemos(filtros);
    VerificaCaminhoBusca(base);
    // The context keeps the connection's address, so `base` must outlive it.
    ContextoExecucao contexto{&base, filtros, {}, {}, {}};
    VerificaAlmoxarifado(base, filtros.almoxarifado);
    contexto.periodo = VerificaPeriodo(textoInicial, textoFinal);
    MontaListasIn(base, filtros, contexto.listas);
    return contexto;
}

} // namespace report
