// File services the program relies on beyond Qt's: a replacement by one atomic rename, and the listing
// of files by a name prefix with case ignored, since the program's file names (IND00*.MDB, TEMPO0*.*)
// are matched whatever case a copy or a download gave them.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zev {

// Puts source in place of target with one rename: at every moment target is either the old file or
// the new one, whole. The source's data reaches the disk before the rename, the folder's entry after.
// Both must lie in the same folder. On failure the target is untouched, the source stays, and the
// reason is returned; nothing on success.
std::optional<QString> substituiArquivo(const QString& source, const QString& target);

// The names of the regular files of folder whose names begin with prefix (case ignored), sorted;
// nothing when the folder cannot be read.
std::optional<QStringList> arquivosComPrefixo(const QString& folder, const QString& prefix);

// The regular files of folder named name whatever their case, sorted; empty when there is none or the
// folder cannot be read.
QStringList arquivosDeNome(const QString& folder, const QString& name);

// The path of the file named name in folder, its name compared without regard to case: the file of
// exactly that name when it exists, otherwise another case of it, otherwise folder/name.
QString arquivoNaPasta(const QString& folder, const QString& name);

}  // namespace zev
