#pragma once
// The built libdemonstrativo.so loaded the way the host loads it (dlopen), its
// exports resolved by name, and a watcher that answers every window the library
// shows: it records what was shown and closes it through the event queue, so a
// modal window's loop ends without timers.
#include "demonstrativo.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>
#include <dlfcn.h>
#include <functional>
#include <stdexcept>
#include <string>

struct Biblioteca {
    Biblioteca() {
        const std::string path =
            qEnvironmentVariable("DEMO_BINARY_DIR").toStdString() + "/lib/libdemonstrativo.so";
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw std::runtime_error(dlerror());
        dbSync = reinterpret_cast<DBSyncProc>(dlsym(handle, "DBSync"));
        abre = reinterpret_cast<ExRelatorioProc>(
            dlsym(handle, "Ex_F_RDemonstrativoResultadoVendaNovo"));
        libExit = reinterpret_cast<LibExitProc>(dlsym(handle, "LibExit"));
        ultimoErro = reinterpret_cast<UltimoErroProc>(dlsym(handle, "DemonstrativoUltimoErro"));
    }
    ~Biblioteca() { dlclose(handle); }
    Biblioteca(const Biblioteca&) = delete;
    Biblioteca& operator=(const Biblioteca&) = delete;

    QString erro() const { return QString::fromUtf8(ultimoErro()); }

    void* handle;
    DBSyncProc dbSync;
    ExRelatorioProc abre;
    LibExitProc libExit;
    UltimoErroProc ultimoErro;
};

// What a shown window looked like at the moment it appeared.
struct JanelaVista {
    QString nome, titulo, texto;
    QHash<QString, QString> botoes, dicas; // by objectName
    bool modal = false;
};

class Observador : public QObject {
public:
    Observador() { qApp->installEventFilter(this); }
    ~Observador() override { qApp->removeEventFilter(this); }

    QList<JanelaVista> vistas;
    bool fechar = true; // close every window once seen

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() != QEvent::Show || !w || !w->isWindow() || w->objectName() == "Application")
            return false;
        JanelaVista v{w->objectName(), w->windowTitle(), {}, {}, {}, w->isModal()};
        if (auto* box = qobject_cast<QMessageBox*>(w))
            v.texto = box->text();
        for (auto* b : w->findChildren<QAbstractButton*>())
            if (!b->objectName().isEmpty()) {
                v.botoes.insert(b->objectName(), b->text());
                v.dicas.insert(b->objectName(), b->toolTip());
            }
        vistas << v;
        if (fechar)
            QMetaObject::invokeMethod(w, "close", Qt::QueuedConnection);
        return false;
    }
};
