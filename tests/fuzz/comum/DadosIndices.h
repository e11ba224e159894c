// The data folder of the rent and deposit targets: a few index tables written once per process from
// the schema and published series the index tests use; the targets hand its path to the computations.
#pragma once

#include <QString>
#include <QStringList>

namespace zev::fuzz {

// Makes the folder on the first call (aborting when it cannot) and returns its path.
QString preparaDadosIndices();

// The bare file names the rent target picks from: monthly percent tables, a table of levels, a
// daily table, one without rows and one that does not exist.
const QStringList& arquivosIndices();

}  // namespace zev::fuzz
