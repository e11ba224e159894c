// Date addition and subtraction: from the date text, the chosen operation and unit and the quantity
// text to the resulting date's text, and from the shown texts to the report text.
//
// Days, weeks, hours, minutes and seconds are fixed lengths of time; months and years are calendar
// steps that keep the day of the month or fall back to the target month's last day. The result is the
// general date text: the short date, then a blank and the long time when the time of day is not
// midnight. A result outside 01/01/100 to 31/12/9999 has no text.
#pragma once

#include "platform/core/Regional.h"

#include <QString>
#include <QStringList>

namespace zev {

// The items of the operation list: index 0 adds the quantity, index 1 subtracts it.
inline const QStringList kItensCalculo{QStringLiteral("Adição"), QStringLiteral("Subtração")};
// The items of the unit list, in the order of their unit codes "d", "ww", "m", "yyyy", "h", "n", "s".
inline const QStringList kItensIntervalo{
    QStringLiteral("Dias"),  QStringLiteral("Semanas"), QStringLiteral("Meses"),   QStringLiteral("Anos"),
    QStringLiteral("Horas"), QStringLiteral("Minutos"), QStringLiteral("Segundos")};

inline const QString kTituloAdicaoData = QStringLiteral("Cálculo de Adição/Subtração de Datas");

// The inputs as the window holds them; a list index of -1 is no item chosen.
struct EntradaAdicaoData {
    QString data;        // start date
    int calculo = -1;    // index into kItensCalculo
    int intervalo = -1;  // index into kItensIntervalo
    QString quantidade;  // how many units

    bool operator==(const EntradaAdicaoData&) const = default;
};

// The quantity box once left: a number becomes the whole part of its absolute value as plain digits,
// and a quantity of 0 the empty text; any other text comes back as typed.
QString reformataQuantidade(const QString& texto, const ConfiguracaoRegional& regional);

// The resulting date's text; empty unless the date is valid, both lists have an item chosen and the
// quantity reads as a number whose whole part is not 0, and when the result leaves the supported dates.
QString calculaAdicaoData(const EntradaAdicaoData& entrada, const ConfiguracaoRegional& regional);

// The report text, each line ended by CR LF: the date, the chosen items (empty when none), the
// quantity and the result as shown.
QString textoRelatorioAdicaoData(const EntradaAdicaoData& entrada, const QString& resultado);

}  // namespace zev
