// The read-me viewer's items: App/LeiaMe.txt read as a comma-separated list, item after item, and
// shown in pages of up to 16 items.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zev {

// Items per page of the viewer.
inline constexpr int kItensPorPagina = 16;

// The items of a list-input text (UTF-8): commas and line ends end an item; leading blanks are
// skipped and trailing ones dropped; an item in double quotes is taken without them and keeps its
// commas (what follows the closing quote up to the next comma or line end is ignored). The end of the
// text ends the last item; a line end there adds no empty item. Index 0 holds an empty item, and
// the items start at 1.
QStringList leItensLeiaMe(const QByteArray& text);

// The items of App/LeiaMe.txt of the installer's folder; the empty item alone when it cannot be read.
QStringList carregaLeiaMe(const QString& pastaInstalador);

// The page that starts at item start: one empty line, then items start to start + 15, each on a line
// of its own ("\n" between), stopping at the last item.
QString textoPagina(const QStringList& itens, int start);

}  // namespace zev
