#pragma once
// One QApplication for the whole test program, with the Brazilian regional
// settings the library runs under.
#include <QApplication>
#include <QLocale>

inline QApplication& qtApp() {
    static int argc = 1;
    static char arg0[] = "report_tests";
    static char* argv[] = {arg0, nullptr};
    static QApplication* app = [] {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        return new QApplication(argc, argv);
    }();
    return *app;
}
