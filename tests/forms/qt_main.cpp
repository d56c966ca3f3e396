// Window tests need one QApplication for the whole program. The process runs in
// the locale of a host that is not Brazilian: the library's separators must come
// from its own regional settings, never from the process.
#include "modal.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // No test ever waits on a real message box or modal window; a test that drives
    // them installs hooks of its own on top of these.
    app::ScopedModalHooks noWaiting;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
