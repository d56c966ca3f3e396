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
}

lxw_format* Formatos::numero(const CelulaExportada& c, bool emNegrito) {
    const QString excel =
        c.percentual ? FormatoPercentualExcel(c.formato) : FormatoExcel(c.formato);
    const QString chave = excel + (emNegrito ? QStringLiteral("\x01b") : QString());
    if (lxw_format* f = cache_.value(chave))
        return f;
    lxw_format* f = workbook_add_format(w_);
    format_set_num_format(f, excel.toUtf8().constData());
    if (emNegrito)
        format_set_bold(f);
    cache_.insert(chave, f);
    return f;
}

} // namespace report
