// The text of an HTML page's element found by its id, as a browser shows it: the text of the element
// and of everything inside it, script and style left out, runs of white space shown as one blank and
// none at either end (a line break for <br>; <pre> keeps its white space).
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

namespace zev {

// Nothing when the page holds no element of that id (or is no page at all). The page is read as
// UTF-8; the parser recovers from broken markup as a browser does and never reaches the network.
std::optional<QString> textoElementoPorId(const QByteArray& pagina, const QString& id);

// The texts of several elements, the page parsed once: id -> text of each element found. Nothing when
// the input is no page at all.
std::optional<QMap<QString, QString>> textosElementosPorId(const QByteArray& pagina, const QStringList& ids);

}  // namespace zev
