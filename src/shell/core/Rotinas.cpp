#include "shell/core/Rotinas.h"

#include "platform/core/Numeros.h"

namespace zev {

double Arredonda(ValorMonetario amount)
{
    // amount x 100 + 0,5 in fixed point, then the floor in whole reais of that hundredfold.
    const ValorMonetario half = ValorMonetario::fromRaw(ValorMonetario::kScale / 2);
    const std::int64_t p = (amount * 100 + half).raw();
    std::int64_t whole = p / ValorMonetario::kScale;
    if (p % ValorMonetario::kScale < 0)
        --whole;
    return static_cast<double>(whole) / 100.0;
}

namespace {

// Step 5: the year from the last two characters, read as the forms run time's Val() reads them;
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
    // Integer division truncates towards zero, as the old run time's \ operator does.
    return QPoint((screenTwips.width() - windowTwips.width()) / 2,
                  (screenTwips.height() - windowTwips.height()) / 2);
}

}  // namespace zev
