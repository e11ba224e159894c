// The interval between two dates: from the texts of the two date boxes to the seven counts shown in
// the result panels (years, months, weeks, days, hours, minutes, seconds), and from the shown texts to
// the report text.
//
// Each count is positive when the second date is the later one. The dates are taken at midnight, so
// hours, minutes and seconds are the day count times 24, 1 440 and 86 400; they are exact whole
// numbers of up to 12 digits (the seconds of 01/01/100 to 31/12/9999), computed in 64 bits.
#pragma once

#include "platform/core/Regional.h"

#include <QString>

namespace zev {

// The texts of the two date boxes, as the user left them.
struct EntradaIntervaloDatas {
    QString data1;  // first date
    QString data2;  // second date
};

// The texts of the seven result panels: each count as plain digits, a minus sign when negative, no
// grouping, then one blank ("4 "). Default constructed: the cleared window.
struct ResultadoIntervaloDatas {
    QString anos;      // whole years, one less when the second date's month and day come earlier
    QString meses;     // calendar months: the days of the month play no part
    QString semanas;   // Sundays after the first date, up to and including the second
    QString dias;      // days
    QString horas;     // days x 24
    QString minutos;   // days x 1 440
    QString segundos;  // days x 86 400

    bool operator==(const ResultadoIntervaloDatas&) const = default;
};

inline const QString kTituloIntervaloDatas = QStringLiteral("Cálculo de Intervalo entre Datas");

// The month-and-day number of a date box's text: its characters 4 and 5 followed by 1 and 2, read
// as Val() reads them ("15/03/2000" gives 315). The year count compares the two dates by it.
double numeroMesDia(const QString& texto);

// The seven counts; all empty unless both texts are valid dates.
ResultadoIntervaloDatas calculaIntervalos(const EntradaIntervaloDatas& entrada,
                                          const ConfiguracaoRegional& regional);

// The report text, each line ended by CR LF: the two dates, then each panel's text right-aligned in
// 30 characters (a longer one whole) followed by its unit word.
QString textoRelatorioIntervalos(const EntradaIntervaloDatas& entrada,
                                 const ResultadoIntervaloDatas& resultado);

}  // namespace zev
