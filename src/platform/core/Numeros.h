// Reading and writing numbers under the regional settings.
//
// Reading ("reads as a number"): blanks around (any white space), an optional sign (+ or -), the
// integer digits, an optional decimal separator with its digits, an optional exponent (E or e, an
// optional sign, digits). At least one digit before the exponent: ",5" and "5," read, "," and "-" do
// not. Grouping separators may stand only between thousands: the first group holds one to three
// digits and does not start with 0, every further group exactly three ("1.234.567", "12.345,6"), so
// a point typed as a decimal separator ("1.5", "1000.50", "0.25") or a stray one ("1.2.3") does not
// read as a number rather than reading as a value a hundred or a thousand times larger. A number
// beyond the range of double does not read as a number either.
//
// Masks: "##,#0.00", "##,#0.00 ", "##,#0.0000", "##,#0.0###", "0.0000" and the like. At least one
// integer digit (more when the integer part has more 0s); a comma in the integer part groups the
// thousands; each 0 after the point is a decimal always shown, each # one shown only when not zero;
// anything before or after the digits (a trailing blank) is copied. The value is rounded at the last
// shown digit, half away from zero, on its decimal form at 15 significant digits, so binary noise never
// moves a cent (1,005 shows 1,01). Negative values get a leading "-", unless they show as zero. NaN and
// infinity give the empty text. Money values are formatted exactly from their ten-thousandths.
#pragma once

#include "platform/core/Regional.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <optional>
#include <utility>
#include <variant>

namespace zev {

// The number the text reads as, or nothing when it does not read as a number.
std::optional<double> readNumber(const QString& text, const ConfiguracaoRegional& regional);
bool readsAsNumber(const QString& text, const ConfiguracaoRegional& regional);

// Why a text gives no value.
enum class FalhaLeitura {
    NaoNumero,    // it does not read as a number
    ForaDaFaixa,  // it reads as a number outside the range of the value's type
};

// A value read from a text, or why there is none. It reads like std::optional (a test, *, ->,
// value_or) and tells its two failures apart; dereferencing one without a value throws
// std::bad_variant_access.
template <typename T> class Leitura {
  public:
    constexpr Leitura(T valor) : m_conteudo(std::move(valor)) {}
    constexpr Leitura(FalhaLeitura falha) : m_conteudo(falha) {}

    constexpr bool has_value() const { return std::holds_alternative<T>(m_conteudo); }
    constexpr explicit operator bool() const { return has_value(); }
    constexpr const T& operator*() const { return std::get<T>(m_conteudo); }
    constexpr const T* operator->() const { return &std::get<T>(m_conteudo); }
    constexpr T value_or(T outro) const { return has_value() ? std::get<T>(m_conteudo) : outro; }

    constexpr bool naoNumero() const { return falha() == FalhaLeitura::NaoNumero; }
    constexpr bool foraDaFaixa() const { return falha() == FalhaLeitura::ForaDaFaixa; }
    // Why there is no value; nothing when there is one.
    constexpr std::optional<FalhaLeitura> falha() const
    {
        return has_value() ? std::nullopt : std::optional<FalhaLeitura>(std::get<FalhaLeitura>(m_conteudo));
    }
    // The value, or nothing whichever the failure.
    constexpr std::optional<T> opcional() const
    {
        return has_value() ? std::optional<T>(std::get<T>(m_conteudo)) : std::nullopt;
    }

    friend constexpr bool operator==(const Leitura& leitura, const T& valor)
    {
        return leitura.has_value() && *leitura == valor;
    }

  private:
    std::variant<T, FalhaLeitura> m_conteudo;
};

// The text read as money (exact, from its decimal digits, rounded to four decimals half away from
// zero); NaoNumero when it does not read as a number, ForaDaFaixa when it reads as a number outside
// the range of ValorMonetario.
Leitura<ValorMonetario> readMoney(const QString& text, const ConfiguracaoRegional& regional);

// Formatting with a display mask.
QString formatMask(double value, const QString& mask, const ConfiguracaoRegional& regional);
QString formatMask(ValorMonetario value, const QString& mask, const ConfiguracaoRegional& regional);

// The invariant general number form, whatever the regional settings: the value at 15 significant
// digits without trailing zeros, a point as the decimal separator, no grouping, no leading blank and
// no 0 before the point ("0" for zero, "12", "1234.5", ".5", "-.5", ".0001"). A value whose magnitude
// at 15 digits is 1E15 or more, or is below 1E-4 and not zero, takes the exponent form: the digits as
// d[.ddd], "E", the exponent's sign and at least two digits ("1E+15", "-1.5E-05", "1E+100").
// NaN and infinity give the empty text.
QString generalNumber(double value);

// The forms run time's Val(): blanks, tabs and line feeds are skipped wherever they stand ("1 2" is
// 12); then an optional sign, digits with a point as the decimal separator, an optional exponent
// (E or D, optional sign, digits); reading stops at the first character that cannot continue the
// number; no digits give 0. A number beyond the range of double gives infinity of its sign.
double valPrefix(const QString& text);

// A double rounded half away from zero at `decimals` decimals (0 to kMaxDecimals) on its decimal form
// at 15 significant digits: the integer digits (at least one, no leading zeros) followed by exactly
// `decimals` fraction digits. The building block of the masks and of ValorMonetario.
struct DecimalDigits {
    static constexpr int kMaxDecimals = 30;
    bool negative = false;  // false when every digit is 0
    int integerCount = 0;
    int fractionCount = 0;
    char digits[310 + kMaxDecimals] = {};  // integerCount + fractionCount ASCII digits, no terminator
};
// The value must be finite; decimals are clamped to [0, kMaxDecimals].
DecimalDigits roundDecimal(double value, int decimals);

}  // namespace zev
