#pragma once
// The tests take nothing from the machine's regional settings: every test
// process, and every program it starts, runs in the C locale; a test about
// another locale names that one itself.
#include <QLocale>
#include <QtGlobal>
#include <clocale>

// Before the application object exists, so that Qt's system locale is read
// from the pinned variables.
inline void pinTestLocale() {
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LANGUAGE");
    std::setlocale(LC_ALL, "C.UTF-8");
    QLocale::setDefault(QLocale::c());
}
