#include "platform/core/Regional.h"

#include "platform/core/RegistroSistema.h"

namespace zev {

namespace {

QChar firstCharOf(const QString& text)
{
    return text.isEmpty() ? QChar() : text.front();
}

// The time format without its time-zone field (a run of 't' outside quotes) and the blanks that
// joined that field to the rest.
QString withoutTimeZone(const QString& format)
{
    QString result;
    result.reserve(format.size());
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            quoted = !quoted;
            result.append(c);
            continue;
        }
        if (!quoted && c == u't') {
            while (!result.isEmpty() && result.back().isSpace())
                result.chop(1);
            while (i + 1 < format.size() && format.at(i + 1) == u't')
                ++i;
            // Blanks after a leading field go with it.
            if (result.isEmpty()) {
                while (i + 1 < format.size() && format.at(i + 1).isSpace())
                    ++i;
            }
            continue;
        }
        result.append(c);
    }
    return result.trimmed();
}

// A short date picture made only of day, month and year fields and separators.
bool dataAbreviadaUtilizavel(const QString& picture)
{
    bool hasField = false;
    for (const QChar c : picture) {
        if (c == u'd' || c == u'M' || c == u'y')
            hasField = true;
        else if (c != u'/' && c != u'-' && c != u'.' && c != u' ')
            return false;
    }
    return hasField;
}

}  // namespace

ConfiguracaoRegional ConfiguracaoRegional::fromLocale(const QLocale& locale)
{
    ConfiguracaoRegional settings;
    settings.decimal = firstCharOf(locale.decimalPoint());
    if (settings.decimal.isNull())
        settings.decimal = u'.';
    settings.grouping = firstCharOf(locale.groupSeparator());
    if (settings.grouping == settings.decimal)
        settings.grouping = QChar();
    settings.shortDate = locale.dateFormat(QLocale::ShortFormat);
    settings.longTime = withoutTimeZone(locale.timeFormat(QLocale::LongFormat));
    return settings;
}

ConfiguracaoRegional ConfiguracaoRegional::fromSystem()
{
    ConfiguracaoRegional settings = fromLocale(QLocale::system());
    const auto picture =
        RegistroSistema().leValor(QString::fromLatin1(kRaizRegional), QString::fromLatin1(kChaveRegional),
                                  QString::fromLatin1(kValorDataAbreviada));
    if (picture && dataAbreviadaUtilizavel(*picture))
        settings.shortDate = *picture;
    return settings;
}

}  // namespace zev
