// ValorMonetario: an amount of money in reais, held exactly as a signed 64-bit count of
// ten-thousandths (four fixed decimals; range -922.337.203.685.477,5808 to 922.337.203.685.477,5807).
//
// Arithmetic is checked: a result outside the range throws EstouroMonetario, which callers catch and
// turn into a message or a refused computation. There is no undefined behaviour and no implicit
// conversion from double: a double becomes money only through fromDouble, which rounds to the nearest
// ten-thousandth (half away from zero) on the value's decimal form at 15 significant digits, as the
// display masks do, so binary noise never moves the last decimal (1,00005 becomes 1,0001).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace zev {

// A money value left the range of ValorMonetario.
class EstouroMonetario : public std::overflow_error {
  public:
    EstouroMonetario() : std::overflow_error("valor monetário fora da faixa") {}
};

// How an amount is brought to whole cents.
enum class CentsRounding {
    HalfUp,            // a half cent towards plus infinity: 2,345 -> 2,35; -2,345 -> -2,34
    HalfAwayFromZero,  // as the two-decimal display masks show it: 2,345 -> 2,35; -2,345 -> -2,35
    TowardZero,        // the fraction of a cent dropped: 2,3499 -> 2,34; -2,3499 -> -2,34
};

class ValorMonetario {
  public:
    static constexpr std::int64_t kScale = 10000;  // ten-thousandths per real

    constexpr ValorMonetario() = default;

    // From a raw count of ten-thousandths.
    static constexpr ValorMonetario fromRaw(std::int64_t tenThousandths)
    {
        ValorMonetario v;
        v.m_raw = tenThousandths;
        return v;
    }
    // Whole reais and cents, e.g. fromCents(103020) is 1.030,20. Throws EstouroMonetario.
    static ValorMonetario fromCents(std::int64_t cents);
    // Rounded to the nearest ten-thousandth, half away from zero, on the 15-significant-digit decimal
    // form of the value. Throws EstouroMonetario for a value outside the range, NaN or infinity.
    static ValorMonetario fromDouble(double value);
    // The same, without throwing.
    static std::optional<ValorMonetario> tryFromDouble(double value);
    // Rounded to the nearest cent the same way, half away from zero on the 15-significant-digit decimal
    // form, as the two-decimal display masks show the value (2,345 -> 2,35; -2,345 -> -2,35); nothing
    // for a value outside the range, NaN or infinity.
    static std::optional<ValorMonetario> tryCentsFromDouble(double value);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return static_cast<double>(m_raw) / kScale; }

    // Checked arithmetic; throws EstouroMonetario.
    ValorMonetario operator+(ValorMonetario other) const;
    ValorMonetario operator-(ValorMonetario other) const;
    ValorMonetario operator-() const;
    ValorMonetario operator*(std::int64_t factor) const;
    ValorMonetario abs() const;
    // Rounded to whole cents the given way, exactly on the count of ten-thousandths. Never leaves the
    // range: both ends lie less than half a cent past a whole cent.
    ValorMonetario roundedToCents(CentsRounding rounding) const;
    // The same without throwing: nothing when the result leaves the range.
    std::optional<ValorMonetario> tryAdd(ValorMonetario other) const;
    std::optional<ValorMonetario> trySubtract(ValorMonetario other) const;
    std::optional<ValorMonetario> tryNegate() const;
    std::optional<ValorMonetario> tryMultiply(std::int64_t factor) const;

    constexpr auto operator<=>(const ValorMonetario&) const = default;

  private:
    std::int64_t m_raw = 0;
};

// The cut to cents of the monetary-update and interest engines: the value rounded to four decimals as
// fromDouble does, then truncated to cents (1.030,2049 -> 1.030,20; 10,99996 -> 11,00;
// -72,135 -> -72,13). Nothing for a value outside the range, NaN or infinity.
std::optional<ValorMonetario> cutToCents(double value);

}  // namespace zev
