/*
 * A mail dialog for a finished report. Recipients are prefilled from the user's settings, the
 * subject comes from AssuntoEmail, and two check boxes pick the PDF and XLSX among the report's
 * files. A read-only table repeats the headline figures the body will carry. Sending validates and
 * saves the addresses, builds the message and calls EnviaEmail synchronously, pumping events from
 * its progress callback so the bar moves and Cancelar can be clicked. enviando_ and cancelado_
 * block a second send and turn Cancelar, Esc or closing during a send into a request to stop.
 */
#include "envia_email.h"

#include "message_box.h"
#include "smtp.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Per user, as the desktop keeps a user's settings.
const char* const kChaveDestinatarios = "email/destinatarios";

QSettings preferencias() {
    return QSettings(QSettings::UserScope, QStringLiteral("Demonstrativo"),
                     QStringLiteral("demonstrativo"));
}

// Returns the first file whose name ends with the extension, ignoring case. It returns an empty
// string when none does, and the caller drops that later.
QString anexoDe(const QStringList& arquivos, const char* extensao) {
    for (const QString& a : arquivos)
        if (a.endsWith(QLatin1String(extensao), Qt::CaseInsensitive))
            return a;
    return {};
}

} // namespace

TF_EnviaEmail::TF_EnviaEmail(QWidget* owner, const report::RelatorioParaEmail& relatorio,
                             const report::ConfiguracaoInstalacao& configuracao)
    : QDialog(owner), relatorio_(relatorio), configuracao_(configuracao) {
    setObjectName(QStringLiteral("F_EnviaEmail"));
    setWindowTitle(QStringLiteral("Enviar E-mail"));
    const report::ConteudoEmail& c = relatorio.conteudo;

    edtPara = new QLineEdit(
        preferencias().value(QString::fromLatin1(kChaveDestinatarios)).toString(), this);
    edtPara->setObjectName(QStringLiteral("edtPara"));
    edtPara->setPlaceholderText(QStringLiteral("gerente@empresa.com.br, diretor@empresa.com.br"));
    edtAssunto = new QLineEdit(report::AssuntoEmail(c), this);
    edtAssunto->setObjectName(QStringLiteral("edtAssunto"));
    chkPdf = new QCheckBox(QStringLiteral("Relatório em PDF"), this);
    chkPdf->setObjectName(QStringLiteral("chkPdf"));
    chkXlsx = new QCheckBox(QStringLiteral("Planilha (XLSX)"), this);
    chkXlsx->setObjectName(QStringLiteral("chkXlsx"));
    // With no sales there is nothing to attach, so both boxes are disabled and PDF starts
    // unchecked. Otherwise PDF starts checked and XLSX unchecked.
    chkPdf->setChecked(!c.semVendas);
    chkPdf->setEnabled(!c.semVendas);
    chkXlsx->setEnabled(!c.semVendas);

    grdIndicadores = new QTableWidget(this);
    grdIndicadores->setObjectName(QStringLiteral("grdIndicadores"));
    grdIndicadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table is the plain-text body's figures, row by row: the dialog shows
    // what the mail will say.
    const QStringList colunas{QStringLiteral("Período"),      QStringLiteral("Anterior"),
                              QStringLiteral("Variação"),     QStringLiteral("Variação %"),
                              QStringLiteral("Ano anterior"), QStringLiteral("Variação"),
                              QStringLiteral("Variação %")};
    grdIndicadores->setColumnCount(int(colunas.size()));
    grdIndicadores->setHorizontalHeaderLabels(colunas);
    grdIndicadores->setRowCount(int(c.linhas.size()));
    for (int i = 0; i < int(c.linhas.size()); ++i) {
        const report::HeadlineRow& l = c.linhas[std::size_t(i)];
        grdIndicadores->setVerticalHeaderItem(i, new QTableWidgetItem(l.atual.rotulo));
        // Decimal places follow the current figure's text, so the variations show as many decimals
        // as the figure.
        const int casas = report::CasasDoTexto(l.atual.texto);
        QStringList textos{l.atual.valor ? l.atual.texto : QStringLiteral("-")};
        // The columns after the first come in two groups of three, previous period then previous
        // year: that figure, the difference and the percent change, matching the headers. A
        // missing value shows "-".
        for (const report::HeadlineFigure* antes : {&l.anterior, &l.anoAnterior}) {
            const report::Variacao v = report::VariacaoEntre(l.atual, *antes);
            textos << (antes->valor ? antes->texto : QStringLiteral("-"))
                   << (v.valor ? report::FormataBr(*v.valor, casas) : QStringLiteral("-"))
                   << (v.percentual ? report::FormataBr(*v.percentual, 2) + QStringLiteral(" %")
                                    : QStringLiteral("-"));
        }
        for (int j = 0; j < int(textos.size()); ++j) {
            auto* item = new QTableWidgetItem(textos[j]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Negative texts are shown in red. A lone "-", which marks a missing value, stays in
            // the default colour.
            if (textos[j].startsWith(QLatin1Char('-')) && textos[j].size() > 1)
                item->setForeground(QColor(0xc0, 0, 0));
            grdIndicadores->setItem(i, j, item);
        }
    }
    grdIndicadores->resizeColumnsToContents();

    pbEnvio = new QProgressBar(this);
    pbEnvio->setObjectName(QStringLiteral("pbEnvio"));
    pbEnvio->setVisible(false);
    B_Enviar = new QPushButton(QStringLiteral("&Enviar"), this);
    B_Enviar->setObjectName(QStringLiteral("B_Enviar"));
    B_Enviar->setDefault(true);
    B_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Para:"), edtPara);
    campos->addRow(QStringLiteral("Assunto:"), edtAssunto);
    auto* anexos = new QHBoxLayout;
    anexos->addWidget(chkPdf);
    anexos->addWidget(chkXlsx);
    anexos->addStretch();
    campos->addRow(QStringLiteral("Anexos:"), anexos);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(pbEnvio, 1);
    botoes->addStretch();
    botoes->addWidget(B_Enviar);
    botoes->addWidget(B_Cancelar);
    auto* tudo = new QVBoxLayout(this);
    tudo->addLayout(campos);
    if (c.semVendas)
        tudo->addWidget(new QLabel(
            QStringLiteral("Não houve vendas no período: o e-mail leva só um aviso."), this));
    tudo->addWidget(grdIndicadores, 1);
    tudo->addLayout(botoes);
    resize(900, 420);

    connect(B_Enviar, &QPushButton::clicked, this, [this] { B_EnviarClick(); });
    connect(B_Cancelar, &QPushButton::clicked, this, [this] { B_CancelarClick(); });
}

void TF_EnviaEmail::B_EnviarClick() {
    // A second click during a send does nothing; the processEvents call in the progress callback
    // can deliver one.
    if (enviando_)
        return;
    report::MensagemEmail m;
    // Addresses may be separated by any run of commas, semicolons or whitespace: three addresses
    // joined by "; " and a single space give three entries.
    for (const QString& d :
         edtPara->text().split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts))
        m.destinatarios << d;
    // Every address is checked before the empty-list check. The first invalid one stops the send
    // and puts the focus back in the field.
    for (const QString& d : m.destinatarios)
        if (!report::EnderecoValido(d)) {
            app::messageDlg(QStringLiteral("Endereço de e-mail inválido: %1").arg(d),
                            app::DialogKind::Warning, QMessageBox::Ok);
            edtPara->setFocus();
            return;
        }
    if (m.destinatarios.isEmpty()) {
        app::messageDlg(QStringLiteral("Informe ao menos um destinatário."),
                        app::DialogKind::Warning, QMessageBox::Ok);
        edtPara->setFocus();
        return;
    }
    // The recipients are saved before sending, so they are kept even if the send fails.
    preferencias().setValue(QString::fromLatin1(kChaveDestinatarios),
                            m.destinatarios.join(QStringLiteral(", ")));
    m.servidor = configuracao_.servidorEmail;
    m.remetente = configuracao_.remetente;
    m.assunto = edtAssunto->text();
    m.texto = report::CorpoTexto(relatorio_.conteudo);
    m.html = report::CorpoHtml(relatorio_.conteudo);
    if (chkPdf->isChecked())
        m.anexos << anexoDe(relatorio_.arquivos, ".pdf");
    if (chkXlsx->isChecked())
        m.anexos << anexoDe(relatorio_.arquivos, ".xlsx");
    // Drops the empty entry anexoDe gives for a checked format that has no file.
    m.anexos.removeAll(QString());

    enviando_ = true;
    cancelado_ = false;
    B_Enviar->setEnabled(false);
    pbEnvio->setVisible(true);
    // A 0..0 range shows a busy bar until the callback reports a total.
    pbEnvio->setRange(0, 0);
    try {
        const report::CredenciaisSmtp credenciais =
            configuracao_.arquivoCredenciais.isEmpty()
                ? report::CredenciaisSmtp{}
                : report::LeCredenciais(configuracao_.arquivoCredenciais);
        // The callback runs on this thread during the send. processEvents lets clicks reach
        // B_CancelarClick, and returning false asks EnviaEmail to stop.
        report::EnviaEmail(m, credenciais, [this](qint64 enviados, qint64 total) {
            if (total > 0) {
                pbEnvio->setRange(0, 1000);
                // Progress is shown in thousandths: 250 of 1000 sent gives 250.
                pbEnvio->setValue(int(enviados * 1000 / total));
            }
            QApplication::processEvents();
            return !cancelado_;
        });
    } catch (const report::ErroEmail& e) {
        enviando_ = false;
        B_Enviar->setEnabled(true);
        pbEnvio->setVisible(false);
        // A failure after the user cancelled is taken as the cancel itself, so no error is shown
        // and the dialog stays open.
        if (!cancelado_)
            app::messageDlg(
                QStringLiteral("E-mail não enviado: %1").arg(QString::fromUtf8(e.what())),
                app::DialogKind::Error, QMessageBox::Ok);
        return;
    }
    enviando_ = false;
    app::messageDlg(QStringLiteral("E-mail enviado para %1.").arg(m.destinatarios.join(", ")),
                    app::DialogKind::Information, QMessageBox::Ok);
    // The dialog closes itself only after a completed send.
    accept();
}

void TF_EnviaEmail::B_CancelarClick() {
    // During a send, cancelling only raises the flag the progress callback reads. The dialog stays
    // open until EnviaEmail returns or throws.
    if (enviando_)
        cancelado_ = true;
    else
        QDialog::reject();
}

// Esc, like Cancelar, goes through B_CancelarClick, so it cannot close the dialog during a send.
void TF_EnviaEmail::reject() {
    B_CancelarClick();
}
