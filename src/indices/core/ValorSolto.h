// ValorSolto: a loosely typed input of the index and interest engines. Callers hand over what they
// have -- a number, an amount, a date value or the text of an input box -- and the engines test it
// themselves: a value that does not read as what they need refuses the computation (result 0).
#pragma once

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <optional>
#include <variant>

namespace zev {

class ValorSolto {
  public:
    using Conteudo = std::variant<std::monostate, double, ValorMonetario, DataHora, QString>;

    // Null: reads neither as a number nor as a date.
    ValorSolto() = default;
    ValorSolto(int value) : m_value(static_cast<double>(value)) {}
    ValorSolto(double value) : m_value(value) {}
    ValorSolto(ValorMonetario value) : m_value(value) {}
    ValorSolto(DataHora value) : m_value(value) {}
    ValorSolto(const QString& text) : m_value(text) {}
    ValorSolto(const char* text) : m_value(QString::fromUtf8(text)) {}

    const Conteudo& conteudo() const { return m_value; }
    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

    // The number the value reads as: a finite double, an amount, or a text that reads as a number
    // under the regional settings. A date value, a null and NaN or infinity do not.
    std::optional<double> asNumber(const ConfiguracaoRegional& regional) const;

    // The same value as money (a text read exactly from its digits, a double rounded to the nearest
    // ten-thousandth); NaoNumero when it does not read as a number, ForaDaFaixa when it reads as a
    // number outside the range of ValorMonetario.
    Leitura<ValorMonetario> asMoney(const ConfiguracaoRegional& regional) const;

    // The date the value reads as: a date value, or a text that reads as a date. A number does not.
    std::optional<DataHora> asDate(const ConfiguracaoRegional& regional) const;

    // asDate after the text has been through AjustaData, as the engines take their dates. A date
    // value and a well-formed "dd/mm/yyyy" text pass unchanged; a text the normaliser would turn
    // into something that no longer reads as a date (such as "1/1/2001") keeps the date it read as.
    std::optional<DataHora> asNormalisedDate(const ConfiguracaoRegional& regional) const;

  private:
    Conteudo m_value;
};

}  // namespace zev
