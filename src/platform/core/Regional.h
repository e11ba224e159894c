// The regional settings that numbers and dates follow. The program reads them from the system
// locale once; every formatting and reading routine receives them as an argument, so tests pin
// them without touching the process locale.
#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace zev {

// Where the system keeps its short date picture: the value kValorDataAbreviada of the key
// kChaveRegional under kRaizRegional in the registry store (written by the installer). A usable
// picture ("dd/MM/yyyy") reads the same as a Qt date format.
inline constexpr char kRaizRegional[] = "HKEY_CURRENT_USER";
inline constexpr char kChaveRegional[] = "Control Panel\\International";
inline constexpr char kValorDataAbreviada[] = "sShortDate";

struct ConfiguracaoRegional {
    QChar decimal = u',';                              // decimal separator
    QChar grouping = u'.';                             // thousands separator
    QString shortDate = QStringLiteral("dd/MM/yyyy");  // Qt date format of the short date
    QString longTime = QStringLiteral("HH:mm:ss");     // Qt time format of the long time

    // The Brazilian settings the program expects (and the tests pin).
    static ConfiguracaoRegional brasil() { return {}; }
    // The settings of the system locale (QLocale::system()): its decimal point and group separator
    // (the first character of each; no grouping when the locale has none), its short date format (the
    // registry store's picture when it is usable: only the letters d, M and y and the separators
    // "/", "-", "." and blank; otherwise the locale's), and its long time format without a time-zone
    // field.
    static ConfiguracaoRegional fromSystem();
    // The same from any locale.
    static ConfiguracaoRegional fromLocale(const QLocale& locale);
};

}  // namespace zev
