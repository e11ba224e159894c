/*
 * Turns the variant held by a ValorSolto into a number, an amount or a date on request. asMoney
 * builds on asNumber and asNormalisedDate builds on asDate, so a text is read under the regional
 * settings once for the check and again for the result. A null value reads as none of these.
 */
#include "indices/core/ValorSolto.h"

#include "platform/core/Numeros.h"
#include "shell/rotinas/Rotinas.h"

#include <cmath>

namespace zev {

std::optional<double> ValorSolto::asNumber(const ConfiguracaoRegional& regional) const
{
    std::optional<double> number;
    if (const auto* d = std::get_if<double>(&m_value))
        number = *d;
    else if (const auto* money = std::get_if<ValorMonetario>(&m_value))
        number = money->toDouble();
    else if (const auto* text = std::get_if<QString>(&m_value))
        number = readNumber(*text, regional);
    // A double or a text that reads as NaN or infinity is refused here, so every caller of
    // asNumber, asMoney included, sees only finite numbers.
    if (number && !std::isfinite(*number))
        return std::nullopt;
    return number;
}

Leitura<ValorMonetario> ValorSolto::asMoney(const ConfiguracaoRegional& regional) const
{
    if (const auto* money = std::get_if<ValorMonetario>(&m_value))
        return *money;
    const auto number = asNumber(regional);
    if (!number)
        return FalhaLeitura::NaoNumero;
    // By this point asNumber has decided that the text reads as a number at all. The amount itself
    // comes from readMoney on the text, not from the double, so a text such as 0,1 is not rounded
    // through binary floating point.
    if (const auto* text = std::get_if<QString>(&m_value))
        return readMoney(*text, regional);
    // Only a double takes this path; tryFromDouble gives nothing when the number is outside the
    // range of ValorMonetario.
    if (const auto money = ValorMonetario::tryFromDouble(*number))
        return *money;
    return FalhaLeitura::ForaDaFaixa;
}

std::optional<DataHora> ValorSolto::asDate(const ConfiguracaoRegional& regional) const
{
    if (const auto* date = std::get_if<DataHora>(&m_value))
        return *date;
    if (const auto* text = std::get_if<QString>(&m_value))
        return readDate(*text, regional);
    return std::nullopt;
}

std::optional<DataHora> ValorSolto::asNormalisedDate(const ConfiguracaoRegional& regional) const
{
    const auto date = asDate(regional);
    const auto* text = std::get_if<QString>(&m_value);
    if (!date || !text)
        return date;  // a date value's text is ten characters or more: the normaliser leaves it alone
    if (const auto normalised = readDate(AjustaData(*text), regional))
        return normalised;
    return date;
}

}  // namespace zev
