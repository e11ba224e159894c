#include "platform/core/Numeros.h"

#include <QStringView>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace zev {

namespace {

// ---------------------------------------------------------------------------------------------
// The 15-significant-digit decimal form of a double.

struct SignificantDigits {
    char digits[16] = {};  // 15 ASCII digits, the first not 0 (for a nonzero value)
    int exponent = 0;      // the value is d.dddddddddddddd x 10^exponent
};

// |value| at 15 significant digits; value finite and not zero.
SignificantDigits significantDigits(double value)
{
    char buffer[40];
    // Scientific form with 14 decimals gives 15 significant digits, rounded by to_chars: 1234.5
    // becomes "1.23450000000000e+03", which yields the digits "123450000000000" and the exponent
    // 3.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    // buffer holds "d.dddddddddddddde+XX" (or e-XXX).
    SignificantDigits s;
    s.digits[0] = buffer[0];
    std::memcpy(s.digits + 1, buffer + 2, 14);
    int exponent = 0;
    // The mantissa takes 16 characters and 'e' sits at index 16, so the exponent's sign is at 17
    // and its digits start at 18.
    std::from_chars(buffer + 18, result.ptr, exponent);  // after 'e' and its sign
    s.exponent = buffer[17] == '-' ? -exponent : exponent;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Masks.

struct MaskSpec {
    QStringView prefix;
    QStringView suffix;
    bool grouping = false;
    int minIntegerDigits = 1;
    int requiredDecimals = 0;
    int totalDecimals = 0;
};

// "R$ #,##0.00" gives the prefix "R$ ", grouping, at least one integer digit, and two required and
// two total decimals; "0.0#" gives one required and two total.
MaskSpec parseMask(QStringView mask)
{
    MaskSpec spec;
    const auto isNumberChar = [](QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; };
    qsizetype i = 0;
    // The prefix is everything before the first '#', '0', ',' or '.'.
    while (i < mask.size() && !isNumberChar(mask[i]))
        ++i;
    spec.prefix = mask.left(i);
    int zeros = 0;
    // A comma anywhere among the integer characters turns grouping on; its place does not set the
    // group size.
    for (; i < mask.size() && (mask[i] == u'#' || mask[i] == u'0' || mask[i] == u','); ++i) {
        if (mask[i] == u',')
            spec.grouping = true;
        else if (mask[i] == u'0')
            ++zeros;
    }
    spec.minIntegerDigits = std::max(1, zeros);
    if (i < mask.size() && mask[i] == u'.') {
        ++i;
        int count = 0;
        for (; i < mask.size() && (mask[i] == u'#' || mask[i] == u'0'); ++i) {
            ++count;
            // Required decimals run up to the last '0', so ".#0" requires two.
            if (mask[i] == u'0')
                spec.requiredDecimals = count;
        }
        spec.totalDecimals = std::min(count, DecimalDigits::kMaxDecimals);
        spec.requiredDecimals = std::min(spec.requiredDecimals, spec.totalDecimals);
    }
    // Whatever follows the pattern is suffix, including any further '#' or '0' characters.
    spec.suffix = mask.mid(i);
    return spec;
}

// Lays out rounded digits under the mask: sign, integer digits padded and grouped, the decimals
// with trailing optional zeros trimmed, prefix and suffix copied.
QString layOut(const MaskSpec& spec, bool negative, const char* integerDigits, int integerCount,
               const char* fractionDigits, int fractionCount, const ConfiguracaoRegional& regional)
{
    int shownDecimals = fractionCount;
    // Zeros past the required decimals are dropped: the decimals "500" with one required show as
    // "5".
    while (shownDecimals > spec.requiredDecimals && fractionDigits[shownDecimals - 1] == '0')
        --shownDecimals;
    // A null grouping character in the settings turns grouping off even when the mask asks for it.
    const bool group = spec.grouping && !regional.grouping.isNull();
    const int padding = std::max(0, spec.minIntegerDigits - integerCount);
    const int allIntegerDigits = integerCount + padding;

    // One separator goes in for each full group after the first: 7 digits take 2 separators, 6
    // digits take 1.
    const int separators = group ? (allIntegerDigits - 1) / 3 : 0;
    const qsizetype length = spec.prefix.size() + (negative ? 1 : 0) + allIntegerDigits + separators +
                             (shownDecimals > 0 ? 1 + shownDecimals : 0) + spec.suffix.size();
    // One allocation, written in place.
    QString text(length, Qt::Uninitialized);
    QChar* out = text.data();
    out = std::copy(spec.prefix.begin(), spec.prefix.end(), out);
    if (negative)
        *out++ = u'-';
    for (int i = 0; i < allIntegerDigits; ++i) {
        // A separator goes before digit i whenever the number of digits left is a multiple of
        // three: 1234567 becomes 1.234.567 with '.' as the grouping character.
        if (group && i > 0 && (allIntegerDigits - i) % 3 == 0)
            *out++ = regional.grouping;
        *out++ = QLatin1Char(i < padding ? '0' : integerDigits[i - padding]);
    }
    if (shownDecimals > 0) {
        *out++ = regional.decimal;
        for (int i = 0; i < shownDecimals; ++i)
            *out++ = QLatin1Char(fractionDigits[i]);
    }
    std::copy(spec.suffix.begin(), spec.suffix.end(), out);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Reading.

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// A number read from text: the value is ±digits x 10^scale, digits without leading zeros (empty for 0).
struct ParsedNumber {
    bool negative = false;
    std::string digits;
    long long scale = 0;
};

constexpr long long kExponentLimit = 1'000'000;  // larger exponents saturate; far beyond any double

// Reads the exponent digits from position i on; returns false when there are none.
bool readExponentDigits(QStringView text, qsizetype& i, long long& exponent)
{
    const qsizetype start = i;
    exponent = 0;
    for (; i < text.size() && isAsciiDigit(text[i]); ++i)
        exponent = std::min(kExponentLimit, exponent * 10 + (text[i].unicode() - u'0'));
    return i > start;
}

std::optional<ParsedNumber> parseNumber(QStringView text, const ConfiguracaoRegional& regional)
{
    text = text.trimmed();
    ParsedNumber number;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    // A grouping character equal to the decimal one is ignored, so that character reads as the
    // decimal separator.
    const QChar grouping = regional.grouping == regional.decimal ? QChar() : regional.grouping;
    bool anyDigit = false;

    // Integer part, with grouping separators only between thousands.
    int separators = 0;
    int groupLength = 0;
    bool firstGroupStartsWithZero = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            if (!anyDigit)
                firstGroupStartsWithZero = c == u'0';
            anyDigit = true;
            ++groupLength;
            // Leading zeros are not stored, so "007" gives the digits "7" and zero gives no digits
            // at all.
            if (!(number.digits.empty() && c == u'0'))
                number.digits.push_back(char(c.unicode()));
        } else if (!grouping.isNull() && c == grouping) {
            // The first group has 1 to 3 digits and no leading zero, and every later group has
            // exactly 3. With '.' as grouping, "1.234.567" reads, while "12.34" and "0.123" do
            // not.
            const bool validGroup = separators == 0
                                        ? groupLength >= 1 && groupLength <= 3 && !firstGroupStartsWithZero
                                        : groupLength == 3;
            if (!validGroup)
                return std::nullopt;
            ++separators;
            groupLength = 0;
        } else {
            break;
        }
    }
    // The group after the last separator must also be full, so "1.23" fails.
    if (separators > 0 && groupLength != 3)
        return std::nullopt;

    // Decimal part.
    if (i < text.size() && text[i] == regional.decimal) {
        for (++i; i < text.size() && isAsciiDigit(text[i]); ++i) {
            anyDigit = true;
            // Each decimal digit lowers the scale by one, and trailing zeros are kept: "12,50"
            // gives the digits "1250" and the scale -2.
            --number.scale;
            if (!(number.digits.empty() && text[i] == u'0'))
                number.digits.push_back(char(text[i].unicode()));
        }
    }
    // A sign or a decimal separator alone is no number, while ",5" is.
    if (!anyDigit)
        return std::nullopt;

    // Exponent.
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        long long exponent = 0;
        if (!readExponentDigits(text, i, exponent))
            return std::nullopt;
        number.scale += negativeExponent ? -exponent : exponent;
    }
    // Anything left after the number, even a single letter, fails the whole text.
    if (i != text.size())
        return std::nullopt;
    return number;
}

// digits x 10^scale as the nearest double; nothing beyond the range of double, 0 below it.
std::optional<double> toDouble(const std::string& digits, long long scale, bool negative)
{
    const double zero = negative ? -0.0 : 0.0;
    if (digits.empty())
        return zero;
    // The position of the leading digit decides overflow and underflow before any conversion.
    const long long magnitude = static_cast<long long>(digits.size()) + scale;
    // digits.size() + scale is the position of the leading digit. Past 310 the value exceeds the
    // largest double, and below -330 it is under the smallest subnormal, so huge exponents never
    // reach from_chars.
    if (magnitude > 310)
        return std::nullopt;
    if (magnitude < -330)
        return zero;
    // "digits" e "scale"; on the stack for the usual short texts.
    char local[64];
    std::string heap;
    char* buffer = local;
    // Room for the digits, the 'e' and the longest long long in decimal.
    const std::size_t capacity = digits.size() + 24;
    if (capacity > sizeof local) {
        heap.resize(capacity);
        buffer = heap.data();
    }
    std::memcpy(buffer, digits.data(), digits.size());
    char* end = buffer + digits.size();
    *end++ = 'e';
    end = std::to_chars(end, buffer + capacity, scale).ptr;
    double value = 0;
    const auto result = std::from_chars(buffer, end, value);
    // Catches the borderline cases that the magnitude test lets through; the sign of magnitude
    // tells overflow from underflow.
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude > 0)
            return std::nullopt;
        return zero;
    }
    if (result.ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    // The sign is applied here because the digit text carries none.
    return negative ? -value : value;
}

}  // namespace

// -------------------------------------------------------------------------------------------------

DecimalDigits roundDecimal(double value, int decimals)
{
    // Clamped so that the digits fit in result.digits.
    decimals = std::clamp(decimals, 0, DecimalDigits::kMaxDecimals);
    DecimalDigits result;
    result.fractionCount = decimals;
    // Zero and non-finite values give "0" followed by zeros and are never negative.
    if (value == 0 || !std::isfinite(value)) {
        result.integerCount = 1;
        std::memset(result.digits, '0', 1 + decimals);
        return result;
    }

    SignificantDigits s = significantDigits(value);
    char digits[17];
    std::memcpy(digits, s.digits, 15);
    int count = 15;
    int exponent = s.exponent;
    // Digits kept: those whose place is 10^-decimals or above.
    const int keep = exponent + decimals + 1;
    // When keep is below zero, the value is under a tenth of the last place kept and rounds to
    // zero; when it is 15 or more, every significant digit fits and none is rounded.
    if (keep < 0) {
        count = 0;
    } else if (keep < 15) {
        // A half rounds up on the magnitude, which rounds negative values away from zero.
        const bool roundUp = digits[keep] >= '5';
        count = keep;
        if (roundUp) {
            int i = count - 1;
            for (; i >= 0 && digits[i] == '9'; --i)
                digits[i] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                // When all the nines carry out, 9.996 at 2 decimals becomes a '1' shifted in
                // front, with count 4 and exponent 1, giving 10.00. With keep 0, 0.006 at 2
                // decimals becomes a lone '1' at exponent -2, giving 0.01.
                std::memmove(digits + 1, digits, count);
                digits[0] = '1';
                ++count;
                ++exponent;
            }
        }
    }

    // Places beyond the kept digits read as zeros.
    const auto digitAt = [&](int index) { return index >= 0 && index < count ? digits[index] : '0'; };
    result.integerCount = exponent >= 0 ? exponent + 1 : 1;
    char* out = result.digits;
    if (exponent >= 0) {
        for (int i = 0; i < result.integerCount; ++i)
            *out++ = digitAt(i);
    } else {
        *out++ = '0';
    }
    for (int k = 1; k <= decimals; ++k)
        *out++ = digitAt(exponent + k);
    const bool nonzero = std::any_of(result.digits, out, [](char c) { return c != '0'; });
    // A value that rounds to all zeros loses its sign: -0.001 at 2 decimals gives 0.00.
    result.negative = std::signbit(value) && nonzero;
    return result;
}

std::optional<double> readNumber(const QString& text, const ConfiguracaoRegional& regional)
{
    const auto number = parseNumber(text, regional);
    if (!number)
        return std::nullopt;
    return toDouble(number->digits, number->scale, number->negative);
}

bool readsAsNumber(const QString& text, const ConfiguracaoRegional& regional)
{
    return readNumber(text, regional).has_value();
}

Leitura<ValorMonetario> readMoney(const QString& text, const ConfiguracaoRegional& regional)
{
    const auto number = parseNumber(text, regional);
    if (!number)
        return FalhaLeitura::NaoNumero;
    const std::string& digits = number->digits;
    if (digits.empty())
        return ValorMonetario();

    // Ten-thousandths: the digits shifted by scale + 4 places, the first dropped digit rounding.
    const long long count = static_cast<long long>(digits.size());
    // "12,345" has the digits "12345" and the scale -3, so kept is 6 and the count is 123450.
    // "0,00005" gives kept 0: no digit enters the count, and the dropped '5' rounds it up to 1.
    const long long kept = count + number->scale + 4;  // digits of the count of ten-thousandths
    if (kept > 19) {
        // At least 10^19 ten-thousandths: out of range, unless it does not even read as a number.
        if (!toDouble(digits, number->scale, number->negative))
            return FalhaLeitura::NaoNumero;
        return FalhaLeitura::ForaDaFaixa;
    }
    std::uint64_t magnitude = 0;
    for (long long i = 0; i < kept; ++i) {
        const unsigned digit = i < count ? unsigned(digits[size_t(i)] - '0') : 0u;
        // Nineteen digits can still pass 2^64, and the checked operations catch that.
        if (__builtin_mul_overflow(magnitude, std::uint64_t{10}, &magnitude) ||
            __builtin_add_overflow(magnitude, std::uint64_t{digit}, &magnitude))
            return FalhaLeitura::ForaDaFaixa;
    }
    if (kept >= 0 && kept < count && digits[size_t(kept)] >= '5') {
        if (__builtin_add_overflow(magnitude, std::uint64_t{1}, &magnitude))
            return FalhaLeitura::ForaDaFaixa;
    }
    constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
    if (number->negative) {
        // One more than the largest positive count is allowed, so that the most negative value
        // reads.
        if (magnitude > kMaxPositive + 1)
            return FalhaLeitura::ForaDaFaixa;
        // Unsigned negation followed by the conversion gives the two's-complement negative,
        // including -2^63.
        return ValorMonetario::fromRaw(static_cast<std::int64_t>(std::uint64_t{0} - magnitude));
    }
    if (magnitude > kMaxPositive)
        return FalhaLeitura::ForaDaFaixa;
    return ValorMonetario::fromRaw(static_cast<std::int64_t>(magnitude));
}

QString formatMask(double value, const QString& mask, const ConfiguracaoRegional& regional)
{
    // NaN and the infinities format as empty text.
    if (!std::isfinite(value))
        return QString();
    const MaskSpec spec = parseMask(mask);
    const DecimalDigits d = roundDecimal(value, spec.totalDecimals);
    return layOut(spec, d.negative, d.digits, d.integerCount, d.digits + d.integerCount, d.fractionCount,
                  regional);
}

QString formatMask(ValorMonetario value, const QString& mask, const ConfiguracaoRegional& regional)
{
    const MaskSpec spec = parseMask(mask);
    const std::int64_t raw = value.raw();
    // |raw| without overflow, also for the most negative value.
    std::uint64_t magnitude =
        raw < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(raw) : static_cast<std::uint64_t>(raw);
    const int decimals = spec.totalDecimals;
    // Fixed-point count at `decimals` places, rounded half away from zero when fewer than four.
    int storedDecimals = 4;
    if (decimals < 4) {
        std::uint64_t divisor = 1;
        for (int i = decimals; i < 4; ++i)
            divisor *= 10;
        const std::uint64_t remainder = magnitude % divisor;
        magnitude /= divisor;
        // For example, raw 12345 (1.2345) at 2 decimals has divisor 100 and remainder 45, giving
        // 1.23; raw 12350 has remainder 50 and rounds to 1.24.
        if (remainder * 2 >= divisor)
            ++magnitude;
        storedDecimals = decimals;
    }
    char digits[20 + DecimalDigits::kMaxDecimals];
    // Twenty characters hold any uint64 in decimal.
    char* end = std::to_chars(digits, digits + 20, magnitude).ptr;
    int length = int(end - digits);
    // At least one integer digit before the stored decimals.
    if (length < storedDecimals + 1) {
        const int shift = storedDecimals + 1 - length;
        std::memmove(digits + shift, digits, length);
        std::memset(digits, '0', shift);
        length += shift;
    }
    // Decimals beyond the four stored ones are zeros.
    for (int i = storedDecimals; i < decimals; ++i)
        digits[length++] = '0';
    const int integerCount = length - decimals;
    // A negative value that rounds to zero shows without its sign.
    return layOut(spec, raw < 0 && magnitude != 0, digits, integerCount, digits + integerCount, decimals,
                  regional);
}

QString generalNumber(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");
    const SignificantDigits s = significantDigits(value);
    int count = 15;
    // Trailing zeros are trimmed, but one digit is always kept.
    while (count > 1 && s.digits[count - 1] == '0')
        --count;
    const int exponent = s.exponent;

    std::string text;
    if (value < 0)
        text += '-';
    // Scientific form is used outside [1e-4, 1e15): 1e15 gives "1E+15" and 0.00001234 gives
    // "1.234E-05".
    if (exponent >= 15 || exponent < -4) {
        text += s.digits[0];
        if (count > 1) {
            text += '.';
            text.append(s.digits + 1, count - 1);
        }
        text += exponent < 0 ? "E-" : "E+";
        const int absExponent = exponent < 0 ? -exponent : exponent;
        if (absExponent < 10)
            text += '0';
        text += std::to_string(absExponent);
    } else if (exponent >= 0) {
        // Integer places past the significant digits are zeros: 1.5e3 gives "1500".
        for (int i = 0; i <= exponent; ++i)
            text += i < count ? s.digits[i] : '0';
        if (count > exponent + 1) {
            text += '.';
            text.append(s.digits + exponent + 1, count - exponent - 1);
        }
    } else {
        // No zero goes before the point: 0.0123 gives ".0123".
        text += '.';
        text.append(size_t(-exponent - 1), '0');
        text.append(s.digits, count);
    }
    return QString::fromLatin1(text);
}

// Reads the number at the start of the text and ignores what follows it. The decimal point is
// always '.', 'D' may stand for 'E', and blanks may fall anywhere, so "1 2 3abc" reads 123 and "-
// 5" reads -5.
double valPrefix(const QString& text)
{
    // Blanks, tabs and line feeds are skipped wherever they stand.
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n'))
            ++i;
    };
    std::string digits;  // without leading zeros
    long long scale = 0;
    int digitCount = 0;
    const auto readDigits = [&](bool fraction) {
        for (skipBlanks(); i < text.size() && isAsciiDigit(text[i]); ++i, skipBlanks()) {
            ++digitCount;
            if (fraction)
                --scale;
            if (!(digits.empty() && text[i] == u'0'))
                digits += char(text[i].unicode());
        }
    };

    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // i stops at the first character that is neither a digit nor a blank.
    readDigits(false);
    if (i < text.size() && text[i] == u'.') {
        ++i;
        readDigits(true);
    }
    // Text with no digits, such as "abc" or ".", gives 0.
    if (digitCount == 0)
        return 0;
    if (i < text.size() && (text[i] == u'E' || text[i] == u'e' || text[i] == u'D' || text[i] == u'd')) {
        // Taken only when digits follow: "1e" and "1e+" read as 1.
        ++i;
        skipBlanks();
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            negativeExponent = text[i] == u'-';
            ++i;
        }
        long long exponent = 0;
        for (skipBlanks(); i < text.size() && isAsciiDigit(text[i]); ++i, skipBlanks())
            exponent = std::min(kExponentLimit, exponent * 10 + (text[i].unicode() - u'0'));
        scale += negativeExponent ? -exponent : exponent;
    }
    const auto value = toDouble(digits, scale, negative);
    // A value beyond the range of double gives an infinity with the number's sign.
    if (!value)
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return *value == 0 ? 0.0 : *value;  // no negative zero
}

}  // namespace zev
