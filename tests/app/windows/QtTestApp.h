#pragma once

// One QApplication for a test program, created on first use and kept until
// the process ends: Qt's own exit-time clean-up must find it alive.
#include <QApplication>

inline QApplication& testApp() {
    static int argc = 1;
    static char name[] = "velquor-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* instance = new QApplication(argc, argv);
    return *instance;
}
