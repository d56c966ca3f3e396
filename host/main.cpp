// demonstrativo-host: plays the ERP around the report library. Connects, leaves its
// connection parameters in the session table, loads the library, binds it to its
// session (DBSync), opens the report window, then LibExit and unload.
//
//   demonstrativo-host [--language 1|2|3] [--company N] [--non-modal]
//                      [--library PATH] [--screenshot PNG] [CONNINFO]
#include "biblioteca_host.h"
#include "sessao_host.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <stdexcept>

namespace {

struct Opcoes {
    QString conninfo;
    QString biblioteca;
    QString foto;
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
        QStringLiteral("path"), QStringLiteral(DEMONSTRATIVO_BIBLIOTECA));
    const QCommandLineOption foto(
        QStringLiteral("screenshot"),
        QStringLiteral("Grava a tela em PNG assim que a janela aparece, e a fecha."),
        QStringLiteral("png"));
    p.addOptions({idioma, empresa, naoModal, biblioteca, foto});
    p.process(app);

    Opcoes o;
    o.conninfo = p.positionalArguments().join(' ');
    o.biblioteca = p.value(biblioteca);
    o.foto = p.value(foto);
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

// Once the report window is up (inside its modal loop, or the host's own),
// writes the screen to `arquivo` and closes the window.
void fotografaJanela(const QString& arquivo) {
    QTimer::singleShot(2000, qApp, [arquivo] {
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save(arquivo))
            std::fprintf(stderr, "demonstrativo-host: %s not written\n", qPrintable(arquivo));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
    });
}

// The library's windows belong to its hidden owner window, so Qt never takes
// one of them for the host's last window: without a modal loop of its own,
// the host quits once none of its windows is visible any more.
class SaiSemJanelas : public QObject {
public:
    SaiSemJanelas() {
        qApp->installEventFilter(this);
        // A window that never showed leaves nothing to wait for.
        QMetaObject::invokeMethod(this, &SaiSemJanelas::confere, Qt::QueuedConnection);
    }
    ~SaiSemJanelas() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Hide && objeto->isWidgetType() &&
            static_cast<QWidget*>(objeto)->isWindow())
            QMetaObject::invokeMethod(this, &SaiSemJanelas::confere, Qt::QueuedConnection);
        return false;
    }

private:
    void confere() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                return;
        QCoreApplication::quit();
    }
};

int rodaHost(QApplication& app) {
    const Opcoes o = leOpcoes(app);
    if (!o.foto.isEmpty())
        fotografaJanela(o.foto);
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
        const SaiSemJanelas saida;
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
