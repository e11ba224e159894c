// The shell's "open": a file or an address opened with the desktop's default program (a document in
// the word processor, a web address in the browser, a mail link in the mail program). The result is
// not looked at by the program; tests replace the opener so nothing is launched.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace zev {

// A local file path, or an address with a scheme ("http://...", "mailto:...").
QUrl enderecoParaAbrir(const QString& pathOrAddress);

// Opens it with the desktop's default program (xdg-open, else what Qt's desktop services find, such as
// the browser of $BROWSER); true when the desktop accepted the request. The program opened does not
// inherit the variables that lead the installed suite to its own Qt libraries (Processos.h).
bool abreNoSistema(const QString& pathOrAddress);

// Tests: a function that receives every request instead of the desktop. Empty restores the desktop.
using AbridorSistema = std::function<bool(const QUrl&)>;
void setAbridorSistema(AbridorSistema abridor);

}  // namespace zev
