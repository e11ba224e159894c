#include "platform/core/ValorMonetario.h"

#include "platform/core/Numeros.h"

#include <cmath>
#include <limits>

namespace zev {

namespace {

std::int64_t checkedMul(std::int64_t a, std::int64_t b)
{
    std::int64_t result;
    if (__builtin_mul_overflow(a, b, &result))
        throw EstouroMonetario();
    return result;
}

}  // namespace

ValorMonetario ValorMonetario::fromCents(std::int64_t cents)
{
    return fromRaw(checkedMul(cents, kScale / 100));
}

namespace {

// The value rounded half away from zero at `decimals` places (at most four) on its 15-significant-digit
// decimal form, as a count of ten-thousandths; nothing outside the range.
std::optional<ValorMonetario> roundedFromDouble(double value, int decimals)
{
    // Anything this large is out of range; the check also keeps the digit loop short.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return std::nullopt;
    const DecimalDigits d = roundDecimal(value, decimals);
    // The magnitude as an unsigned count of ten-thousandths; at most 2^63 for a negative value.
    std::uint64_t magnitude = 0;
    for (int i = 0; i < d.integerCount + d.fractionCount; ++i) {
        if (__builtin_mul_overflow(magnitude, std::uint64_t{10}, &magnitude) ||
            __builtin_add_overflow(magnitude, std::uint64_t(d.digits[i] - '0'), &magnitude))
            return std::nullopt;
    }
    for (int i = decimals; i < 4; ++i) {
        if (__builtin_mul_overflow(magnitude, std::uint64_t{10}, &magnitude))
            return std::nullopt;
    }
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    if (d.negative) {
        if (magnitude > kMaxPositive + 1)
            return std::nullopt;
        // 0 - magnitude in unsigned arithmetic, then reinterpreted: exact for 2^63 as well.
        return ValorMonetario::fromRaw(static_cast<std::int64_t>(std::uint64_t{0} - magnitude));
    }
    if (magnitude > kMaxPositive)
        return std::nullopt;
    return ValorMonetario::fromRaw(static_cast<std::int64_t>(magnitude));
}

}  // namespace

std::optional<ValorMonetario> ValorMonetario::tryFromDouble(double value)
{
    return roundedFromDouble(value, 4);
}

std::optional<ValorMonetario> ValorMonetario::tryCentsFromDouble(double value)
{
    return roundedFromDouble(value, 2);
}

ValorMonetario ValorMonetario::fromDouble(double value)
{
    if (const auto money = tryFromDouble(value))
        return *money;
    throw EstouroMonetario();
}

ValorMonetario ValorMonetario::roundedToCents(CentsRounding rounding) const
{
    constexpr std::int64_t kPerCent = kScale / 100;
    std::int64_t cents = m_raw / kPerCent;      // towards zero
    std::int64_t remainder = m_raw % kPerCent;  // the sign of raw
    switch (rounding) {
    case CentsRounding::HalfUp:
        // floor(raw / 100 + 1/2): from the cent below, up when the rest is half a cent or more.
        if (remainder < 0) {
            --cents;
            remainder += kPerCent;
        }
        if (remainder >= kPerCent / 2)
            ++cents;
        break;
    case CentsRounding::HalfAwayFromZero:
        if (remainder >= kPerCent / 2)
            ++cents;
        else if (remainder <= -kPerCent / 2)
            --cents;
        break;
    case CentsRounding::TowardZero:
        break;
    }
    // The whole cent lies towards zero from raw or within half a cent of it, and both ends of the range
    // lie less than half a cent past a whole cent: always in range.
    return fromRaw(cents * kPerCent);
}

std::optional<ValorMonetario> cutToCents(double value)
{
    const auto money = ValorMonetario::tryFromDouble(value);
    if (!money)
        return std::nullopt;
    return money->roundedToCents(CentsRounding::TowardZero);
}

std::optional<ValorMonetario> ValorMonetario::tryAdd(ValorMonetario other) const
{
    std::int64_t result;
    if (__builtin_add_overflow(m_raw, other.m_raw, &result))
        return std::nullopt;
    return fromRaw(result);
}

std::optional<ValorMonetario> ValorMonetario::trySubtract(ValorMonetario other) const
{
    std::int64_t result;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &result))
        return std::nullopt;
    return fromRaw(result);
}

std::optional<ValorMonetario> ValorMonetario::tryNegate() const
{
    return ValorMonetario{}.trySubtract(*this);
}

std::optional<ValorMonetario> ValorMonetario::tryMultiply(std::int64_t factor) const
{
    std::int64_t result;
    if (__builtin_mul_overflow(m_raw, factor, &result))
        return std::nullopt;
    return fromRaw(result);
}

ValorMonetario ValorMonetario::operator+(ValorMonetario other) const
{
    std::int64_t result;
    if (__builtin_add_overflow(m_raw, other.m_raw, &result))
        throw EstouroMonetario();
    return fromRaw(result);
}

ValorMonetario ValorMonetario::operator-(ValorMonetario other) const
{
    std::int64_t result;
    if (__builtin_sub_overflow(m_raw, other.m_raw, &result))
        throw EstouroMonetario();
    return fromRaw(result);
}

ValorMonetario ValorMonetario::operator-() const
{
    std::int64_t result;
    if (__builtin_sub_overflow(std::int64_t{0}, m_raw, &result))
        throw EstouroMonetario();
    return fromRaw(result);
}

ValorMonetario ValorMonetario::operator*(std::int64_t factor) const
{
    return fromRaw(checkedMul(m_raw, factor));
}

ValorMonetario ValorMonetario::abs() const
{
    return m_raw < 0 ? -*this : *this;
}

}  // namespace zev
