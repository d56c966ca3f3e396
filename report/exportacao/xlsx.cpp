// The workbook: the header block at the top of each sheet, the column captions
// frozen under it, real numbers in the report's formats, and the rows' outline
// levels so days and breaks fold.
#include "formato_numero.h"
#include "planilhas.h"
#include "report/file_beside.h"

#include <QFile>
#include <QHash>
#include <memory>
#include <xlsxwriter.h>

namespace report {

namespace {

struct FechaWorkbook {
    void operator()(lxw_workbook* w) const { workbook_close(w); }
};

class Formatos {
public:
    explicit Formatos(lxw_workbook* w) : w_(w) {
        negrito_ = workbook_add_format(w);
        format_set_bold(negrito_);
        titulo_ = workbook_add_format(w);
        format_set_bold(titulo_);
        format_set_font_size(titulo_, 14);
        legenda_ = workbook_add_format(w);
        format_set_bold(legenda_);
        format_set_text_wrap(legenda_);
        format_set_align(legenda_, LXW_ALIGN_CENTER);
        format_set_align(legenda_, LXW_ALIGN_VERTICAL_BOTTOM);
        format_set_bottom(legenda_, LXW_BORDER_THIN);
    }
    lxw_format* negrito() const { return negrito_; }
    lxw_format* titulo() const { return titulo_; }
    lxw_format* legenda() const { return legenda_; }
    // The number format of a pattern, bold on total and heading rows.
    lxw_format* numero(const QString& padrao, bool emNegrito) {
        const QString chave = padrao + (emNegrito ? QStringLiteral("\x01b") : QString());
        if (lxw_format* f = cache_.value(chave))
            return f;
        lxw_format* f = workbook_add_format(w_);
        format_set_num_format(f, FormatoExcel(padrao).toUtf8().constData());
        if (emNegrito)
            format_set_bold(f);
        cache_.insert(chave, f);
        return f;
    }

private:
    lxw_workbook* w_;
    lxw_format* negrito_;
    lxw_format* titulo_;
    lxw_format* legenda_;
    QHash<QString, lxw_format*> cache_;
};

void escreveTexto(lxw_worksheet* ws, int linha, int coluna, const QString& texto,
                  lxw_format* f = nullptr) {
    worksheet_write_string(ws, lxw_row_t(linha), lxw_col_t(coluna), texto.toUtf8().constData(), f);
}

// Characters of a text as a column width, within what a screen shows.
double largura(qsizetype caracteres) {
    return std::min(60.0, std::max(6.0, double(caracteres) + 2));
}

void escrevePlanilha(lxw_workbook* w, Formatos& formatos, const TabelaExportada& tabela,
                     const PlanilhaExportada& p) {
    lxw_worksheet* ws = workbook_add_worksheet(w, p.nome.toUtf8().constData());
    int linha = 0;
    escreveTexto(ws, linha++, 0, tabela.titulo, formatos.titulo());
    for (const auto& [rotulo, valor] : tabela.cabecalho) {
        escreveTexto(ws, linha, 0, rotulo, formatos.negrito());
        escreveTexto(ws, linha++, 1, valor);
    }
    ++linha;

    // Column 0 holds the captions of headings and totals, the grid follows.
    std::vector<qsizetype> larguras(p.colunas.size() + 1, 0);
    escreveTexto(ws, linha, 0, QString(), formatos.legenda());
    for (std::size_t c = 0; c < p.colunas.size(); ++c) {
        escreveTexto(ws, linha, int(c) + 1, p.colunas[c].titulo, formatos.legenda());
        for (const QString& parte : p.colunas[c].titulo.split(QLatin1Char(' ')))
            larguras[c + 1] = std::max(larguras[c + 1], parte.size());
    }
    worksheet_set_row(ws, lxw_row_t(linha), 36, nullptr);
    worksheet_freeze_panes(ws, lxw_row_t(linha + 1), 0);
    ++linha;

    // Totals sit below the rows they fold.
    worksheet_outline_settings(ws, LXW_TRUE, LXW_TRUE, LXW_TRUE, LXW_FALSE);
    for (const LinhaExportada& l : p.linhas) {
        const bool negrito = l.titulo || !l.rotulo.isEmpty();
        if (l.nivel > 0) {
            lxw_row_col_options opcoes{LXW_FALSE, uint8_t(std::min(l.nivel, 7)), LXW_FALSE};
            worksheet_set_row_opt(ws, lxw_row_t(linha), LXW_DEF_ROW_HEIGHT, nullptr, &opcoes);
        }
        if (!l.rotulo.isEmpty()) {
            escreveTexto(ws, linha, 0, l.rotulo, formatos.negrito());
            if (!l.titulo)
                larguras[0] = std::max(larguras[0], l.rotulo.size());
        }
        for (std::size_t c = 0; c < l.celulas.size(); ++c) {
            const auto& celula = l.celulas[c];
            if (!celula)
                continue;
            const int coluna = int(c) + 1;
            if (celula->numero) {
                worksheet_write_number(ws, lxw_row_t(linha), lxw_col_t(coluna),
                                       celula->numero->toDouble(),
                                       formatos.numero(celula->formato, negrito));
            } else if (!celula->texto.isEmpty()) {
                escreveTexto(ws, linha, coluna, celula->texto);
            }
            larguras[c + 1] = std::max(larguras[c + 1], celula->texto.size());
        }
        ++linha;
    }
    for (std::size_t c = 0; c < larguras.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), largura(larguras[c]), nullptr);
}

} // namespace

void EscreveXlsx(const TabelaExportada& tabela, const PropriedadesArquivo& propriedades,
                 const QString& caminho) {
    const QByteArray nome = QFile::encodeName(caminho);
    // Each row goes to the file as the next begins: a year of lines needs no
    // more memory than a row, and the writing is about twice as fast.
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = LXW_TRUE;
    lxw_workbook* w = workbook_new_opt(nome.constData(), &opcoes);
    if (!w)
        throw rpt::FileWriteError(QStringLiteral("a planilha não pôde ser criada"));
    QByteArray titulo = propriedades.titulo.toUtf8();
    QByteArray empresa = propriedades.empresa.toUtf8();
    QByteArray assunto = propriedades.assunto.toUtf8();
    lxw_doc_properties doc{};
    doc.title = titulo.data();
    doc.company = empresa.data();
    doc.subject = assunto.data();
    workbook_set_properties(w, &doc);
    {
        Formatos formatos(w);
        for (const PlanilhaExportada& p : tabela.planilhas)
            escrevePlanilha(w, formatos, tabela, p);
    }
    const lxw_error erro = workbook_close(w);
    if (erro != LXW_NO_ERROR)
        throw rpt::FileWriteError(QString::fromUtf8(lxw_strerror(erro)));
}

} // namespace report
