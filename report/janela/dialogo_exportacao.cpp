/*
 * Drives the export's file dialog and the message shown once the file is written. kFormatos lists
 * the three offered formats in one order, which the filter list, the filter index and the
 * remembered extension all follow. PerguntaDestino preselects the remembered format and folder and
 * suggests a name, and LembraDestino stores them back for the next call. MostraExportado leaves a
 * non-modal box open whose buttons open the file or its folder. FormaCsvDoIdioma reads the CSV
 * separators from the report texts.
 */
#include "dialogo_exportacao.h"

#include "modal.h"
#include "report_texts.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

namespace report {

namespace {

struct FormatoOferecido {
    FormatoExportacao formato;
    const char* filtro; // its key in the report texts
    const char* extensao;
};
// LembraDestino indexes this array by the format's enum value, so the entries' order must follow
// FormatoExportacao's values.
constexpr FormatoOferecido kFormatos[] = {
    {FormatoExportacao::Pdf, "ExportPdf", "pdf"},
    {FormatoExportacao::Xlsx, "ExportXlsx", "xlsx"},
    {FormatoExportacao::Csv, "ExportCsv", "csv"},
};

const char* const kChavePasta = "Exportacao/Pasta";
const char* const kChaveFormato = "Exportacao/Formato";

// The user's own settings, whatever the host calls itself.
QSettings configuracao() {
    return QSettings(QSettings::UserScope, QStringLiteral("Demonstrativo"),
                     QStringLiteral("Demonstrativo"));
}

const FormatoOferecido& oferecido(const QString& extensao) {
    for (const FormatoOferecido& f : kFormatos)
        if (extensao == QLatin1String(f.extensao))
            return f;
    // An extension not listed, such as the empty one on first use when nothing is stored, falls
    // back to xlsx.
    return kFormatos[1]; // the workbook
}

// The remembered folder while it exists; else the documents folder; else home.
QString pastaInicial() {
    const QString lembrada = configuracao().value(QString::fromLatin1(kChavePasta)).toString();
    if (!lembrada.isEmpty() && QFileInfo(lembrada).isDir())
        return lembrada;
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documentos.isEmpty() && QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
}

} // namespace

std::optional<DestinoExportacao> PerguntaDestino(QWidget* janela,
                                                 const ContextoExecucao& contexto) {
    QFileDialog dialogo(janela, i18n::reportText("ExportTitle"));
    dialogo.setObjectName(QStringLiteral("dlgExportar"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    QStringList filtros;
    for (const FormatoOferecido& f : kFormatos)
        filtros << i18n::reportText(f.filtro);
    dialogo.setNameFilters(filtros);
    const FormatoOferecido& inicial =
        oferecido(configuracao().value(QString::fromLatin1(kChaveFormato)).toString());
    dialogo.selectNameFilter(i18n::reportText(inicial.filtro));
    dialogo.setDefaultSuffix(QString::fromLatin1(inicial.extensao));
    dialogo.setDirectory(pastaInicial());
    // The suggested name depends on the run, the format and today's date.
    dialogo.selectFile(NomeSugerido(contexto, inicial.formato, QDate::currentDate()));
    // Another format renames the suggested file.
    QObject::connect(&dialogo, &QFileDialog::filterSelected, &dialogo,
                     [&contexto, &dialogo, filtros](const QString& f) {
                         const FormatoOferecido& escolhido =
                             kFormatos[std::max<qsizetype>(0, filtros.indexOf(f))];
                         dialogo.setDefaultSuffix(QString::fromLatin1(escolhido.extensao));
                         dialogo.selectFile(
                             NomeSugerido(contexto, escolhido.formato, QDate::currentDate()));
                     });
    // Cancelling, or accepting with no file selected, gives nothing.
    if (app::execModal(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    QString caminho = dialogo.selectedFiles().constFirst();
    // An extension the user typed decides the format over the selected filter. Only when
    // FormatoDoArquivo finds no format is the filter's extension appended: "vendas" with the CSV
    // filter becomes "vendas.csv".
    std::optional<FormatoExportacao> formato = FormatoDoArquivo(caminho);
    if (!formato) {
        const FormatoOferecido& f =
            kFormatos[std::max<qsizetype>(0, filtros.indexOf(dialogo.selectedNameFilter()))];
        caminho += QLatin1Char('.') + QString::fromLatin1(f.extensao);
        formato = f.formato;
    }
    return DestinoExportacao{caminho, *formato};
}

void LembraDestino(const DestinoExportacao& destino) {
    QSettings s = configuracao();
    // The chosen file's folder is remembered, not the file itself.
    s.setValue(QString::fromLatin1(kChavePasta), QFileInfo(destino.caminho).absolutePath());
    s.setValue(QString::fromLatin1(kChaveFormato),
               QString::fromLatin1(kFormatos[int(destino.formato)].extensao));
}

void MostraExportado(QWidget* janela, const QString& caminho) {
    // One at a time: the last export's report replaces the one before.
    for (QMessageBox* anterior : janela->findChildren<QMessageBox*>(QStringLiteral("dlgExportado"),
                                                                    Qt::FindDirectChildrenOnly))
        anterior->close();
    auto* caixa = new QMessageBox(janela);
    caixa->setAttribute(Qt::WA_DeleteOnClose);
    caixa->setObjectName(QStringLiteral("dlgExportado"));
    caixa->setWindowTitle(i18n::reportText("ExportTitle"));
    caixa->setIcon(QMessageBox::Information);
    caixa->setText(i18n::reportText("ExportDone"));
    caixa->setInformativeText(QDir::toNativeSeparators(caminho));
    // The path can be selected and copied from the box.
    caixa->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPushButton* arquivo =
        caixa->addButton(i18n::reportText("ExportOpenFile"), QMessageBox::ActionRole);
    arquivo->setObjectName(QStringLiteral("B_AbreArquivo"));
    QPushButton* pasta =
        caixa->addButton(i18n::reportText("ExportOpenFolder"), QMessageBox::ActionRole);
    pasta->setObjectName(QStringLiteral("B_AbrePasta"));
    caixa->addButton(i18n::reportText("Close"), QMessageBox::RejectRole)
        ->setObjectName(QStringLiteral("B_Fecha"));
    // The box is the connections' context, so they end with it. caminho is captured by value
    // because the box outlives this call.
    QObject::connect(arquivo, &QPushButton::clicked, caixa,
                     [caminho] { QDesktopServices::openUrl(QUrl::fromLocalFile(caminho)); });
    QObject::connect(pasta, &QPushButton::clicked, caixa, [caminho] {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(caminho).absolutePath()));
    });
    // Not modal, and show returns at once, so the user can keep working while the box stays open.
    caixa->setModal(false);
    caixa->show();
}

FormaCsv FormaCsvDoIdioma() {
    const QString separador = i18n::reportText("CsvSeparator");
    const QString decimal = i18n::reportText("CsvDecimalPoint");
    FormaCsv forma;
    // Only a one-character text replaces FormaCsv's default; any other length keeps the default.
    if (separador.size() == 1)
        forma.separador = separador.front();
    if (decimal.size() == 1)
        forma.decimal = decimal.front();
    return forma;
}

} // namespace report
