#pragma once
// TDataModule_Library: the library's shared data module. It holds the one
// connection every query of the library runs on (Database1, "Data_Base"), the
// language dispatcher every translated window follows, and the loader of the grid
// and date controls' texts.
#include "control_texts.h"
#include "database.h"
#include "lang_dispatcher.h"

#include <QString>

class TDataModule_Library {
public:
    // hostFolder: the folder of the host's executable, where the installation
    // keeps "traducaodevexpress.ini".
    explicit TDataModule_Library(const QString& hostFolder = executableFolder());
    ~TDataModule_Library();
    TDataModule_Library(const TDataModule_Library&) = delete;
    TDataModule_Library& operator=(const TDataModule_Library&) = delete;

    static QString executableFolder();

    db::Database Database1{QStringLiteral("Data_Base")};
    i18n::LangDispatcher siLangDispatcher_Main;
    i18n::ControlTexts cxLocalizer;

private:
    void DataModuleCreate(const QString& hostFolder);
    // Prepares a session the connection opened itself (never a borrowed one).
    void Database1AfterConnect(db::Database& Sender);
};

// The shared instance, from load to LibExit; null outside that span.
extern TDataModule_Library* DataModule_Library;

// The connection "Data_Base" of the shared data module; throws db::Error when the
// module does not exist (before load or after LibExit).
db::Database& Data_Base();
