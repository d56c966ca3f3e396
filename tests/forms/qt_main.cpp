// Window tests need one QApplication for the whole program, with the Brazilian
// separators the library sets for the process.
#include "modal.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // No test ever waits on a real message box or modal window; a test that drives
    // them installs hooks of its own on top of these.
    app::ScopedModalHooks noWaiting;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
