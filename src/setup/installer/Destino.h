// The installer's destination folder on this platform. A drive is a mounted file system, and a path
// under the user's home folder lies on the home drive, whose root is the home folder. The default
// destination is the home folder followed by "Zev7kq"; a full path is an absolute one.
#pragma once

#include <QString>

namespace zev {

inline constexpr char kNomePastaPrograma[] = "Zev7kq";

QString destinoPadrao();

// The root of the drive that holds path (an absolute path, which need not exist yet): the home folder
// for a path under it, else the mount point of the file system of its nearest existing folder.
QString raizDaUnidade(const QString& path);
bool mesmaUnidade(const QString& a, const QString& b);

enum class ChecagemDestino { Valido, Vazio, Incompleto };
ChecagemDestino checaDestino(const QString& path);
// The message of a refused path ("" for a valid one).
QString mensagemDestino(ChecagemDestino checagem);

// The folder a destination is chosen in: for a path ending in the program folder's name (case
// ignored), its parent with the separator; else the path itself.
QString pastaDaEscolha(const QString& path);
// The destination proposed for a chosen folder: the folder, one separator and "Zev7kq".
QString destinoNaPasta(const QString& folder);

// The question before creating a missing destination, and the message when that fails.
QString perguntaCriarPasta(const QString& path);
QString mensagemFalhaCriacao(const QString& path);

// Creates the folder path with every missing folder above it, from the top down; folders that exist
// are passed over. Folders are separated by "/" alone. False when a creation fails, and, before
// anything is made, for a path with a "." or ".." folder.
bool CriaPastaDestino(const QString& path);

}  // namespace zev
