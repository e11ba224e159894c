#include "shell/rotinas/Rotinas.h"

#include "platform/core/Numeros.h"

namespace zev {

double Arredonda(ValorMonetario amount)
{
    // The whole cents, divided by 100 in double.
    return static_cast<double>(arredondaCentavos(amount).raw() / (ValorMonetario::kScale / 100)) / 100.0;
}

ValorMonetario arredondaCentavos(ValorMonetario amount)
{
    return amount.roundedToCents(CentsRounding::HalfUp);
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
