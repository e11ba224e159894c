#include "platform/core/Regional.h"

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
    return fromLocale(QLocale::system());
}

}  // namespace zev
