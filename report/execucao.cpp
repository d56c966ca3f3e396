#include "execucao.h"

#include "montagem_sql.h"
#include "query.h"
#include "rotinas_banco.h"

#include <array>

namespace report {
namespace {

// How each memo becomes an IN-list.
struct Lista {
    QStringList Filtros::*memo;
    int ListasIn::*flag;
    QString ListasIn::*cabecalho;
    int chave;
    const char* consulta;  // validation statement of report/sql
    const char* parametro; // bound to the line as typed
    const char* prefixo;   // of the message for a code not found
    const char* colunaValor;
    const char* colunaCodigo;
    const char* colunaDescricao;
    const char* campo;
};

const std::array<Lista, 4> kListas{{
    {&Filtros::empresas, &ListasIn::Empresa, &ListasIn::EmpresasCabecalho, 2, "q_empresa",
     "codigo_empresa", "Empresa (", "codigo_empresa", "codigo_empresa", "razao_social",
     "dbeEmpresa"},
    {&Filtros::categoriasSaida, &ListasIn::CategoriaSaida, &ListasIn::CategoriasSaidaCabecalho, 3,
     "qry_cat_saida", "CODIGO", "Categoria de Saída (", "CODIGO", "CODIGO", "DESCRICAO",
     "mmCatSaida"},
    {&Filtros::categoriasEntrada, &ListasIn::CategoriaEntrada,
     &ListasIn::CategoriasEntradaCabecalho, 4, "qry_cat_entrada", "CODIGO",
     "Categoria de Entrada (", "CODIGO", "CODIGO", "DESCRICAO", "mmCatEntrada"},
    {&Filtros::linhas, &ListasIn::Linha, &ListasIn::LinhasCabecalho, 25, "qry_linha",
     "codigo_linha", "Linha (", "CODIGO", "CODIGO_LINHA", "DESCRICAO", "mmLinha"},
}};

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
    return t.trimmed().isEmpty();
}

struct Gravada {
    int codigos = 0;
    qint64 ultimoValor = 0;
};

Gravada gravaLista(const Lista& lista, const QStringList& memo, ListasIn& listas, db::Query& q) {
    db::Database& base = q.database();
    QString& cabecalho = listas.*lista.cabecalho;
    cabecalho.clear();
    LimpaClausulaIn(base, lista.chave);
    if (vazio(memo)) {
        listas.*lista.flag = 0;
        cabecalho = QStringLiteral("<Todas>");
        return {};
    }
    listas.*lista.flag = 1;
    q.setSql(MontaSql(QString::fromLatin1(lista.consulta)));
    Gravada gravada;
    QString descricao;
    for (const QString& linha : memo) {
        if (linha.trimmed().isEmpty())
            continue;
        q.close();
        q.setText(QString::fromLatin1(lista.parametro), linha);
        q.open();
        if (q.isEmpty())
            throw FiltroRejeitado(QString::fromUtf8(lista.prefixo) + linha +
                                      QStringLiteral(") não cadastrada!"),
                                  FiltroRejeitado::Aviso::Erro, QString::fromLatin1(lista.campo));
        gravada.ultimoValor = q.field(QString::fromLatin1(lista.colunaValor)).asInteger();
        GravaClausulaIn(base, lista.chave, QVariant(int(gravada.ultimoValor)));
        const QString codigo = q.field(QString::fromLatin1(lista.colunaCodigo)).asString();
        cabecalho = cabecalho.isEmpty() ? codigo : cabecalho + QStringLiteral(" - ") + codigo;
        descricao = q.field(QString::fromLatin1(lista.colunaDescricao)).asString();
        ++gravada.codigos;
    }
    if (gravada.codigos == 1)
        cabecalho = descricao;
    return gravada;
}

} // namespace

FiltroRejeitado::FiltroRejeitado(QString mensagem, Aviso aviso, QString campo)
    : std::runtime_error(mensagem.toStdString()), mensagem_(std::move(mensagem)), aviso_(aviso),
      campo_(std::move(campo)) {}

InvalidPeriod::InvalidPeriod()
    : FiltroRejeitado(QStringLiteral("Período não informado corretamente!"),
                      FiltroRejeitado::Aviso::Informacao) {}

void VerificaAlmoxarifado(db::Database& base, qint64 codigo) {
    const QVariant nome =
        ConsultaValor(base, QStringLiteral("orbex_mat.almoxarifado"), QStringLiteral("nome"),
                      QStringLiteral("codigo_almoxarifado"), QString(), QVariant(codigo));
    if (nome.isNull())
        throw FiltroRejeitado(QStringLiteral("Almoxarifado de Custo Inválido!"),
                              FiltroRejeitado::Aviso::Atencao);
}

Periodo VerificaPeriodo(const QString& textoInicial, const QString& textoFinal) {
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

void GravaListasIn(db::Database& base, const Filtros& filtros, ListasIn& listas) {
    db::Query q(base);
    Gravada linhas;
    for (const Lista& lista : kListas)
        linhas = gravaLista(lista, filtros.*lista.memo, listas, q); // the product lines come last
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
    VerificaMemos(filtros);
    ContextoExecucao contexto{&base, filtros, {}, {}, {}};
    VerificaAlmoxarifado(base, filtros.almoxarifado);
    contexto.periodo = VerificaPeriodo(textoInicial, textoFinal);
    GravaListasIn(base, filtros, contexto.listas);
    return contexto;
}

} // namespace report
