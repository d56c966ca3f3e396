// demonstrativo-host: plays the ERP around the report library. Connects, leaves its
// connection parameters in the session table, loads the library, binds it to its
// session (DBSync), opens the report window, then LibExit and unload.
//
//   demonstrativo-host [--language 1|2|3] [--company N] [--non-modal]
//                      [--library PATH] [CONNINFO]
#include "biblioteca_host.h"
#include "sessao_host.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <cstdio>
#include <stdexcept>

namespace {

struct Opcoes {
    QString conninfo;
    QString biblioteca;
    int idioma = 1;
    int empresa = 1;
    bool modal = true;
};

Opcoes leOpcoes(const QApplication& app) {
    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Abre o Demonstrativo de Resultado de Vendas como o ERP o abre."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("conninfo"),
                            QStringLiteral("Conexão libpq (padrão: variáveis PG*)."));
    const QCommandLineOption idioma(QStringLiteral("language"),
                                    QStringLiteral("Idioma: 1 português, 2 espanhol, 3 inglês."),
                                    QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption empresa(QStringLiteral("company"), QStringLiteral("Empresa atual."),
                                     QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption naoModal(QStringLiteral("non-modal"),
                                      QStringLiteral("Abre a janela sem modo."));
    const QCommandLineOption biblioteca(
        QStringLiteral("library"), QStringLiteral("Caminho de libdemonstrativo.so."),
        QStringLiteral("path"),
        QDir(app.applicationDirPath()).filePath(QStringLiteral("../lib/libdemonstrativo.so")));
    p.addOptions({idioma, empresa, naoModal, biblioteca});
    p.process(app);

    Opcoes o;
    o.conninfo = p.positionalArguments().join(' ');
    o.biblioteca = p.value(biblioteca);
    o.idioma = p.value(idioma).toInt();
    o.empresa = p.value(empresa).toInt();
    o.modal = !p.isSet(naoModal);
    if (o.idioma < 1 || o.idioma > 3)
        throw std::runtime_error("--language deve ser 1, 2 ou 3");
    return o;
}

void falha(const QString& texto) {
    std::fprintf(stderr, "demonstrativo-host: %s\n", texto.toUtf8().constData());
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("Demonstrativo"), texto);
}

int rodaHost(QApplication& app) {
    const Opcoes o = leOpcoes(app);
    Conexao conn = conectaHost(o.conninfo);
    preparaSessao(conn.get(), o.idioma, o.empresa);

    BibliotecaHost lib(o.biblioteca);
    const auto erroDaBiblioteca = [&] { return QString::fromUtf8(lib.UltimoErro()); };
    int resultado = 0;
    if (lib.DBSync(0, reinterpret_cast<uintptr_t>(conn.get()), 0) != 0) {
        falha(erroDaBiblioteca());
        resultado = 1;
    } else if (lib.Ex_F_RDemonstrativoResultadoVendaNovo(0, o.modal) != 0) {
        falha(erroDaBiblioteca());
        resultado = 1;
    } else if (!o.modal) {
        app.exec(); // until the user closes the last window
    }
    lib.LibExit();
    return resultado;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("demonstrativo-host"));
    try {
        return rodaHost(app);
    } catch (const std::exception& e) {
        falha(QString::fromUtf8(e.what()).trimmed());
        return 1;
    }
}
