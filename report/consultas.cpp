/*
 * Maps each query of the report to three things in one constant table: the name its layouts use,
 * the stem of the SQL file MontaSql assembles it from, and the layout that opens it. Every lookup
 * is a linear scan of those nine entries, so NomeConsulta, SqlConsulta and LayoutConsulta always
 * read the same row.
 */
#include "consultas.h"

#include "montagem_sql.h"

#include <array>

namespace report {
namespace {

struct Entrada {
    Consulta consulta;
    const char* nome;
    const char* arquivo;
    TipoRelatorio layout = TipoRelatorio::Analitico;
};

// The size must equal the entries listed, or the trailing entries are left zeroed with null names.
// Entries without a fourth value keep the Analitico layout.
constexpr std::array<Entrada, 9> kConsultas{{
    {Consulta::Q_Relatorio, "Q_Relatorio", "q_relatorio"},
    {Consulta::Q_RelatorioGeral, "Q_RelatorioGeral", "q_relatorio_geral"},
    {Consulta::Q_Devolucoes, "Q_Devolucoes", "q_devolucoes"},
    {Consulta::Q_Total, "Q_Total", "q_total"},
    {Consulta::Q_ResumoProduto, "Q_ResumoProduto", "q_resumo_produto"},
    {Consulta::Q_RelatorioSintetico, "Q_RelatorioSintetico", "q_relatorio_sintetico",
     TipoRelatorio::Sintetico},
    {Consulta::Q_DevolucaoSintetico, "Q_DevolucaoSintetico", "q_devolucao_sintetico",
     TipoRelatorio::Sintetico},
    {Consulta::Q_RelatorioSinteticoCliente, "Q_RelatorioSinteticoCliente",
     "q_relatorio_sintetico_cliente", TipoRelatorio::SinteticoCliente},
    {Consulta::Q_DevolucaoSinteticoCliente, "Q_DevolucaoSinteticoCliente",
     "q_devolucao_sintetico_cliente", TipoRelatorio::SinteticoCliente},
}};

const Entrada& entrada(Consulta consulta) {
    for (const Entrada& e : kConsultas)
        if (e.consulta == consulta)
            return e;
    // A value not in the table falls back to the first entry, Q_Relatorio, rather than failing.
    return kConsultas.front();
}

} // namespace

QString NomeConsulta(Consulta consulta) {
    return QString::fromLatin1(entrada(consulta).nome);
}

std::optional<Consulta> ConsultaPorNome(const QString& nome) {
    for (const Entrada& e : kConsultas)
        if (nome.compare(QLatin1String(e.nome), Qt::CaseInsensitive) == 0)
            return e.consulta;
    return std::nullopt;
}

QString SqlConsulta(Consulta consulta, const QSet<QString>& chaves) {
    return MontaSql(QString::fromLatin1(entrada(consulta).arquivo), chaves);
}

TipoRelatorio LayoutConsulta(Consulta consulta) {
    return entrada(consulta).layout;
}

} // namespace report
