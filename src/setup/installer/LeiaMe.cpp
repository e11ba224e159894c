/*
 * Turns the read-me text into a list of items and cuts it into pages. leItensLeiaMe scans the text
 * once, one character index at a time, and carregaLeiaMe feeds it the bytes of App/LeiaMe.txt.
 * textoPagina then joins up to kItensPorPagina items, starting from any index.
 */
#include "setup/installer/LeiaMe.h"

#include <QDir>
#include <QFile>

namespace zev {

namespace {

bool fimDeLinha(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool branco(QChar c)
{
    return c == u' ' || c == u'\t';
}

}  // namespace

QStringList leItensLeiaMe(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    // The placeholder keeps real items at 1 and up, matching the viewer's scroll range.
    QStringList itens{QString()};
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && branco(text[i]))
            ++i;
        QString item;
        if (i < n && text[i] == u'"') {
            const qsizetype close = text.indexOf(u'"', i + 1);
            // With no closing quote, the item runs to the end of the text.
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            // Skips the quote and any text after it up to the delimiter. For example, "a,b" x,c
            // gives "a,b" and then "c".
            i = end + 1;
            while (i < n && text[i] != u',' && !fimDeLinha(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != u',' && !fimDeLinha(text[i]))
                ++i;
            item = text.mid(start, i - start);
            // Only unquoted items lose trailing blanks; quoted ones keep them.
            while (!item.isEmpty() && branco(item.back()))
                item.chop(1);
        }
        itens.append(item);
        // One delimiter ends the item: a comma, or a line end (CR LF counted once).
        if (i < n && text[i] == u',')
            ++i;
        else if (i < n && text[i] == u'\r')
            i += (i + 1 < n && text[i + 1] == u'\n') ? 2 : 1;
        else if (i < n)
            ++i;
    }
    return itens;
}

QStringList carregaLeiaMe(const QString& pastaInstalador)
{
    QFile file(QDir(pastaInstalador).filePath(QStringLiteral("App/LeiaMe.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {QString()};
    return leItensLeiaMe(file.readAll());
}

QString textoPagina(const QStringList& itens, int start)
{
    QString page;
    for (int i = 0; i < kItensPorPagina; ++i) {
        const qsizetype index = qsizetype(start) + i;
        // A negative start stops at once and gives an empty page. With a size of 21 and a start of
        // 10, items 10 to 20 are shown.
        if (index < 0 || index >= itens.size())
            break;
        // The newline comes before each item, so the page opens with an empty line.
        page += u'\n' + itens[index];
    }
    return page;
}

}  // namespace zev
