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

std::optional<ValorMonetario> ValorMonetario::tryFromDouble(double value)
{
    // Anything this large is out of range; the check also keeps the digit loop short.
    if (!std::isfinite(value) || std::fabs(value) >= 1e16)
        return std::nullopt;
    const DecimalDigits d = roundDecimal(value, 4);
    // The magnitude as an unsigned count of ten-thousandths; at most 2^63 for a negative value.
    std::uint64_t magnitude = 0;
    for (int i = 0; i < d.integerCount + d.fractionCount; ++i) {
        if (__builtin_mul_overflow(magnitude, std::uint64_t{10}, &magnitude) ||
            __builtin_add_overflow(magnitude, std::uint64_t(d.digits[i] - '0'), &magnitude))
            return std::nullopt;
    }
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    if (d.negative) {
        if (magnitude > kMaxPositive + 1)
            return std::nullopt;
        // 0 - magnitude in unsigned arithmetic, then reinterpreted: exact for 2^63 as well.
        return fromRaw(static_cast<std::int64_t>(std::uint64_t{0} - magnitude));
    }
    if (magnitude > kMaxPositive)
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(magnitude));
}

ValorMonetario ValorMonetario::fromDouble(double value)
{
    if (const auto money = tryFromDouble(value))
        return *money;
    throw EstouroMonetario();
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
