/*
 * Binds a report's filter panel to named query parameters. vinculaPainel sets the panel values
 * that every report query shares. VinculaFiltros adds the sales/transfer category texts, the
 * grouping flag, QUEBRA and the optional line sequence. AbreConsulta and AbreTotal place that
 * binding between close() and open(). AbreTotal binds the panel and then copies twelve totals from
 * the current row of the report query, so that query must be opened first.
 */
#include "abre_consulta.h"

#include <QDateTime>
#include <array>

namespace report {
namespace {

// Values of the panel every report query takes, Q_Total included.
void vinculaPainel(db::Query& q, const Filtros& f, const ListasIn& l, const QDate& inicial,
                   const QDate& final) {
    // Codes, dates and lists go to the query as the panel holds them; flags and enums are turned
    // into integers.
    q.setInteger(QStringLiteral("p_codigo_representante"), f.agente);
    q.setInteger(QStringLiteral("codigo_cliente"), f.cliente);
    q.setInteger(QStringLiteral("sequencial_pedido"), f.pedido);
    q.setInteger(QStringLiteral("codigo_produto"), f.produto);
    q.setDate(QStringLiteral("p_data_inicial"), inicial);
    q.setDate(QStringLiteral("p_data_final"), final);
    q.setInteger(QStringLiteral("codigo_almoxarifado"), f.almoxarifado);
    q.setInteger(QStringLiteral("EMPRESA"), l.Empresa);
    q.setInteger(QStringLiteral("cfop"), f.cfop);
    // blank is empty, and empty reaches the database as null: all states
    q.setText(QStringLiteral("uf_cliente"), f.uf.trimmed());
    // The query receives the enum's underlying value.
    q.setInteger(QStringLiteral("OPCAO_VALOR"), int(f.opcaoValor));
    q.setInteger(QStringLiteral("CATEGORIA_SAIDA"), l.CategoriaSaida);
    q.setInteger(QStringLiteral("CATEGORIA_ENTRADA"), l.CategoriaEntrada);
    q.setInteger(QStringLiteral("LINHA"), l.Linha);
    q.setIntegers(QStringLiteral("lista_empresa"), l.empresas);
    q.setIntegers(QStringLiteral("lista_categoria_saida"), l.categoriasSaida);
    q.setIntegers(QStringLiteral("lista_categoria_entrada"), l.categoriasEntrada);
    q.setIntegers(QStringLiteral("lista_linha"), l.linhas);
    q.setInteger(QStringLiteral("APURAR_ICMS"), f.apurarIcms ? 1 : 0);
}

// Texts for the VENDAS and TRANSFERENCIA parameters; the pointers are string literals, so they
// outlive the call.
struct CategoriasOperacao {
    const char* vendas;
    const char* transferencia;
};

// A single blank matches no operation category.
CategoriasOperacao categorias(CategoriaVenda c) {
    // SomenteVendas keeps V and blanks R, and Transferencias does the reverse;
    // VendasETransferencias, and any value outside the enum, fall through to both.
    switch (c) {
    case CategoriaVenda::SomenteVendas:
        return {"V", " "};
    case CategoriaVenda::Transferencias:
        return {" ", "R"};
    case CategoriaVenda::VendasETransferencias:
        break;
    }
    return {"V", "R"};
}

// Q_Total parameter <- Q_Relatorio column.
constexpr std::array<std::pair<const char*, const char*>, 12> kTotaisVenda{{
    {"CUSTO_TOTAL_GERAL_V", "CUSTO_TOTAL_GERAL"},
    {"QUANTIDADE_GERAL_V", "QUANTIDADE_GERAL"},
    {"PESO_GERAL_V", "PESO_GERAL"},
    {"VENDA_BRUTA_GERAL_V", "VENDA_BRUTA_GERAL"},
    {"COMISSAO_GERAL_V", "COMISSAO_GERAL"},
    {"ICMS_GERAL_V", "ICMS_GERAL"},
    {"STIPI_GERAL_V", "STIPI_GERAL"},
    {"PIS_COFINS_GERAL_V", "PIS_COFINS_GERAL"},
    {"DESCONTO_GERAL_V", "DESCONTO_GERAL"},
    {"DESPESAS_ACESSORIAS_GERAL_V", "DESPESAS_ACESSORIAS_GERAL"},
    {"TOTAL_VENDA_LIQUIDA_GERAL_V", "TOTAL_VENDA_LIQUIDA_GERAL"},
    {"FRETE_GERAL_V", "FRETE_GERAL"},
}};

} // namespace

void VinculaFiltros(db::Query& q, const Filtros& f, const ListasIn& l, const QDate& inicial,
                    const QDate& final) {
    vinculaPainel(q, f, l, inicial, final);
    const CategoriasOperacao c = categorias(f.vendas);
    q.setText(QStringLiteral("VENDAS"), QString::fromLatin1(c.vendas));
    q.setText(QStringLiteral("TRANSFERENCIA"), QString::fromLatin1(c.transferencia));
    q.setInteger(QStringLiteral("agrupar_faturamento"), f.agruparFaturamento ? 1 : 0);
    // Other layouts do not set QUEBRA here.
    if (f.tipoRel == TipoRelatorio::Analitico)
        q.setInteger(QStringLiteral("QUEBRA"), int(f.quebra));
    // Only queries that declare the parameter get it; without a line sequence it is bound as a
    // numeric null rather than left unset.
    if (q.hasParam(QStringLiteral("sequencial_linha"))) {
        if (l.sequencialLinha)
            q.setInteger(QStringLiteral("sequencial_linha"), *l.sequencialLinha);
        else
            q.setNull(QStringLiteral("sequencial_linha"), db::SqlType::Number);
    }
}

db::Query& AbreConsulta(db::Query& consulta, const Filtros& filtros, const ListasIn& listas,
                        const QDate& inicial, const QDate& final) {
    // Close, bind, open, in that order; the same query object is returned so calls can be chained.
    consulta.close();
    VinculaFiltros(consulta, filtros, listas, inicial, final);
    consulta.open();
    return consulta;
}

void AbreTotal(db::Query& total, const Filtros& filtros, const ListasIn& listas,
               const Periodo& periodo, const db::Query& relatorio) {
    total.close();
    vinculaPainel(total, filtros, listas, periodo.inicial, periodo.final);
    // There is no row when the report query is closed or at its end, and then every total goes as
    // null.
    const bool temLinha = relatorio.isActive() && !relatorio.eof();
    // For example, parameter CUSTO_TOTAL_GERAL_V takes the current row's CUSTO_TOTAL_GERAL, passed
    // as numeric text so the decimals stay exact.
    for (const auto& [parametro, coluna] : kTotaisVenda) {
        const QString nome = QString::fromLatin1(parametro);
        if (temLinha)
            total.setNumeric(nome, relatorio.field(QString::fromLatin1(coluna)).asNumericText());
        else
            total.setNull(nome, db::SqlType::Number);
    }
    total.open();
}

} // namespace report
