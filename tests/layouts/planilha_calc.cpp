/*
 * Drives LibreOffice Calc headless for the layout tests, either converting one file with a given
 * filter and returning the resulting bytes, or opening workbooks and reading every sheet back as
 * rows of fields. Both paths go through rodaCalc, which builds a throwaway pt-BR profile inside a
 * temporary directory, copies the inputs under index-based names and runs soffice. ConverteNoCalc
 * then expects exactly one output file. AbreNoCalc matches each workbook's sheet names, taken from
 * its workbook.xml through MembroDoZip, with the CSV files Calc writes per sheet, and splits each
 * line with campos. Failures leave a message in erro and return an empty result.
 */
#include "planilha_calc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace layouttest {

namespace {

// One CSV line of Calc's: ',' between fields, '"' around a field that needs it.
QStringList campos(const QString& linha) {
    // Quote state is tracked per character, so commas inside quotes stay in the field; for example
    // a,"b,""c""" gives the fields a and b,"c".
    QStringList out;
    QString atual;
    bool aspas = false;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha[i];
        if (aspas) {
            // Inside quotes a doubled quote stands for one literal quote, and the second one is
            // skipped.
            if (c == QLatin1Char('"') && i + 1 < linha.size() && linha[i + 1] == QLatin1Char('"')) {
                atual += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                aspas = false;
            } else {
                atual += c;
            }
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            out << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // The last field is pushed after the loop, so an empty line yields one empty field and a
    // trailing comma yields a trailing empty field.
    out << atual;
    return out;
}

// The sheet names in the workbook's order.
QStringList nomesDasPlanilhas(const QString& xlsx) {
    QStringList nomes;
    // If unzip fails or the member is absent, the reader gets no bytes and the list comes back
    // empty.
    QXmlStreamReader r(MembroDoZip(xlsx, QStringLiteral("xl/workbook.xml")));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == QLatin1String("sheet"))
            nomes << r.attributes().value(QLatin1String("name")).toString();
    return nomes;
}

} // namespace

// Runs unzip -p and returns whatever reached stdout. It waits with QProcess's default timeout, and
// a failed or missing member gives empty bytes with no error.
QByteArray MembroDoZip(const QString& arquivo, const QString& membro) {
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, membro});
    p.waitForFinished();
    return p.readAllStandardOutput();
}

namespace {

// Runs Calc headless on `arquivos` (copied as planilha<i>.<their suffix>)
// with `conversao` (and `entrada`, an import filter, if any), in a fresh
// profile set to Brazilian Portuguese; the results go to `saida`.
bool rodaCalc(const QTemporaryDir& pasta, const QStringList& arquivos, const QString& conversao,
              const QString& entrada, const QString& saida, QString* erro) {
    // soffice is looked up first, with libreoffice as the fallback name.
    QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        soffice = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (soffice.isEmpty()) {
        *erro = QStringLiteral("LibreOffice (soffice) is not installed: run scripts/deps");
        return false;
    }
    const QString perfil = pasta.filePath(QStringLiteral("perfil"));
    // Calc shows numbers in its locale: a fresh profile set to Brazilian
    // Portuguese, whatever the machine's.
    QDir().mkpath(perfil + QStringLiteral("/user"));
    QFile configuracao(perfil + QStringLiteral("/user/registrymodifications.xcu"));
    if (!configuracao.open(QIODevice::WriteOnly)) {
        *erro = QStringLiteral("cannot write the LibreOffice profile");
        return false;
    }
    configuracao.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
        "<item oor:path=\"/org.openoffice.Setup/L10N\"><prop oor:name=\"ooSetupSystemLocale\" "
        "oor:op=\"fuse\"><value>pt-BR</value></prop></item>\n"
        "</oor:items>\n");
    configuracao.close();
    QDir().mkpath(saida);
    // The profile is passed as a file URL so Calc uses this fresh profile and its locale instead
    // of the user's own.
    QStringList argumentos{QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(perfil).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--norestore")};
    if (!entrada.isEmpty())
        argumentos << QStringLiteral("--infilter=") + entrada;
    argumentos << QStringLiteral("--convert-to") << conversao << QStringLiteral("--outdir")
               << saida;
    // Index-based copy names make Calc's output names predictable, with planilha<i> as the prefix
    // that AbreNoCalc later rebuilds. The result of each copy is not checked.
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        const QString copia =
            pasta.filePath(QStringLiteral("planilha%1.").arg(i) + QFileInfo(arquivos[i]).suffix());
        QFile::copy(arquivos[i], copia);
        argumentos << copia;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // HOME points into the temporary directory, so the run writes nothing to the real home.
    env.insert(QStringLiteral("HOME"), pasta.path());
    // UTF-8 file names for the sheets' names.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(soffice, argumentos);
    // The limit is 300000 ms, five minutes. A timeout or a nonzero exit code both count as
    // failure.
    if (!p.waitForFinished(300000) || p.exitCode() != 0) {
        *erro = QStringLiteral("soffice failed: ") + QString::fromUtf8(p.readAllStandardError());
        return false;
    }
    return true;
}

} // namespace

QByteArray ConverteNoCalc(const QString& arquivo, const QString& conversao, const QString& entrada,
                          QString* erro) {
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("saida"));
    if (!rodaCalc(pasta, {arquivo}, conversao, entrada, saida, erro))
        return {};
    const QStringList feitos = QDir(saida).entryList(QDir::Files);
    // Exactly one output file is expected from one input. Otherwise the names that were written go
    // into the error.
    if (feitos.size() != 1) {
        *erro = QStringLiteral("Calc wrote ") + feitos.join(QLatin1Char(' '));
        return {};
    }
    QFile f(saida + QLatin1Char('/') + feitos.front());
    if (!f.open(QIODevice::ReadOnly)) {
        *erro = f.errorString();
        return {};
    }
    return f.readAll();
}

// Every file is converted in a single soffice run. The index i ties arquivos[i] to the CSV files
// named planilha<i>-<sheet>.csv, and the sheet names are read from arquivos[i] as a zip.
std::vector<PlanilhasLidas> AbreNoCalc(const QStringList& arquivos, QString* erro) {
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("csv"));
    // UTF-8, cells as shown, every sheet to a file of its own.
    if (!rodaCalc(pasta, arquivos,
                  QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,1046,false,true,"
                                 "true,false,false,-1"),
                  QString(), saida, erro))
        return {};
    std::vector<PlanilhasLidas> out;
    for (qsizetype i = 0; i < arquivos.size(); ++i) {
        PlanilhasLidas planilhas;
        for (const QString& nome : nomesDasPlanilhas(arquivos[i])) {
            QFile f(saida + QStringLiteral("/planilha%1-").arg(i) + nome + QStringLiteral(".csv"));
            // One missing sheet CSV discards the whole result, and the error lists what the output
            // folder does hold.
            if (!f.open(QIODevice::ReadOnly)) {
                *erro = QStringLiteral("no CSV for sheet ") + nome + QStringLiteral(" in ") +
                        QDir(saida).entryList().join(QLatin1Char(' '));
                return {};
            }
            LinhasPlanilha linhas;
            QString texto = QString::fromUtf8(f.readAll());
            // The final newline is dropped so it adds no empty row. A trailing carriage return is
            // stripped from each line to handle CRLF.
            if (texto.endsWith(QLatin1Char('\n')))
                texto.chop(1);
            for (const QString& l : texto.split(QLatin1Char('\n')))
                linhas.push_back(campos(l.endsWith(QLatin1Char('\r')) ? l.chopped(1) : l));
            planilhas.insert(nome, std::move(linhas));
        }
        out.push_back(std::move(planilhas));
    }
    return out;
}

// Wraps a single workbook and returns an empty PlanilhasLidas when the run fails.
PlanilhasLidas AbreNoCalc(const QString& xlsx, QString* erro) {
    std::vector<PlanilhasLidas> lidas = AbreNoCalc(QStringList{xlsx}, erro);
    return lidas.empty() ? PlanilhasLidas() : std::move(lidas.front());
}

} // namespace layouttest
