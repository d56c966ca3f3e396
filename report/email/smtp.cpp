/*
 * Sends a report mail over SMTP with libcurl. EnviaEmail first checks the server scheme and every
 * address, before any connection is made. It then builds the envelope, the headers and a MIME
 * message: the first part holds the plain and HTML bodies as alternatives, and the remaining parts
 * are the attachments. The transfer runs in one blocking call. The handle, the MIME tree and the
 * string lists are held by unique_ptrs with LiberaCurl, so an early throw frees them. Every
 * failure surfaces as ErroEmail, and a progress function returning false cancels the upload.
 */
#include "smtp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <curl/curl.h>
#include <memory>

namespace report {

namespace {

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using Curl = std::unique_ptr<CURL, LiberaCurl>;
using Mime = std::unique_ptr<curl_mime, LiberaCurl>;
using Lista = std::unique_ptr<curl_slist, LiberaCurl>;

void acrescenta(Lista& lista, const QString& linha) {
    curl_slist* nova = curl_slist_append(lista.get(), linha.toUtf8().constData());
    if (!nova)
        throw std::bad_alloc();
    // curl_slist_append returns the same head when the list already had one, so the old pointer is
    // released first. Calling reset with that same pointer would free the list that is still in
    // use.
    lista.release();
    lista.reset(nova);
}

// RFC 2047: a header that is not plain ASCII goes as UTF-8 in base64 words.
QString cabecalhoCodificado(const QString& texto) {
    // Only printable ASCII from space to tilde passes unchanged; a tab or any accented letter
    // sends the whole header through encoding.
    bool ascii = true;
    for (const QChar c : texto)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return texto;
    // Each encoded word stays under 76 characters: 45 bytes make 60 of base64.
    QStringList palavras;
    QByteArray pedaco;
    // Each character's bytes are added whole, so a multibyte sequence is not split between words.
    // For example, 45 bytes become 60 base64 characters, plus the 12 of the =?UTF-8?B? and ?=
    // markers, 72 in all.
    for (const QChar c : texto) {
        const QByteArray b = QString(c).toUtf8();
        if (pedaco.size() + b.size() > 45) {
            palavras
                << QStringLiteral("=?UTF-8?B?%1?=").arg(QString::fromLatin1(pedaco.toBase64()));
            pedaco.clear();
        }
        pedaco += b;
    }
    if (!pedaco.isEmpty())
        palavras << QStringLiteral("=?UTF-8?B?%1?=").arg(QString::fromLatin1(pedaco.toBase64()));
    // Words are joined by CRLF and a space, which folds the header onto continuation lines.
    return palavras.join(QStringLiteral("\r\n "));
}

void confere(CURLcode codigo, const char* onde) {
    if (codigo != CURLE_OK)
        throw ErroEmail(std::string(onde) + ": " + curl_easy_strerror(codigo));
}

void parteTexto(curl_mime* mime, const QString& texto, const char* tipo) {
    curl_mimepart* p = curl_mime_addpart(mime);
    const QByteArray b = texto.toUtf8();
    curl_mime_data(p, b.constData(), size_t(b.size()));
    curl_mime_type(p, tipo);
    curl_mime_encoder(p, "quoted-printable");
}

const char* tipoDoArquivo(const QString& caminho) {
    const QString c = caminho.toLower();
    if (c.endsWith(QLatin1String(".pdf")))
        return "application/pdf";
    if (c.endsWith(QLatin1String(".xlsx")))
        return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    if (c.endsWith(QLatin1String(".csv")))
        return "text/csv";
    return "application/octet-stream";
}

struct Estado {
    const ProgressoEnvio* progresso;
};

int progressoCurl(void* dados, curl_off_t, curl_off_t, curl_off_t total, curl_off_t enviados) {
    const auto* e = static_cast<Estado*>(dados);
    // libcurl passes the download counts first, so only the upload's total and sent bytes reach
    // the callback. A non-zero return makes curl_easy_perform end with CURLE_ABORTED_BY_CALLBACK.
    return (*e->progresso)(qint64(enviados), qint64(total)) ? 0 : 1;
}

} // namespace

bool EnderecoValido(const QString& endereco) {
    // The domain needs no dot, so a bare host name passes, and the local part accepts only the
    // listed ASCII characters.
    static const QRegularExpression forma(
        QStringLiteral(R"(^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)*$)"));
    return forma.match(endereco).hasMatch();
}

CredenciaisSmtp LeCredenciais(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroEmail(QStringLiteral("não foi possível ler o arquivo de credenciais %1: %2")
                            .arg(arquivo, f.errorString())
                            .toStdString());
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    CredenciaisSmtp c;
    // The first line is the user, trimmed. The second is the password, kept as written except for
    // a trailing carriage return. Missing lines yield empty strings, and an empty user means
    // EnviaEmail does not authenticate.
    c.usuario = linhas.value(0).trimmed();
    c.senha = linhas.value(1);
    if (c.senha.endsWith(QLatin1Char('\r')))
        c.senha.chop(1);
    return c;
}

void EnviaEmail(const MensagemEmail& m, const CredenciaisSmtp& credenciais,
                const ProgressoEnvio& progresso) {
    // The function-local static runs curl_global_init once per process. Its result is checked on
    // every call, so a failed initialisation fails each send.
    static const CURLcode iniciado = curl_global_init(CURL_GLOBAL_DEFAULT);
    confere(iniciado, "libcurl");
    if (!m.servidor.startsWith(QLatin1String("smtp://")) &&
        !m.servidor.startsWith(QLatin1String("smtps://")))
        throw ErroEmail("o servidor de e-mail deve ser smtp://servidor:porta ou "
                        "smtps://servidor:porta");
    if (!EnderecoValido(m.remetente))
        throw ErroEmail(
            QStringLiteral("remetente inválido: \"%1\"").arg(m.remetente).toStdString());
    if (m.destinatarios.isEmpty())
        throw ErroEmail("nenhum destinatário");
    for (const QString& d : m.destinatarios)
        if (!EnderecoValido(d))
            throw ErroEmail(QStringLiteral("destinatário inválido: \"%1\"").arg(d).toStdString());

    Curl curl(curl_easy_init());
    if (!curl)
        throw ErroEmail("libcurl não pôde ser iniciada");
    CURL* c = curl.get();
    // libcurl writes a readable detail of a failure here, which is added to the thrown message at
    // the end.
    char erro[CURL_ERROR_SIZE] = {};
    const QByteArray url = m.servidor.toUtf8();
    const QByteArray de = QStringLiteral("<%1>").arg(m.remetente).toUtf8();
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, de.constData());
    // A password never crosses the network in the clear: with one, the server
    // must offer STARTTLS.
    curl_easy_setopt(c, CURLOPT_USE_SSL,
                     long(credenciais.usuario.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL));
    const QByteArray usuario = credenciais.usuario.toUtf8();
    const QByteArray senha = credenciais.senha.toUtf8();
    if (!credenciais.usuario.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that stops answering mid-message fails the send instead of
    // holding a scheduled run for ever.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // With this set, libcurl installs no signal handlers and raises no signals during the
    // transfer.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);

    Lista destinatarios;
    for (const QString& d : m.destinatarios)
        acrescenta(destinatarios, QStringLiteral("<%1>").arg(d));
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, destinatarios.get());

    Lista cabecalhos;
    // The date is local time in RFC 2822 form. Only the subject is encoded, so From and To carry
    // the addresses as given.
    acrescenta(cabecalhos,
               QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date));
    acrescenta(cabecalhos, QStringLiteral("From: ") + m.remetente);
    acrescenta(cabecalhos, QStringLiteral("To: ") + m.destinatarios.join(QStringLiteral(", ")));
    acrescenta(cabecalhos, QStringLiteral("Subject: ") + cabecalhoCodificado(m.assunto));
    acrescenta(cabecalhos, QStringLiteral("MIME-Version: 1.0"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());

    Mime mime(curl_mime_init(c));
    {
        // The bodies' alternative is owned by its part once attached.
        curl_mime* alternativa = curl_mime_init(c);
        parteTexto(alternativa, m.texto, "text/plain; charset=UTF-8");
        // The plain body comes first: readers show the last alternative they can render, so HTML
        // wins wherever it is supported.
        parteTexto(alternativa, m.html, "text/html; charset=UTF-8");
        curl_mimepart* corpo = curl_mime_addpart(mime.get());
        curl_mime_subparts(corpo, alternativa);
        curl_mime_type(corpo, "multipart/alternative");
        Lista inline_;
        acrescenta(inline_, QStringLiteral("Content-Disposition: inline"));
        // Ownership of the header list passes to the part, so it is released from the unique_ptr
        // to avoid a second free.
        curl_mime_headers(corpo, inline_.release(), 1);
    }
    for (const QString& arquivo : m.anexos) {
        // An unreadable attachment stops the send before any connection is made.
        if (!QFileInfo(arquivo).isReadable())
            throw ErroEmail(QStringLiteral("anexo não encontrado: %1").arg(arquivo).toStdString());
        curl_mimepart* p = curl_mime_addpart(mime.get());
        confere(curl_mime_filedata(p, QFile::encodeName(arquivo).constData()), "anexo");
        curl_mime_filename(p, QFileInfo(arquivo).fileName().toUtf8().constData());
        curl_mime_type(p, tipoDoArquivo(arquivo));
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());

    Estado estado{&progresso};
    if (progresso) {
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &progressoCurl);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &estado);
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode r = curl_easy_perform(c);
    // A cancel from the progress callback gets its own message. Other failures add libcurl's
    // buffered detail when it wrote one.
    if (r == CURLE_ABORTED_BY_CALLBACK)
        throw ErroEmail("envio cancelado");
    if (r != CURLE_OK)
        throw ErroEmail(std::string(curl_easy_strerror(r)) +
                        (erro[0] ? std::string(" (") + erro + ")" : std::string()));
}

} // namespace report
