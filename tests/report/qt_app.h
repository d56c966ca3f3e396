#pragma once
// One QApplication for the whole test program, in the locale of a host that is
// not Brazilian: the library's formats come from its own regional settings.
#include <QApplication>
#include <QLocale>

inline QApplication& qtApp() {
    static int argc = 1;
    static char arg0[] = "report_tests";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = [] {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return new QApplication(argc, argv);
    }();
    return *app;
}
