/*
 * Handles the mail options of the command line. PedeEnvio says whether they apply, and
 * VerificaEnvio checks their combinations before anything runs. ExecutaEnvio prepares the report
 * for the period, writes its attachment files, prints the headline text when asked and sends the
 * message. Server and sender fall back to the installation settings. A refused send keeps the
 * written files and returns kSaidaEmailNaoEnviado instead of throwing.
 */
#include "envio_email.h"

#include "configuracao.h"
#include "envio_relatorio.h"
#include "execucao.h"
#include "smtp.h"

#include <QDate>
#include <QFileInfo>
#include <QTextStream>

namespace cli {

namespace {

[[noreturn]] void invalido(const QString& texto) {
    throw UsoInvalido(texto.toStdString());
}

void diz(const QString& texto) {
    QTextStream(stderr) << texto << Qt::endl;
}

// Attachment formats in the order asked, duplicates dropped; none asked means PDF only. A dot is
// prefixed so FormatoDoArquivo reads each name as an extension, so "pdf", "xlsx", "pdf" gives Pdf
// then Xlsx; CSV and unknown names are refused.
std::vector<report::FormatoExportacao> formatos(const Opcoes& o) {
    std::vector<report::FormatoExportacao> f;
    const QStringList pedidos = o.anexos.isEmpty() ? QStringList{QStringLiteral("pdf")} : o.anexos;
    for (const QString& a : pedidos) {
        const auto formato = report::FormatoDoArquivo(QLatin1Char('.') + a.trimmed());
        if (!formato || *formato == report::FormatoExportacao::Csv)
            invalido(QStringLiteral("--attach takes pdf, xlsx or pdf,xlsx, not \"%1\"").arg(a));
        if (std::find(f.begin(), f.end(), *formato) == f.end())
            f.push_back(*formato);
    }
    return f;
}

// Only PDF and XLSX reach here, since formatos refuses the rest.
const char* extensao(report::FormatoExportacao f) {
    return f == report::FormatoExportacao::Pdf ? ".pdf" : ".xlsx";
}

} // namespace

bool PedeEnvio(const Opcoes& o) {
    // --headline alone also takes this path, printing the figures without sending mail.
    return !o.emailPara.isEmpty() || o.manchete;
}

void VerificaEnvio(const Opcoes& o) {
    // Without recipients the other mail options are errors, but --headline alone passes.
    if (o.emailPara.isEmpty()) {
        if (!o.emailDe.isEmpty() || !o.smtp.isEmpty() || !o.anexos.isEmpty())
            invalido(QStringLiteral("--mail-from, --smtp and --attach go with --mail-to"));
        return;
    }
    if (!o.consulta.isEmpty() || !o.mostraSql.isEmpty())
        invalido(QStringLiteral("--mail-to sends the report, not a --query"));
    for (const QString& a : o.emailPara)
        if (!report::EnderecoValido(a.trimmed()))
            invalido(QStringLiteral("--mail-to: \"%1\" is not an e-mail address").arg(a));
    if (!o.emailDe.isEmpty() && !report::EnderecoValido(o.emailDe))
        invalido(QStringLiteral("--mail-from: \"%1\" is not an e-mail address").arg(o.emailDe));
    if (!o.smtp.isEmpty() && !o.smtp.startsWith(QLatin1String("smtp://")) &&
        !o.smtp.startsWith(QLatin1String("smtps://")))
        invalido(QStringLiteral("--smtp takes smtp://host:port or smtps://host:port"));
    // Called only for its checks; ExecutaEnvio computes the list again.
    formatos(o);
    // --output needs a .pdf or .xlsx name so that each format's file name can be derived from it.
    if (!o.saida.isEmpty() && !report::FormatoDoArquivo(o.saida))
        invalido(QStringLiteral("with --mail-to, --output names a .pdf or .xlsx file"));
}

QString TextoDeUsoEnvio() {
    return QStringLiteral(
        "Relative periods and mail:\n"
        "  --period P              instead of --from/--to: yesterday, last-week (Monday to\n"
        "                          Sunday), this-month, last-month, this-quarter,\n"
        "                          last-quarter, this-year, last-year, last-N-days (ending\n"
        "                          yesterday); \"this-\" periods end today. Today is the\n"
        "                          database server's date in the company's time zone\n"
        "                          (empresa/fuso in the installation's settings,\n"
        "                          America/Sao_Paulo by default); the dates go to stderr\n"
        "  --headline              print the period's headline figures beside the previous\n"
        "                          period of the same length and the same period a year\n"
        "                          before\n"
        "  --mail-to a@x,b@y       mail the report with those figures to these addresses\n"
        "  --mail-from ADDRESS     the sender (default: email/remetente of the settings)\n"
        "  --smtp URL              smtp://host:port (STARTTLS where offered) or\n"
        "                          smtps://host:port (default: email/servidor); a user and\n"
        "                          password come only from the file named by\n"
        "                          email/credenciais, and need TLS\n"
        "  --attach pdf,xlsx       the report's files attached (default: pdf); written to\n"
        "                          --output's name with each extension, or under the\n"
        "                          suggested name in the current folder, and kept\n"
        "  The settings file is /etc/demonstrativo/demonstrativo.conf (DEMONSTRATIVO_CONFIG\n"
        "  names another). A period without sales sends a short note, nothing attached.\n");
}

int ExecutaEnvio(db::Database& base, const Opcoes& o) {
    const report::ConfiguracaoInstalacao cfg = report::LeConfiguracao();
    report::MensagemEmail m;
    m.servidor = o.smtp.isEmpty() ? cfg.servidorEmail : o.smtp;
    m.remetente = o.emailDe.isEmpty() ? cfg.remetente : o.emailDe;
    for (const QString& a : o.emailPara)
        m.destinatarios << a.trimmed();
    // Checked here rather than in VerificaEnvio because the settings' fallbacks are known only
    // once the configuration is read.
    if (!m.destinatarios.isEmpty() && (m.servidor.isEmpty() || m.remetente.isEmpty()))
        invalido(QStringLiteral("--mail-to needs --smtp and --mail-from, or email/servidor "
                                "and email/remetente in the settings"));

    // This machine's date, used only for suggested file names.
    const QDate hoje = QDate::currentDate();
    // With --output, each format keeps its folder and base name with the format's extension:
    // /tmp/r.pdf gives /tmp/r.xlsx, and completeBaseName keeps inner dots, so a.b.pdf gives
    // a.b.xlsx.
    const report::DestinoArquivo destino = [&](const report::ContextoExecucao& contexto,
                                               report::FormatoExportacao formato) {
        if (o.saida.isEmpty())
            return report::NomeSugerido(contexto, formato, hoje);
        const QFileInfo saida(o.saida);
        return saida.path() + QLatin1Char('/') + saida.completeBaseName() +
               QLatin1String(extensao(formato));
    };
    const report::Periodo periodo = report::VerificaPeriodo(o.dataInicial, o.dataFinal);
    const report::RelatorioParaEmail r =
        report::PreparaRelatorioEmail(base, o.filtros, periodo, formatos(o), destino);
    // The files are reported before any send, so their names show even when the mail fails.
    for (const QString& arquivo : r.arquivos)
        diz(QStringLiteral("Arquivo gravado: %1").arg(arquivo));
    if (o.manchete)
        QTextStream(stdout) << report::CorpoTexto(r.conteudo);
    // Headline only: the figures are printed and nothing is sent.
    if (m.destinatarios.isEmpty())
        return 0;

    m.assunto = report::AssuntoEmail(r.conteudo);
    m.texto = report::CorpoTexto(r.conteudo);
    m.html = report::CorpoHtml(r.conteudo);
    m.anexos = r.arquivos;
    // Reading the credentials sits inside the try, so an ErroEmail it throws is reported the same
    // way as one from sending.
    try {
        const report::CredenciaisSmtp credenciais =
            cfg.arquivoCredenciais.isEmpty() ? report::CredenciaisSmtp{}
                                             : report::LeCredenciais(cfg.arquivoCredenciais);
        report::EnviaEmail(m, credenciais);
    } catch (const report::ErroEmail& e) {
        diz(QStringLiteral("E-mail não enviado: %1").arg(QString::fromUtf8(e.what())));
        if (!r.arquivos.isEmpty())
            diz(QStringLiteral("Os arquivos do relatório foram mantidos."));
        // The files stay on disk, and this distinct exit code tells the caller the report exists
        // but the mail did not go.
        return kSaidaEmailNaoEnviado;
    }
    diz(QStringLiteral("E-mail aceito pelo servidor para %1.")
            .arg(m.destinatarios.join(QStringLiteral(", "))));
    return 0;
}

} // namespace cli
