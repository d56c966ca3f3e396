// The sheets of the synthetic reports: the sales lines (by client, under each
// client's heading and above its total) closed by the general total; the
// period's returns by type (and client); the period totals: the general total,
// the returns' total and the net total. Or the returns alone, by type.
#include "relatorios_sinteticos.h"

namespace report {

namespace {

QString nome(const char* base, const char* sufixo = "") {
    return QString::fromLatin1(base) + QString::fromLatin1(sufixo);
}

const std::vector<LegendaPlanilha>& legendas() {
    static const std::vector<LegendaPlanilha> l{
        {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Código")},
        {QStringLiteral("DESCRICAO_PRODUTO"), QStringLiteral("Produto")},
        {QStringLiteral("VENDA_BRUTA"), QStringLiteral("Venda Bruta")},
        {QStringLiteral("BONIFICACAO"), QStringLiteral("Bonificação")},
        {QStringLiteral("PERCENTUAL_LUCRO"), QStringLiteral("% Lucro"), true},
    };
    return l;
}

// The returns' totals borrow the discount's column for the bonus; the margin
// % prints on a second line under the margin. Their CUSTO_TOTAL_* columns are
// unit costs (the type's, the client's, the general cost over its basis): they
// stay under the unit cost, where the page prints them.
std::vector<ColunaPropria> proprias() {
    return {
        {QStringLiteral("Bonificação"),
         QStringLiteral("DESCONTO"),
         {QStringLiteral("devTotal.BONIFICACAO")}},
        {QStringLiteral("% Margem"), QStringLiteral("APURACAO")},
    };
}

} // namespace

std::vector<SecaoExportacao> SecoesSinteticas(const DesenhoSintetico& d, bool somenteDevolucoes) {
    const bool porCliente = d.agrupamento == Agrupamento::Cliente;
    // By client, the lines sit a level deeper, under their client.
    const int linha = porCliente ? 2 : 1;

    if (somenteDevolucoes) {
        const char* s = d.cabecalhoDevolucoes->sufixo;
        std::vector<BandaExportada> bandas{{nome("ppGroupHeaderTipo", s), 0, {nome("dbTipo", s)}}};
        if (porCliente)
            bandas.push_back({nome("ppGroupHeaderCliente", s),
                              1,
                              {nome("lblCliente", s), nome("dbDESCRICAO_CLIENTE", s)}});
        bandas.push_back({nome("ppDetailBand", s), linha});
        if (porCliente)
            bandas.push_back({nome("ppGroupFooterCliente", s), 1});
        bandas.push_back({nome(d.rodapeTipoDev), 0});
        bandas.push_back({nome("ppSummaryBand", s), 0});
        return {{QStringLiteral("Devoluções"),
                 &GradeDevolucaoSintetica(d.agrupamento),
                 std::move(bandas),
                 {},
                 {},
                 legendas()}};
    }

    const QString geral = nome(d.sumario);
    const QString totalDevolucoes = nome("ppSummaryBandDev", d.relatorioVendas);

    std::vector<BandaExportada> vendas;
    if (porCliente)
        vendas.push_back({QStringLiteral("ppGroupHeaderCliente"),
                          1,
                          {QStringLiteral("lblCliente"), QStringLiteral("dbDESCRICAO_CLIENTE")}});
    vendas.push_back({nome("ppDetailBand", d.relatorioVendas), linha});
    if (porCliente)
        vendas.push_back({QStringLiteral("ppGroupFooterCliente"), 1});
    vendas.push_back({geral, 0, {}, Parte::Acima});

    std::vector<BandaExportada> devolucoes{
        {nome("ppGroupHeaderTipo", d.relatorioVendas), 0, {QStringLiteral("dbTipoDev")}}};
    if (porCliente)
        devolucoes.push_back(
            {QStringLiteral("ppGroupHeaderClienteDev"),
             1,
             {QStringLiteral("lblClienteDev"), QStringLiteral("dbDESCRICAO_CLIENTEDev")}});
    devolucoes.push_back({nome("ppDetailBandDev", d.relatorioVendas), linha});
    if (porCliente)
        devolucoes.push_back({QStringLiteral("ppGroupFooterClienteDev"), 1});
    devolucoes.push_back({nome(d.rodapeTipo), 0});
    devolucoes.push_back({totalDevolucoes, 0});

    const rpt::ColumnGrid* grade = &GradeVendaSintetica(d.agrupamento);
    // The 20 products or clients of largest net sale.
    const GraficoExportado grafico =
        porCliente ? GraficoExportado{QStringLiteral("Os 20 clientes de maior venda líquida"),
                                      QStringLiteral("Cliente"),
                                      QStringLiteral("cli.TOTAL_VENDA_LIQUIDA_CLIENTE"),
                                      QStringLiteral("cli.PERC_MARGEM_CLIENTE"),
                                      {QStringLiteral("dbDESCRICAO_CLIENTE")},
                                      20}
                   : GraficoExportado{
                         QStringLiteral("Os 20 produtos de maior venda líquida"),
                         QStringLiteral("Produto"),
                         QStringLiteral("TOTAL_VENDA_LIQUIDA"),
                         QStringLiteral("PERCENTUAL_LUCRO"),
                         {QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("DESCRICAO_PRODUTO")},
                         20};
    return {
        {QStringLiteral("Vendas"), grade, std::move(vendas), {}, proprias(), legendas(), grafico},
        // The returns have no term; their total shows the bonus in the
        // discount's column.
        {QStringLiteral("Devoluções"),
         grade,
         std::move(devolucoes),
         {QStringLiteral("PRAZO_MEDIO")},
         proprias(),
         legendas()},
        {QStringLiteral("Totais do Período"),
         grade,
         {{geral, 0, {}, Parte::Acima}, {totalDevolucoes, 0}, {geral, 0, {}, Parte::Abaixo}},
         {},
         proprias(),
         legendas()},
    };
}

} // namespace report
