/*
 * Hands the host's live connection to the data module. The handle is bound and the parameters are
 * read through the shared helpers. The handle is then unbound so setParams is accepted, and bound
 * again. LANGUAGE picks the language: " 2 " gives 2 and "x" gives 1.
 */
#include "sincroniza_host.h"

#include "datamodule_library.h"
#include "funcoes_banco.h"

void SincronizaComHost(TDataModule_Library& modulo, PGconn* handle) {
    if (!handle)
        throw db::ConnectionLost(QStringLiteral("O identificador de conexão recebido é nulo."));
    db::Database& banco = modulo.Database1;
    banco.close();
    banco.bindHandle(handle);
    const QStringList parametros = LeParametrosSessao();
    // The parameter list may only change while the connection is inactive.
    banco.bindHandle(nullptr);
    banco.setParams(parametros);
    banco.bindHandle(handle);

    bool ok = false;
    int idioma = banco.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        idioma = 1;
    modulo.siLangDispatcher_Main.setActiveLanguage(idioma);
}
