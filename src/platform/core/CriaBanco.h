// A new database file made from a schema script (the statements of src/assets/*.sql): the build makes
// the empty working databases with it, and tests make their fixtures. Nothing else creates a database.
#pragma once

#include <QString>

namespace zev {

// Creates the file and runs the script in one transaction. Throws DatabaseError: 3204 when the file
// exists already, 3000 (with SQLite's text) when the script fails; no file is left behind then.
void criaBancoDeEsquema(const QString& path, const QString& script);
// The same with the script read from a UTF-8 file.
void criaBancoDeArquivoEsquema(const QString& path, const QString& scriptPath);

}  // namespace zev
