/*
 * Builds the page header and footer bands of the analytic sale and return reports on a page
 * kLargura units wide. Components the run and the band events must find are named straight from a
 * NomesCabecalho table; every other component's name is a base plus the table's suffix. Filter
 * lines stack down from kTopoFiltros, each kLinhaFiltro tall, so consecutive lines touch. Each
 * filter value is either a DBText reading a P_... column or an empty bold label that is filled
 * later under the table's name.
 */
#include "cabecalho_analitico.h"

#include "titulo_documento.h"

#include <array>

namespace report {

const NomesCabecalho kCabecalhoVenda{
    "ppImage1",
    "ppLabel127",
    "ppLabel868",
    "ppLabel867",
    "lblLinhaAnalitico",
    "myCheckBoxVendas",
    "myCheckBoxTransferencia",
    "cbValorGerencial",
    "cbValorComercial",
    "cbApurarICMS",
    "",
};
// The suffix keeps this header's derived names apart from the sale header's: "lblTitulo" becomes
// "lblTituloDev".
const NomesCabecalho kCabecalhoDevolucao{
    "ppImage4",    "ppLabel540",  "ppLabel863",        "ppLabel864",        "lblLinhaDevAnalitico",
    "myCheckBox1", "myCheckBox2", "cbValorGerencial1", "cbValorComercial1", "cbApurarICMS1",
    "Dev",
};

namespace {

constexpr double kLargura = 284.3; // printable width of A4 landscape
// Starts the filter block below the title rule drawn at 25.
constexpr double kTopoFiltros = 28.0;
constexpr double kLinhaFiltro = 3.6;

// One line of the filter block: a caption and what it shows.
struct Filtro {
    const char* rotulo;
    const char* campo;      // a column of the report's pipeline
    const char* nomeRotulo; // a label the run or an event fills, instead of a column
};

// For example, nome("lblPeriodo", kCabecalhoDevolucao) gives "lblPeriodoDev".
QString nome(const char* base, const NomesCabecalho& n) {
    return QString::fromLatin1(base) + QString::fromLatin1(n.sufixo);
}

// Every filter label has the fixed line height. The label is returned so callers can still change
// its alignment or font.
rpt::Label& rotulo(rpt::Band& b, const QString& nome, double x, double y, double w,
                   const QString& texto, bool negrito = false) {
    auto& l = b.add<rpt::Label>(nome, QRectF(x, y, w, kLinhaFiltro), texto);
    l.font = rpt::arial(7, negrito, !negrito);
    return l;
}

rpt::DBText& valor(rpt::Band& b, const QString& nome, double x, double y, double w,
                   const char* campo) {
    auto& t = b.add<rpt::DBText>(nome, QRectF(x, y, w, kLinhaFiltro), nullptr,
                                 QString::fromLatin1(campo));
    t.font = rpt::arial(7, true);
    return t;
}

// The 2.8-high box is offset 0.4 down, so it spans y+0.4 to y+3.2 inside the 3.6 line. Its caption
// is named "lbl" plus the box's name, and its font is reset to plain arial 7.
void caixa(rpt::Band& b, const char* nomeCaixa, double x, double y, const char* texto) {
    b.add<rpt::CheckBox>(QString::fromLatin1(nomeCaixa), QRectF(x, y + 0.4, 2.8, 2.8));
    rotulo(b, QStringLiteral("lbl") + QString::fromLatin1(nomeCaixa), x + 3.6, y, 30,
           QString::fromUtf8(texto))
        .font = rpt::arial(7);
}

} // namespace

rpt::Label& BarraSombreada(rpt::Band& banda, const QString& nome, double topo, double altura,
                           const QString& texto, double pontos) {
    auto& l = banda.add<rpt::Label>(nome, QRectF(0, topo, kLargura, altura), texto);
    l.font = rpt::arial(pontos, true);
    l.background = QColor(0xd9, 0xd9, 0xd9);
    return l;
}

void MontaCabecalho(rpt::Band& b, const NomesCabecalho& n, rpt::Align rotulosEsquerda) {
    // Logo and title take up the band above the rule at 25; the logo keeps its table name,
    // unsuffixed.
    auto& logo = b.add<rpt::Image>(QString::fromLatin1(n.logotipo), QRectF(0, 0, 37.6, 23.5));
    logo.stretch = true;
    auto& titulo = b.add<rpt::Label>(nome("lblTitulo", n), QRectF(100, 2, kLargura - 100, 8),
                                     TituloRelatorio());
    titulo.font = rpt::arial(16, true);
    titulo.align = rpt::Align::Right;
    b.add<rpt::Line>(nome("linhaTitulo", n), QRectF(0, 25, kLargura, 0.3));

    // Left column: the codes of the panel as the query names them.
    const std::array<Filtro, 7> esquerda{{
        {"Empresa:", nullptr, n.empresas},
        {"Agente:", "P_CODIGO_REPRESENTANTE", nullptr},
        {"Cliente:", "P_CODIGO_CLIENTE", nullptr},
        {"Pedido:", "P_SEQUENCIAL_PEDIDO", nullptr},
        {"Linha:", nullptr, n.linhas},
        {"Produto:", "P_CODIGO_PRODUTO", nullptr},
        {"Cfop:", "P_CFOP", nullptr},
    }};
    // Captions are named "lbl" + suffix + column or label name, such as "lblDevP_CODIGO_CLIENTE".
    // A label-only line's value keeps the bare table name, so the run can fill it. Seven lines
    // from 28.0 leave y at 28 + 7 × 3.6 = 53.2 for the Estado line.
    double y = kTopoFiltros;
    for (const Filtro& f : esquerda) {
        const QString campo = QString::fromLatin1(f.campo ? f.campo : f.nomeRotulo);
        rotulo(b, nome("lbl", n) + campo, 0, y, 22, QString::fromUtf8(f.rotulo)).align =
            rotulosEsquerda;
        if (f.campo)
            valor(b, nome("db", n) + campo, 23, y, 105, f.campo);
        else
            rotulo(b, QString::fromLatin1(f.nomeRotulo), 23, y, 105, QString(), true);
        y += kLinhaFiltro;
    }
    rotulo(b, nome("lblEstado", n), 0, y, 22, QStringLiteral("Estado:")).align = rotulosEsquerda;
    valor(b, nome("dbP_ESTADO", n), 23, y, 105, "P_ESTADO");

    // Right column.
    constexpr double xr = 135;
    constexpr double xv = 167;
    // The right column restarts at the top: warehouse 28.0, categories 31.6 and 35.2, period 38.8,
    // then box rows at 42.4, 46.0 and 49.6.
    y = kTopoFiltros;
    rotulo(b, nome("lblAlmoxarifado", n), xr, y, 31, QStringLiteral("Almoxarifado Custo:"));
    valor(b, nome("dbP_CODIGO_ALMOXARIFADO", n), xv, y, 95, "P_CODIGO_ALMOXARIFADO");
    y += kLinhaFiltro;
    rotulo(b, nome("lblCategoriaSaida", n), xr, y, 31, QStringLiteral("Categoria de Saída:"));
    rotulo(b, QString::fromLatin1(n.categoriasSaida), xv, y, 95, QString(), true);
    y += kLinhaFiltro;
    rotulo(b, nome("lblCategoriaEntrada", n), xr, y, 31, QStringLiteral("Categoria de Entrada:"));
    rotulo(b, QString::fromLatin1(n.categoriasEntrada), xv, y, 95, QString(), true);
    y += kLinhaFiltro;
    rotulo(b, nome("lblPeriodo", n), xr, y, 31, QStringLiteral("Período:"));
    // The two dates share one line: the initial date at 167, "a" at 183.5 and the final date at
    // 187.
    valor(b, nome("dbP_DATA_INICIAL", n), xv, y, 16, "P_DATA_INICIAL");
    rotulo(b, nome("lblPeriodoA", n), xv + 16.5, y, 3, QStringLiteral("a"));
    valor(b, nome("dbP_DATA_FINAL", n), xv + 20, y, 16, "P_DATA_FINAL");
    y += kLinhaFiltro;
    caixa(b, n.vendas, xr, y, "Vendas");
    caixa(b, n.transferencia, xr + 30, y, "Transferência");
    y += kLinhaFiltro;
    caixa(b, n.valorGerencial, xr, y, "Valor Gerencial");
    caixa(b, n.valorComercial, xr + 30, y, "Valor Comercial");
    y += kLinhaFiltro;
    caixa(b, n.apurarIcms, xr, y, "Apurar ICMS");

    // Frames the program code against the right edge at 284.3 − 22 = 262.3. The frame starts 1
    // above the ICMS row, at 48.6, and its 6.5 height surrounds the 5-high code label.
    auto& quadro = b.add<rpt::Shape>(nome("quadroVEN066", n), QRectF(kLargura - 22, y - 1, 22, 6.5),
                                     QColor(Qt::white));
    quadro.penWidth = 1;
    auto& codigo = b.add<rpt::Label>(nome("lblVEN066", n), QRectF(kLargura - 22, y, 22, 5),
                                     QStringLiteral("VEN066"));
    codigo.font = rpt::arial(10, true);
    codigo.align = rpt::Align::Center;
}

// Every footer text sits at 1.5, below the rule at 0.5. The page number is right-aligned to end at
// 264 + 20.3 = 284.3, the full printable width.
void MontaRodape(rpt::Band& b, const NomesCabecalho& n) {
    b.add<rpt::Line>(nome("linhaRodape", n), QRectF(0, 0.5, kLargura, 0.3));
    const double y = 1.5;
    auto texto = [&](const char* base, double x, double w, const QString& t) {
        auto& l = b.add<rpt::Label>(nome(base, n), QRectF(x, y, w, 3.8), t);
        l.font = rpt::arial(8);
        return &l;
    };
    texto("lblOrbex", 0, 40, QStringLiteral("TALVENOR Software"));
    texto("lblUsuario", 70, 13, QStringLiteral("Usuário:"));
    // The user name is read from the pipeline's USUARIO column. The emission time is the print
    // date and time, in the given format.
    auto& usuario = b.add<rpt::DBText>(nome("dbUSUARIO", n), QRectF(84, y, 50, 3.8), nullptr,
                                       QStringLiteral("USUARIO"));
    usuario.font = rpt::arial(8);
    texto("lblEmissao", 150, 14, QStringLiteral("Emissão:"));
    auto& emissao = b.add<rpt::SystemVariable>(nome("sysEmissao", n), QRectF(165, y, 30, 3.8),
                                               rpt::SystemVariable::What::PrintDateTime,
                                               QStringLiteral("dd/MM/yyyy hh:mm"));
    emissao.font = rpt::arial(8);
    texto("lblPagina", 250, 13, QStringLiteral("Página:"));
    auto& pagina = b.add<rpt::SystemVariable>(nome("sysPagina", n), QRectF(264, y, 20.3, 3.8),
                                              rpt::SystemVariable::What::PageNumber);
    pagina.font = rpt::arial(8);
    pagina.align = rpt::Align::Right;
}

} // namespace report
