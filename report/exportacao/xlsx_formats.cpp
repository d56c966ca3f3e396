/*
 * Creates the workbook's fixed formats once, in the constructor, and creates number formats only
 * when first asked for. Number formats are cached twice: by the report pattern with its percent
 * and weight flags, and by the Excel format text with its weight. Two report patterns that turn
 * into the same Excel text therefore share one lxw_format. valor stores each pattern's decimal
 * count in casas_ before converting the cell.
 */
#include "xlsx_formats.h"

#include "formato_numero.h"

namespace report {

Formatos::Formatos(lxw_workbook* w) : w_(w) {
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
    vermelho_ = workbook_add_format(w);
    format_set_font_color(vermelho_, LXW_COLOR_RED);
    data_ = workbook_add_format(w);
    format_set_num_format(data_, "dd/mm/yyyy");
}

lxw_format* Formatos::numero(const CelulaExportada& c, bool emNegrito) {
    // The key is the report pattern, a \x01 separator, 'p' or 'n' for percent, then 'b' or 'r' for
    // bold: pattern "0,00" as a bold percentage gives "0,00\x01pb".
    const QString padrao = c.formato + QLatin1Char('\x01') + QLatin1Char(c.percentual ? 'p' : 'n') +
                           QLatin1Char(emNegrito ? 'b' : 'r');
    if (lxw_format* f = porPadrao_.value(padrao))
        return f;
    const QString excel =
        c.percentual ? FormatoPercentualExcel(c.formato) : FormatoExcel(c.formato);
    const QString chave = excel + (emNegrito ? QStringLiteral("\x01b") : QString());
    // A hit here means another pattern already produced this Excel text, so its format is reused.
    // A miss adds a new format to the workbook.
    lxw_format* f = porFormato_.value(chave);
    if (!f) {
        f = workbook_add_format(w_);
        format_set_num_format(f, excel.toUtf8().constData());
        if (emNegrito)
            format_set_bold(f);
        porFormato_.insert(chave, f);
    }
    porPadrao_.insert(padrao, f);
    return f;
}

double Formatos::valor(const CelulaExportada& c) {
    auto casas = casas_.constFind(c.formato);
    // The first cell with a pattern stores its decimal count; later cells with it skip
    // CasasDoFormato.
    if (casas == casas_.cend())
        casas = casas_.insert(c.formato, CasasDoFormato(c.formato));
    // c.numero is dereferenced unchecked, so only cells that hold a number may be passed.
    return ValorDaCelula(*c.numero, *casas, c.percentual);
}

} // namespace report
