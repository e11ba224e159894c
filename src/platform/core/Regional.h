// The regional settings that numbers and dates follow. The program reads them from the system
// locale once; every formatting and reading routine receives them as an argument, so tests pin
// them without touching the process locale.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace zev {

struct ConfiguracaoRegional {
    QChar decimal = u',';                              // decimal separator
    QChar grouping = u'.';                             // thousands separator
    QString shortDate = QStringLiteral("dd/MM/yyyy");  // Qt date format of the short date
    QString longTime = QStringLiteral("HH:mm:ss");     // Qt time format of the long time

    // The Brazilian settings the program expects (and the tests pin).
    static ConfiguracaoRegional brasil() { return {}; }
    // The settings of the system locale (QLocale::system()): its decimal point and group separator
    // (the first character of each; no grouping when the locale has none), its short date format as
    // the locale gives it, and its long time format without a time-zone field.
    static ConfiguracaoRegional fromSystem();
    // The same from any locale.
    static ConfiguracaoRegional fromLocale(const QLocale& locale);
};

}  // namespace zev
