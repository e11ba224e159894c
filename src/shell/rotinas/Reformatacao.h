// Leave-field reformatting of the calculator input boxes, as pure functions of the typed text.
//
// Every calculator box that holds a number is reformatted when the user leaves it, and only when its
// text reads as a number under the regional settings; any other text comes back as typed, and the
// calculator's computation treats the field as missing. A minus sign typed before a number is dropped
// (amounts, rates and whole numbers become their absolute value).
#pragma once

#include "platform/core/Regional.h"

#include <QString>
#include <optional>

namespace zev {

// The kind of an input box, which fixes what leaving it does to its text.
enum class TipoCampo {
    Texto,    // left as typed
    Valor,    // amount: the absolute value with a two-decimal mask
    Taxa,     // rate: the absolute value with a four-decimal mask
    Inteiro,  // whole number: the whole part of the absolute value, plain digits without grouping
    Data,     // date: through AjustaData
};

// The masks of the boxes and panels; the variants with a trailing blank keep the text off the box's
// right edge in the windows that use them.
inline const QString kMascaraValor = QStringLiteral("##,#0.00");
inline const QString kMascaraValorBranco = QStringLiteral("##,#0.00 ");
inline const QString kMascaraTaxa = QStringLiteral("##,#0.0000");
inline const QString kMascaraTaxaBranco = QStringLiteral("##,#0.0000 ");

// Amount or rate box: the absolute value under `mask` when the text reads as a number, else the text.
// "-1.234,5" with "##,#0.00 " gives "1.234,50 ".
QString reformataNumero(const QString& text, const QString& mask, const ConfiguracaoRegional& regional);

// The number that an amount, rate or whole-number box can hold once left: the number the text reads
// as when it is not below zero; nothing for a negative number, which leaving the box never leaves
// there, as for a text that does not read as a number.
std::optional<double> numeroSemSinal(const QString& text, const ConfiguracaoRegional& regional);

// Whole-number box: "12,7" and "-12,7" give "12"; "1.234" gives "1234"; other texts come back as typed.
QString reformataInteiro(const QString& text, const ConfiguracaoRegional& regional);

// The text a box of the given kind shows once it is left. `mask` serves Valor and Taxa; an empty mask
// takes the kind's mask without the trailing blank.
QString reformataCampo(TipoCampo kind, const QString& text, const QString& mask,
                       const ConfiguracaoRegional& regional);

}  // namespace zev
