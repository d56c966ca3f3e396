#include "datamodule_library.h"

#include "query.h"
#include "regional_settings.h"
#include "sql_texto.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TDataModule_Library* DataModule_Library = nullptr;

db::Database& Data_Base() {
    if (!DataModule_Library)
        throw db::Error(QStringLiteral("O módulo de dados da biblioteca não existe."));
    return DataModule_Library->Database1;
}

namespace {

// The controls' texts come from the file's second language section, whatever
// language the host chose.
constexpr int kSecaoTraducaoControles = 1;

} // namespace

TDataModule_Library::TDataModule_Library(const QString& hostFolder) {
    siLangDispatcher_Main.makeMain();
    Database1.afterConnect = [this](db::Database& sender) { Database1AfterConnect(sender); };
    DataModuleCreate(hostFolder);
}

TDataModule_Library::~TDataModule_Library() = default;

QString TDataModule_Library::executableFolder() {
    // The process's main program, not this library.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

void TDataModule_Library::DataModuleCreate(const QString& hostFolder) {
    const QString arquivo = QDir(hostFolder).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(arquivo))
        return;
    if (cxLocalizer.loadFile(arquivo, kSecaoTraducaoControles))
        cxLocalizer.activate();
}

void TDataModule_Library::Database1AfterConnect(db::Database& Sender) {
    // The login's membership in orbex_user is what lets it take the role; a role
    // password would add nothing (a member may SET ROLE without one) and would
    // travel in a statement the server can log, so there is none.
    db::Query q(Sender);
    for (const char* comando : {"set_role", "set_nls_parameters"}) {
        q.setSql(SqlTexto(QString::fromLatin1(comando)));
        q.clearParams();
        q.execSql();
    }

    bool ok = false;
    double empresa = i18n::locale().toDouble(Sender.param(QStringLiteral("DEFAULT COMPANY")), &ok);
    if (!ok)
        empresa = 1;
    q.setSql(SqlTexto(QStringLiteral("set_empresa")));
    q.clearParams();
    q.setNumber(QStringLiteral("empresa"), empresa);
    q.execSql();
}
