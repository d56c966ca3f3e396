#pragma once
// The filter panel of the sales results statement as plain values: what a run
// of the report reads, whether the window or the headless runner fills it.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace report {

// Item indices of the window's radio groups, which the queries receive as they are.
enum class TipoRelatorio { Analitico = 0, Sintetico = 1, SinteticoCliente = 2 }; // rdgTipoRel
enum class FormatoQuebra { Clientes = 0, UF = 1, CFOP = 2, AgenteVenda = 3 };    // rdgFormatoQuebra
enum class CategoriaVenda {
    SomenteVendas = 0,
    Transferencias = 1,
    VendasETransferencias = 2
};                                                      // rdjVendas
enum class OpcaoValor { Gerencial = 0, Comercial = 1 }; // rdgOpcaoValor

struct Filtros {
    // Codes of the numeric fields; 0 means no filter.
    qint64 almoxarifado = 0; // dbeAlmoxarifado, mandatory
    qint64 agente = 0;       // dbeAgente
    qint64 cliente = 0;      // dbeCliente
    qint64 pedido = 0;       // dbePedido
    qint64 produto = 0;      // dbeProduto
    qint64 cfop = 0;         // edtCFOP
    QString uf;              // edtUF as typed; blank means all states
    // The multi-valued memos, one code per line exactly as typed.
    QStringList empresas;          // dbeEmpresa: company codes
    QStringList categoriasSaida;   // mmCatSaida: order category codes
    QStringList categoriasEntrada; // mmCatEntrada: entry-note category codes
    QStringList linhas;            // mmLinha: product line codes (not their sequences)
    TipoRelatorio tipoRel = TipoRelatorio::Analitico;
    FormatoQuebra quebra = FormatoQuebra::Clientes;
    CategoriaVenda vendas = CategoriaVenda::SomenteVendas;
    OpcaoValor opcaoValor = OpcaoValor::Gerencial;
    bool agruparFaturamento = false; // cbAgruparDataFaturramento
    bool apurarIcms = false;         // CHK_RecuperaICMS
};

struct Periodo {
    QDate inicial;
    QDate final;
};

// What the run leaves after checking the IN-lists: the flags and the codes the
// queries test, the captions of the report headers and the single product line.
struct ListasIn {
    int Empresa = 0;          // 1 when the companies list (key 2) is in force
    int CategoriaSaida = 0;   // key 3
    int CategoriaEntrada = 0; // key 4
    int Linha = 0;            // key 25
    QString EmpresasCabecalho;
    QString CategoriasSaidaCabecalho;
    QString CategoriasEntradaCabecalho;
    QString LinhasCabecalho;
    // The value of each code accepted, in memo order (repeats kept): what the
    // queries match while the list's flag is 1.
    QList<qint64> empresas;          // companies' codes
    QList<qint64> categoriasSaida;   // order categories' sequences
    QList<qint64> categoriasEntrada; // entry-note categories' sequences
    QList<qint64> linhas;            // product lines' sequences
    // The product line the header names: 0 for none chosen, the line's sequence
    // when exactly one was typed, nothing (null) for several.
    std::optional<qint64> sequencialLinha = 0;
};

} // namespace report
