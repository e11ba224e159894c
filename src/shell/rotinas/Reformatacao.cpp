/*
 * Reformats calculator fields when the user leaves them. Each numeric path parses with readNumber
 * under the regional settings and hands the original text back when parsing fails. reformataCampo
 * dispatches on the field kind, either to these helpers with the kind's default mask or to
 * AjustaData for dates. numeroSemSinal gives computations the value a left field can hold.
 */
#include "shell/rotinas/Reformatacao.h"

#include "platform/core/Numeros.h"
#include "shell/rotinas/Rotinas.h"

#include <cmath>

namespace zev {

QString reformataNumero(const QString& text, const QString& mask, const ConfiguracaoRegional& regional)
{
    const std::optional<double> value = readNumber(text, regional);
    if (!value)
        return text;
    // fabs drops a typed minus sign before formatting, so a left field never shows a negative
    // amount.
    return formatMask(std::fabs(*value), mask, regional);
}

std::optional<double> numeroSemSinal(const QString& text, const ConfiguracaoRegional& regional)
{
    const std::optional<double> value = readNumber(text, regional);
    // A negative reading counts as no number, matching the fabs that reformatting applies.
    if (!value || *value < 0)
        return std::nullopt;
    return value;
}

QString reformataInteiro(const QString& text, const ConfiguracaoRegional& regional)
{
    const std::optional<double> value = readNumber(text, regional);
    if (!value)
        return text;
    // "0" is a mask without grouping or decimals: plain digits.
    return formatMask(std::trunc(std::fabs(*value)), QStringLiteral("0"), regional);
}

QString reformataCampo(TipoCampo kind, const QString& text, const QString& mask,
                       const ConfiguracaoRegional& regional)
{
    switch (kind) {
    case TipoCampo::Valor:
        // Only an empty mask falls back, to the default without a trailing blank; a caller wanting
        // the blank variant passes it explicitly.
        return reformataNumero(text, mask.isEmpty() ? kMascaraValor : mask, regional);
    case TipoCampo::Taxa:
        return reformataNumero(text, mask.isEmpty() ? kMascaraTaxa : mask, regional);
    case TipoCampo::Inteiro:
        return reformataInteiro(text, regional);
    case TipoCampo::Data:
        return AjustaData(text);
    case TipoCampo::Texto:
        // Texto falls through to the return below, leaving the text as typed.
        break;
    }
    return text;
}

}  // namespace zev
