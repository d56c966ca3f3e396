/*
 * Patches a finished xlsx, which is a zip archive, by hand. It finds the end-of-central-directory
 * record, reads the central directory into a list of members, and rebuilds the archive in memory.
 * Each member other than docProps/app.xml is copied byte for byte, and its central record gets the
 * new offset. That member is inflated if deflated, has its Application text replaced, and is
 * written stored, with a new local header and CRC. The new central directory and end record
 * follow, and the result overwrites the file.
 */
#include "xlsx_properties.h"

#include "report/file_beside.h"

#include <QFile>
#include <QRegularExpression>
#include <zlib.h>

namespace report {

namespace {

const char* const kMembro = "docProps/app.xml";

// Reads a little-endian unsigned value of 2 or 4 bytes at i. b counts down, so the last byte ends
// up most significant: bytes 50 4b 01 02 read as 0x02014b50. A read past the end throws as an
// incomplete file.
quint32 le(const QByteArray& d, qsizetype i, int bytes) {
    if (i < 0 || i + bytes > d.size())
        throw rpt::FileWriteError(QStringLiteral("a planilha gravada está incompleta"));
    quint32 v = 0;
    for (int b = bytes - 1; b >= 0; --b)
        v = (v << 8) | quint8(d[i + b]);
    return v;
}

// Overwrites in place, little-endian, with no bounds check, so i+bytes must lie within d.
void poe(QByteArray& d, qsizetype i, quint32 v, int bytes) {
    for (int b = 0; b < bytes; ++b)
        d[i + b] = char((v >> (8 * b)) & 0xff);
}

// Appends v little-endian, the byte order of every zip header field written below.
void acrescenta(QByteArray& d, quint32 v, int bytes) {
    for (int b = 0; b < bytes; ++b)
        d.append(char((v >> (8 * b)) & 0xff));
}

// Negative window bits select raw deflate, with no zlib header, which is how zip members are
// stored. The output is sized to the recorded uncompressed size, and a single Z_FINISH call must
// end the stream; otherwise it throws.
QByteArray descomprime(const QByteArray& dados, quint32 tamanho) {
    QByteArray out(qsizetype(tamanho), Qt::Uninitialized);
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        throw rpt::FileWriteError(QStringLiteral("a planilha gravada não pôde ser lida"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int r = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (r != Z_STREAM_END)
        throw rpt::FileWriteError(QStringLiteral("a planilha gravada não pôde ser lida"));
    return out;
}

struct Entrada {
    qsizetype central; // its central directory record
    qsizetype tamanho; // of that record
    quint32 local;     // its local header's offset
};

} // namespace

// The archive is copied member by member; only the properties member is
// stored anew (uncompressed), and the offsets of the central directory follow.
void MarcaAplicativo(const QString& caminho, const QString& aplicativo) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw rpt::FileWriteError(arquivo.errorString());
    const QByteArray zip = arquivo.readAll();
    arquivo.close();

    // Searching from the end finds the end record, which closes the archive.
    const qsizetype fim = zip.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    if (fim < 0)
        throw rpt::FileWriteError(QStringLiteral("a planilha gravada está incompleta"));
    // In the end record, offset 10 holds the total number of entries and 16 the central
    // directory's start.
    const quint32 quantas = le(zip, fim + 10, 2);
    const quint32 inicioCentral = le(zip, fim + 16, 4);
    std::vector<Entrada> entradas;
    qsizetype i = inicioCentral;
    for (quint32 n = 0; n < quantas; ++n) {
        if (le(zip, i, 4) != 0x02014b50)
            throw rpt::FileWriteError(QStringLiteral("a planilha gravada está incompleta"));
        // A central record is 46 fixed bytes plus its name, extra-field and comment lengths, read
        // at 28, 30 and 32. A 16-byte name such as docProps/app.xml, with no extra field or
        // comment, gives 62.
        const qsizetype tamanho = 46 + le(zip, i + 28, 2) + le(zip, i + 30, 2) + le(zip, i + 32, 2);
        // Offset 42 of a central record holds its member's local header offset.
        entradas.push_back({i, tamanho, le(zip, i + 42, 4)});
        i += tamanho;
    }

    QByteArray saida;
    saida.reserve(zip.size() + 64);
    QByteArray central;
    for (std::size_t e = 0; e < entradas.size(); ++e) {
        const Entrada& en = entradas[e];
        QByteArray registro = zip.mid(en.central, en.tamanho);
        const quint32 tamanhoNome = le(registro, 28, 2);
        const QByteArray nome = registro.mid(46, tamanhoNome);
        // A member runs to the next one's local header, its data descriptor
        // included.
        const quint32 proximo = e + 1 < entradas.size() ? entradas[e + 1].local : inicioCentral;
        // Each record is pointed at its member's new start in the output, because the rewritten
        // member can change size and shift every member after it.
        poe(registro, 42, quint32(saida.size()), 4);
        if (nome != kMembro) {
            saida += zip.mid(en.local, qsizetype(proximo) - en.local);
            central += registro;
            continue;
        }
        // Data begins after the 30-byte local header, the name and the extra field, whose lengths
        // sit at 26 and 28.
        const qsizetype dados =
            en.local + 30 + le(zip, en.local + 26, 2) + le(zip, en.local + 28, 2);
        // The compressed size comes from the central record (offset 20), since the local header
        // may hold zero when a data descriptor follows. Method 8 is deflate, and offset 24 holds
        // the uncompressed size.
        QByteArray xml = zip.mid(dados, le(registro, 20, 4));
        if (le(registro, 10, 2) == 8)
            xml = descomprime(xml, le(registro, 24, 4));
        QString texto = QString::fromUtf8(xml);
        // Every Application element's text is replaced. The name is HTML-escaped, so characters
        // such as & or < keep the XML well formed.
        texto.replace(
            QRegularExpression(QStringLiteral("<Application>[^<]*</Application>")),
            QStringLiteral("<Application>%1</Application>").arg(aplicativo.toHtmlEscaped()));
        xml = texto.toUtf8();
        const quint32 crc =
            quint32(crc32(0, reinterpret_cast<const Bytef*>(xml.constData()), uInt(xml.size())));
        // The local header anew: stored, no data descriptor.
        acrescenta(saida, 0x04034b50, 4);
        acrescenta(saida, 20, 2);                  // version needed
        acrescenta(saida, 0, 2);                   // flags
        acrescenta(saida, 0, 2);                   // stored
        acrescenta(saida, le(registro, 12, 4), 4); // time and date as they were
        acrescenta(saida, crc, 4);
        acrescenta(saida, quint32(xml.size()), 4);
        acrescenta(saida, quint32(xml.size()), 4);
        acrescenta(saida, tamanhoNome, 2);
        acrescenta(saida, 0, 2); // no extra field
        saida += nome;
        saida += xml;
        // The central record is made to match the new local header: flags 0, method 0 (stored),
        // the new CRC and both sizes equal to the new length.
        poe(registro, 8, 0, 2);
        poe(registro, 10, 0, 2);
        poe(registro, 16, crc, 4);
        poe(registro, 20, quint32(xml.size()), 4);
        poe(registro, 24, quint32(xml.size()), 4);
        central += registro;
    }
    // The 22-byte end record is copied and given the new directory size (offset 12) and start
    // (offset 16). Its comment length is zeroed because no comment bytes are copied after it.
    QByteArray fimCentral = zip.mid(fim, 22);
    poe(fimCentral, 12, quint32(central.size()), 4);
    poe(fimCentral, 16, quint32(saida.size()), 4);
    poe(fimCentral, 20, 0, 2); // no comment
    saida += central;
    saida += fimCentral;

    rpt::writeFileBytes(caminho, saida);
}

} // namespace report
