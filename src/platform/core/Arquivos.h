// File services the program relies on beyond Qt's: the atomic replacement of a file (by a rename, a
// copy or a write), the removal of what a replacement cut short left behind, and the listing of files by
// a name prefix with case ignored, since the program's file names (IND00*.MDB, TEMPO0*.*) are matched
// whatever case a copy or a download gave them.
//
// Atomic replacement: the new content is written beside the target under a temporary name, flushed to
// the disk, and renamed over the target; the folder's entry is flushed after. At every moment the target
// is either the old file or the new one, whole. A process that ends before the rename leaves its
// temporary file behind, and only that: removeSobrasTemporarias() removes such leftovers, called by a
// program at its start on the folders where it replaces files.
//
// Temporary names have exactly one shape: ".zev7kq-tmp-" followed by six ASCII letters or digits, and
// nothing after (".zev7kq-tmp-a8Xq2Z"). The leading dot hides them; the program's name and the fixed
// length keep them apart from any file a user would make. While its writer lives, a temporary file is
// held under an flock, so a cleanup never removes the file of a replacement still under way; the kernel
// releases the lock however the writer ends.
#pragma once

#include "platform/core/Resultado.h"

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <optional>
#include <sys/types.h>

namespace zev {

// The outcome of a file operation: done, or its failure (see Resultado.h) with the errno of the call
// that failed (EISDIR for a folder at the target's name) and its reason in Portuguese, ready for a
// message. A failed operation leaves the target as it was and no temporary file behind. The kinds a
// file operation gives:
//   Ausente       the source does not exist or is not a regular file
//   Leitura       the source could not be opened or read (one that ends early: errno 0)
//   Gravacao      the new content could not be written beside the target or flushed to the disk
//   Substituicao  the target cannot be replaced (a folder, a file refused for writing) or the rename
//                 failed
using ResultadoArquivo = Resultado<void>;

// The permissions of a copy that replaces a target (read, write and execute bits only; set-id and
// sticky bits are never carried over). The source's own mode never counts: a medium may show every
// file as rwxrwxrwx.
enum class PermissoesCopia {
    DoAlvo,            // the target's when it is a file, otherwise rw-r--r--
    DoAlvoExecutavel,  // as DoAlvo, plus execute for the owner and for group and others where they
                       // read, and never writable by group or others: a program
    DaInstalacao,      // what the copy is: a program or a library (an ELF file) rwxr-xr-x, any other
                       // file rw-r--r--, less the process's umask
};

// Replaces target by a copy of source, with the permissions the rule gives. The copy is made beside
// the target (a symbolic link at target is replaced, not followed). Source and target may lie in
// different folders; the source stays.
ResultadoArquivo copiaAtomica(const QString& origem, const QString& alvo, PermissoesCopia permissoes);

// Replaces target by a copy of the first tamanho bytes of the open source, read from where it stands,
// with the permissions the rule gives. For a source checked once open, so that what is copied is what
// was checked; fails when the source ends before tamanho bytes.
ResultadoArquivo copiaAtomica(QFileDevice& origem, qint64 tamanho, const QString& alvo,
                              PermissoesCopia permissoes);

// Replaces what stands at path (a file, a symbolic link, nothing) by a file holding content; a link
// is replaced, never followed. Without permissions, an existing file keeps its own less write for
// group and others, and a new one gets rw-r--r-- less the process's umask. An existing file this user
// may not write is refused. The folder must exist.
ResultadoArquivo gravaAtomica(const QString& caminho, const QByteArray& conteudo,
                              std::optional<QFileDevice::Permissions> permissoes = std::nullopt);

// Puts source in place of target with one rename: the source's data reaches the disk before the
// rename, the folder's entry after. Both must lie in the same file system. On failure the target is
// untouched and the source stays.
ResultadoArquivo renomeiaSobre(const QString& origem, const QString& alvo);

// Removes from folder the temporary files that replacements cut short left there: regular files whose
// names have the shape above and that no live process holds. Links and folders are never touched or
// followed; a file that cannot be removed stays for the next run. Gives the number removed.
int removeSobrasTemporarias(const QString& pasta);

// Opens arquivo as a new file of folder under a temporary name of the shape above, held under the
// flock that keeps removeSobrasTemporarias() away from it while it is open: for content that arrives
// in pieces (a download) and takes its name with renomeiaSobre(). False when no such file can be made
// (the file's errorString() says why).
bool abreTemporario(QTemporaryFile& arquivo, const QString& pasta);

// The names of the regular files of folder whose names begin with prefix (case ignored), sorted;
// nothing when the folder cannot be read.
std::optional<QStringList> arquivosComPrefixo(const QString& folder, const QString& prefix);

// The regular files of folder named name whatever their case, sorted; empty when there is none or the
// folder cannot be read.
QStringList arquivosDeNome(const QString& folder, const QString& name);

// The path of the file named name in folder, its name compared without regard to case: the file of
// exactly that name when it exists, otherwise another case of it, otherwise folder/name.
QString arquivoNaPasta(const QString& folder, const QString& name);

// folder + "/" + file name: the one way paths of the program are built.
QString caminhoEm(const QString& folder, const QString& fileName);

// The process's umask (read without changing it).
mode_t mascaraCriacao();

// Makes the folder and every missing folder above it, each rwxr-xr-x less the umask, so that a folder
// made here is never writable by group or others whatever the umask; existing folders stay as they
// are. True when path is a folder afterwards.
bool criaPastaComAcima(const QString& path);

// Why another user could change a folder.
inline const QString kPastaDeOutroUsuario = QStringLiteral("a pasta pertence a outro usuário");
inline const QString kPastaGravavelPorOutros = QStringLiteral("outros usuários podem gravar na pasta");

// A folder that another user could change, and why (one of the two reasons above).
struct PastaAlteravel {
    QString pasta;
    QString motivo;

    bool operator==(const PastaAlteravel&) const = default;
};

// The first folder, from the root down, of the chain of path that another user could change: path
// itself when it exists and every existing folder above it, as written and as its links resolve. Such
// a folder is owned by someone other than this user or root, or writable by group or others: path
// itself at all, a folder above it unless it has the sticky bit (there others cannot remove or rename
// what is not theirs). Nothing when the whole chain is this user's or root's alone.
std::optional<PastaAlteravel> pastaAlteravelPorOutros(const QString& path);

namespace teste {

// Called with the temporary file's path when it is whole and on the disk, right before the rename of
// copiaAtomica, gravaAtomica and renomeiaSobre; tests stop or kill the process there. None by default.
using GanchoAntesDeRenomear = void (*)(const QString& temporario);
void defineGanchoAntesDeRenomear(GanchoAntesDeRenomear gancho);

}  // namespace teste

}  // namespace zev
