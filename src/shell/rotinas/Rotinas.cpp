#include "shell/rotinas/Rotinas.h"

#include "platform/core/Numeros.h"

namespace zev {

namespace {

// floor(amount * 100 + 0,5) as a whole number: with the amount in ten-thousandths, floor((raw + 50) / 100),
// worked out as floor(raw / 100) plus one when the remainder is at least 50, so that nothing can
// overflow at the ends of the range.
std::int64_t wholeCents(ValorMonetario amount)
{
    constexpr std::int64_t kPerCent = ValorMonetario::kScale / 100;
    std::int64_t cents = amount.raw() / kPerCent;
    std::int64_t remainder = amount.raw() % kPerCent;
    if (remainder < 0) {
        --cents;
        remainder += kPerCent;
    }
    return remainder >= kPerCent / 2 ? cents + 1 : cents;  // |cents| <= |raw| / 100 + 1: always fits
}

}  // namespace

double Arredonda(ValorMonetario amount)
{
    return static_cast<double>(wholeCents(amount)) / 100.0;
}

ValorMonetario arredondaCentavos(ValorMonetario amount)
{
    // cents * 100 ten-thousandths stays inside the range: rounding moves a value by at most half a cent
    // towards the nearest whole cent, and both ends of the range lie more than a cent from overflow.
    return ValorMonetario::fromRaw(wholeCents(amount) * (ValorMonetario::kScale / 100));
}

namespace {

// The year from the last two characters, read the way Val() reads a number (valPrefix);
// below 50 it is 20yy, otherwise 19yy.
QString widenYear(const QString& text)
{
    const double y = valPrefix(text.right(2));
    const double year = y < 50 ? y + 2000 : y + 1900;
    return text.left(6) + generalNumber(year);
}

}  // namespace

QString AjustaData(const QString& text)
{
    if (text.isEmpty())
        return text;
    if (text.size() == 6)
        return widenYear(text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4, 2));
    if (text.size() == 8) {
        if (text.at(2) != u'/')
            return widenYear(text.left(2) + u'/' + text.mid(2, 2) + u'/' + text.mid(4, 4));
        return widenYear(text);
    }
    return text;
}

QPoint centredPosition(QSize screenTwips, QSize windowTwips)
{
    // Integer division truncates towards zero, so a window wider than the screen gets a negative left.
    return QPoint((screenTwips.width() - windowTwips.width()) / 2,
                  (screenTwips.height() - windowTwips.height()) / 2);
}

}  // namespace zev
