/*
 * Writes an open query's rows as CSV into a buffer that goes to the device whenever it reaches
 * about 1 MiB, and once more at the end. Memory therefore stays bounded whatever the row count.
 */
#include "csv.h"

#include "report/file_beside.h"

#include <algorithm>

namespace cli {
namespace {

// Rows are gathered in a buffer and written in blocks of about this size.
constexpr qsizetype kBloco = 1 << 20;

bool especial(char c) {
    return c == ',' || c == '"' || c == '\r' || c == '\n';
}

// Quoted only when it holds a separator, a quote or a line break.
void acrescentaCampo(QByteArray& linha, QByteArrayView texto) {
    // A field without any of the four special characters goes out as is; otherwise it is quoted
    // with inner quotes doubled, so ab"c becomes "ab""c".
    if (std::none_of(texto.begin(), texto.end(), especial)) {
        linha.append(texto);
        return;
    }
    linha.append('"');
    for (const char c : texto) {
        if (c == '"')
            linha.append('"');
        linha.append(c);
    }
    linha.append('"');
}

void acrescentaValor(QByteArray& linha, const db::Field& f) {
    // Null adds nothing, leaving an empty field between the commas.
    if (f.isNull())
        return;
    if (f.isDateTime())
        acrescentaCampo(linha,
                        f.asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
    else if (f.isNumeric())
        acrescentaCampo(linha, f.serverText());
    else
        acrescentaCampo(linha, f.asString().toUtf8());
}

void escreveBloco(QIODevice& saida, const QByteArray& bloco) {
    rpt::writeAll(saida, bloco);
}

} // namespace

void EscreveCsv(const db::Query& consulta, QIODevice& saida) {
    const int colunas = consulta.fieldCount();
    QByteArray bloco;
    // A quarter over the block size, because the size check runs only after a whole row is
    // appended, and the buffer can pass kBloco by one row.
    bloco.reserve(kBloco + kBloco / 4);
    for (int c = 0; c < colunas; ++c) {
        if (c > 0)
            bloco.append(',');
        acrescentaCampo(bloco, consulta.fieldName(c).toUpper().toUtf8());
    }
    bloco.append("\r\n");
    for (int r = 0; r < consulta.recordCount(); ++r) {
        for (int c = 0; c < colunas; ++c) {
            if (c > 0)
                bloco.append(',');
            acrescentaValor(bloco, consulta.fieldAt(r, c));
        }
        bloco.append("\r\n");
        if (bloco.size() >= kBloco) {
            escreveBloco(saida, bloco);
            bloco.clear();
        }
    }
    // Writes the rest; with no rows it holds only the header line.
    escreveBloco(saida, bloco);
}

} // namespace cli
