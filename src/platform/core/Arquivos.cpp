#include "platform/core/Arquivos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zev {

namespace {

const QString kPrefixoTemporario = QStringLiteral(".zev7kq-tmp-");
constexpr qsizetype kLetrasAleatorias = 6;
constexpr char kLetrasValidas[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kTentativasDeNome = 100;
constexpr mode_t kBitsPermissao = 0777;
constexpr mode_t kModoCopiaNova = 0644;
constexpr mode_t kModoPrograma = 0755;
constexpr mode_t kModoDados = 0644;
constexpr mode_t kGravaGrupoOutros = S_IWGRP | S_IWOTH;
constexpr std::size_t kBlocoCopia = std::size_t{1} << 16;

teste::GanchoAntesDeRenomear g_ganchoAntesDeRenomear = nullptr;

QString descricaoErro(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// A failure that no system call caused.
ResultadoArquivo falhou(TipoFalha tipo, const QString& motivo)
{
    return FalhaOperacao{tipo, 0, motivo};
}

// A failure the system error erro (an errno value) caused: its reason ends with the error's description.
// Built before the reason's text (ErroSistema{errno}.falha(...)), so that it keeps the errno of the
// failed call.
struct ErroSistema {
    int erro;

    ResultadoArquivo falha(TipoFalha tipo, const QString& motivo) const
    {
        return FalhaOperacao{tipo, erro, motivo + QStringLiteral(": ") + descricaoErro(erro)};
    }
};

QByteArray nativo(const QString& path)
{
    return QFile::encodeName(path);
}

QString pastaDe(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// An open file descriptor, closed with its owner.
class Descritor {
  public:
    explicit Descritor(int fd) : m_fd(fd) {}
    ~Descritor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;

    int fd() const { return m_fd; }
    bool valido() const { return m_fd >= 0; }

  private:
    int m_fd;
};

bool syncPath(const QString& path, int flags)
{
    const Descritor file(::open(nativo(path).constData(), flags | O_CLOEXEC));
    return file.valido() && ::fsync(file.fd()) == 0;
}

bool escreveTudo(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool ehNomeTemporario(const QString& name)
{
    if (name.size() != kPrefixoTemporario.size() + kLetrasAleatorias || !name.startsWith(kPrefixoTemporario))
        return false;
    for (qsizetype i = kPrefixoTemporario.size(); i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (!((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')))
            return false;
    }
    return true;
}

bool mesmoArquivo(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

mode_t modoDe(QFileDevice::Permissions permissions)
{
    struct Bit {
        QFileDevice::Permissions qt;
        mode_t mode;
    };
    const Bit bits[] = {
        {QFileDevice::ReadOwner | QFileDevice::ReadUser, S_IRUSR},
        {QFileDevice::WriteOwner | QFileDevice::WriteUser, S_IWUSR},
        {QFileDevice::ExeOwner | QFileDevice::ExeUser, S_IXUSR},
        {QFileDevice::ReadGroup, S_IRGRP},
        {QFileDevice::WriteGroup, S_IWGRP},
        {QFileDevice::ExeGroup, S_IXGRP},
        {QFileDevice::ReadOther, S_IROTH},
        {QFileDevice::WriteOther, S_IWOTH},
        {QFileDevice::ExeOther, S_IXOTH},
    };
    mode_t mode = 0;
    for (const Bit& bit : bits)
        if (permissions & bit.qt)
            mode |= bit.mode;
    return mode;
}

// Whether a file that begins with these bytes is a program or a library.
bool ehElf(const char* data, std::size_t size)
{
    return size >= 4 && std::memcmp(data,
                                    "\x7f"
                                    "ELF",
                                    4) == 0;
}

// The mode of a copy under a rule; elf tells what the copy is, targetMode is the replaced file's, when
// it is a file.
mode_t modoDaCopia(PermissoesCopia rule, bool elf, std::optional<mode_t> targetMode)
{
    if (rule == PermissoesCopia::DaInstalacao)
        return (elf ? kModoPrograma : kModoDados) & ~mascaraCriacao();
    mode_t mode = targetMode ? *targetMode & kBitsPermissao : kModoCopiaNova;
    if (rule == PermissoesCopia::DoAlvoExecutavel) {
        mode |= S_IXUSR;
        if (mode & S_IRGRP)
            mode |= S_IXGRP;
        if (mode & S_IROTH)
            mode |= S_IXOTH;
        mode &= ~kGravaGrupoOutros;
    }
    return mode;
}

// The last step of every replacement: source, whole on the disk, renamed over target, then the
// folder's entry flushed. False with errno set when the rename fails.
bool renomeia(const QString& source, const QString& target)
{
    if (g_ganchoAntesDeRenomear)
        g_ganchoAntesDeRenomear(source);
    if (std::rename(nativo(source).constData(), nativo(target).constData()) != 0)
        return false;
    // A failure here leaves a whole file either way.
    syncPath(pastaDe(target), O_RDONLY | O_DIRECTORY);
    return true;
}

// A new file in a folder under a temporary name, held under an flock while it is open; removed on
// destruction unless it was put in place.
class Temporario {
  public:
    Temporario(const QString& folder, mode_t mode)
    {
        for (int attempt = 0; attempt < kTentativasDeNome; ++attempt) {
            QString name = kPrefixoTemporario;
            for (qsizetype i = 0; i < kLetrasAleatorias; ++i)
                name += QLatin1Char(
                    kLetrasValidas[QRandomGenerator::system()->bounded(int(sizeof kLetrasValidas) - 1)]);
            m_path = folder + u'/' + name;
            m_fd = ::open(nativo(m_path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          mode);
            if (m_fd < 0 && errno == EEXIST)
                continue;
            if (m_fd < 0) {
                m_error = errno;
                return;
            }
            if (ficaComONome())
                return;
            ::close(m_fd);
            m_fd = -1;
        }
        m_error = EEXIST;
    }

    ~Temporario()
    {
        if (m_fd < 0)
            return;
        if (!m_noLugar)
            ::unlink(nativo(m_path).constData());
        ::close(m_fd);
    }

    Temporario(const Temporario&) = delete;
    Temporario& operator=(const Temporario&) = delete;

    bool aberto() const { return m_fd >= 0; }
    int erro() const { return m_error; }
    int fd() const { return m_fd; }

    // Gives the file its mode (when one is given), flushes it to the disk and renames it over target.
    ResultadoArquivo substitui(const QString& target, std::optional<mode_t> mode)
    {
        if (mode && ::fchmod(m_fd, *mode) != 0)
            return ErroSistema{errno}.falha(
                TipoFalha::Gravacao,
                QStringLiteral("não foi possível definir as permissões de %1").arg(target));
        if (::fsync(m_fd) != 0)
            return ErroSistema{errno}.falha(
                TipoFalha::Gravacao, QStringLiteral("não foi possível gravar %1 no disco").arg(target));
        if (!renomeia(m_path, target))
            return ErroSistema{errno}.falha(TipoFalha::Substituicao,
                                            QStringLiteral("não foi possível substituir %1").arg(target));
        m_noLugar = true;
        return ResultadoArquivo::sucesso();
    }

  private:
    // Locks the new file; false when a cleanup took it between its creation and the lock (the cleanup
    // removes it). A file system without flock leaves the file unlocked.
    bool ficaComONome() const
    {
        if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
            return false;
        struct stat opened {};
        struct stat named {};
        return ::fstat(m_fd, &opened) == 0 && ::lstat(nativo(m_path).constData(), &named) == 0 &&
               mesmoArquivo(opened, named);
    }

    QString m_path;
    int m_fd = -1;
    int m_error = 0;
    bool m_noLugar = false;
};

// Removes one leftover of the folder open as dirFd: a regular file that no live process holds.
bool removeSobra(int dirFd, const QByteArray& name)
{
    struct stat named {};
    if (::fstatat(dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
        return false;
    const Descritor file(
        ::openat(dirFd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file.valido() || ::fstat(file.fd(), &opened) != 0 || !S_ISREG(opened.st_mode))
        return false;
    // A writer that still lives holds its lock.
    if (::flock(file.fd(), LOCK_EX | LOCK_NB) != 0)
        return false;
    if (::fstatat(dirFd, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !mesmoArquivo(named, opened))
        return false;
    return ::unlinkat(dirFd, name.constData(), 0) == 0;
}

// False when target is a folder; otherwise gives the mode of the file it is, when it is one.
bool alvoSubstituivel(const QString& target, std::optional<mode_t>* targetMode)
{
    struct stat targetInfo {};
    if (::stat(nativo(target).constData(), &targetInfo) != 0)
        return true;
    if (S_ISDIR(targetInfo.st_mode))
        return false;
    if (S_ISREG(targetInfo.st_mode))
        *targetMode = targetInfo.st_mode;
    return true;
}

// The failures both copies share: a folder at the target's name, and a copy that cannot be made
// beside it.
ResultadoArquivo alvoEhPasta(const QString& alvo)
{
    return FalhaOperacao{TipoFalha::Substituicao, EISDIR,
                         QStringLiteral("não foi possível substituir %1: é uma pasta").arg(alvo)};
}

ResultadoArquivo copiaNaoCriada(const QString& origem, const QString& alvo, int erro)
{
    return ErroSistema{erro}.falha(
        TipoFalha::Gravacao,
        QStringLiteral("não foi possível criar a cópia de %1 em %2").arg(origem, pastaDe(alvo)));
}

}  // namespace

ResultadoArquivo copiaAtomica(const QString& origem, const QString& alvo, PermissoesCopia permissoes)
{
    // Non-blocking, so that a pipe at the source's name is refused rather than waited for.
    const Descritor source(::open(nativo(origem).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!source.valido()) {
        const ErroSistema abertura{errno};
        if (abertura.erro == ENOENT || abertura.erro == ENOTDIR)
            return FalhaOperacao{TipoFalha::Ausente, abertura.erro,
                                 QStringLiteral("o arquivo %1 não existe").arg(origem)};
        return abertura.falha(TipoFalha::Leitura, QStringLiteral("não foi possível ler %1").arg(origem));
    }
    struct stat sourceInfo {};
    if (::fstat(source.fd(), &sourceInfo) != 0)
        return ErroSistema{errno}.falha(TipoFalha::Leitura,
                                        QStringLiteral("não foi possível ler %1").arg(origem));
    if (!S_ISREG(sourceInfo.st_mode))
        return falhou(TipoFalha::Ausente, QStringLiteral("%1 não é um arquivo").arg(origem));

    std::optional<mode_t> targetMode;
    if (!alvoSubstituivel(alvo, &targetMode))
        return alvoEhPasta(alvo);

    Temporario copia(pastaDe(alvo), S_IRUSR | S_IWUSR);
    if (!copia.aberto())
        return copiaNaoCriada(origem, alvo, copia.erro());
    std::vector<char> block(kBlocoCopia);
    // The first bytes copied, enough to tell a program.
    char inicio[4] = {};
    std::size_t noInicio = 0;
    for (;;) {
        const ssize_t lidos = ::read(source.fd(), block.data(), block.size());
        if (lidos < 0 && errno == EINTR)
            continue;
        if (lidos < 0)
            return ErroSistema{errno}.falha(TipoFalha::Leitura,
                                            QStringLiteral("não foi possível ler %1").arg(origem));
        if (lidos == 0)
            break;
        const std::size_t falta = std::min(sizeof inicio - noInicio, static_cast<std::size_t>(lidos));
        std::memcpy(inicio + noInicio, block.data(), falta);
        noInicio += falta;
        if (!escreveTudo(copia.fd(), block.data(), static_cast<std::size_t>(lidos)))
            return ErroSistema{errno}.falha(
                TipoFalha::Gravacao, QStringLiteral("não foi possível copiar %1 para %2").arg(origem, alvo));
    }
    return copia.substitui(alvo, modoDaCopia(permissoes, ehElf(inicio, noInicio), targetMode));
}

ResultadoArquivo copiaAtomica(QFileDevice& origem, qint64 tamanho, const QString& alvo,
                              PermissoesCopia permissoes)
{
    std::optional<mode_t> targetMode;
    if (!alvoSubstituivel(alvo, &targetMode))
        return alvoEhPasta(alvo);

    Temporario copia(pastaDe(alvo), S_IRUSR | S_IWUSR);
    if (!copia.aberto())
        return copiaNaoCriada(origem.fileName(), alvo, copia.erro());
    bool elf = false;
    for (qint64 restante = tamanho; restante > 0;) {
        const QByteArray block = origem.read(std::min<qint64>(restante, qint64{kBlocoCopia}));
        if (block.isEmpty())
            return falhou(
                TipoFalha::Leitura,
                QStringLiteral("não foi possível ler %1: %2").arg(origem.fileName(), origem.errorString()));
        if (restante == tamanho)
            elf = ehElf(block.constData(), static_cast<std::size_t>(block.size()));
        if (!escreveTudo(copia.fd(), block.constData(), static_cast<std::size_t>(block.size())))
            return ErroSistema{errno}.falha(
                TipoFalha::Gravacao,
                QStringLiteral("não foi possível copiar %1 para %2").arg(origem.fileName(), alvo));
        restante -= block.size();
    }
    return copia.substitui(alvo, modoDaCopia(permissoes, elf, targetMode));
}

ResultadoArquivo gravaAtomica(const QString& caminho, const QByteArray& conteudo,
                              std::optional<QFileDevice::Permissions> permissoes)
{
    // What stands at the name is replaced; a link is never followed, so a link planted there cannot lead
    // the write to the file it names.
    const QString& target = caminho;
    std::optional<mode_t> mode;
    if (permissoes)
        mode = modoDe(*permissoes);
    struct stat current {};
    const bool exists = ::lstat(nativo(target).constData(), &current) == 0;
    if (exists && S_ISDIR(current.st_mode))
        return FalhaOperacao{TipoFalha::Substituicao, EISDIR,
                             QStringLiteral("não foi possível gravar %1: é uma pasta").arg(target)};
    const bool file = exists && S_ISREG(current.st_mode);
    if (file && ::access(nativo(target).constData(), W_OK) != 0)
        return ErroSistema{errno}.falha(TipoFalha::Substituicao,
                                        QStringLiteral("não foi possível gravar %1").arg(target));
    if (!mode)
        mode = file ? current.st_mode & kBitsPermissao & ~kGravaGrupoOutros : kModoDados & ~mascaraCriacao();

    Temporario novo(pastaDe(target), S_IRUSR | S_IWUSR);
    if (!novo.aberto())
        return ErroSistema{novo.erro()}.falha(TipoFalha::Gravacao,
                                              QStringLiteral("não foi possível gravar %1").arg(target));
    if (!escreveTudo(novo.fd(), conteudo.constData(), static_cast<std::size_t>(conteudo.size())))
        return ErroSistema{errno}.falha(TipoFalha::Gravacao,
                                        QStringLiteral("não foi possível gravar %1").arg(target));
    return novo.substitui(target, mode);
}

ResultadoArquivo renomeiaSobre(const QString& origem, const QString& alvo)
{
    if (!QFileInfo(origem).isFile())
        return falhou(TipoFalha::Ausente, QStringLiteral("o arquivo %1 não existe").arg(origem));
    if (!syncPath(origem, O_RDONLY))
        return ErroSistema{errno}.falha(TipoFalha::Gravacao,
                                        QStringLiteral("não foi possível gravar %1 no disco").arg(origem));
    if (!renomeia(origem, alvo))
        return ErroSistema{errno}.falha(
            TipoFalha::Substituicao,
            QStringLiteral("não foi possível renomear %1 para %2").arg(origem, alvo));
    return ResultadoArquivo::sucesso();
}

int removeSobrasTemporarias(const QString& pasta)
{
    const Descritor dir(::open(nativo(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valido())
        return 0;
    // The names first: the folder is not changed while it is read.
    QList<QByteArray> leftovers;
    const int listing = ::dup(dir.fd());
    DIR* stream = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!stream) {
        if (listing >= 0)
            ::close(listing);
        return 0;
    }
    while (const dirent* entry = ::readdir(stream))
        if (ehNomeTemporario(QFile::decodeName(entry->d_name)))
            leftovers.append(QByteArray(entry->d_name));
    ::closedir(stream);

    int removed = 0;
    for (const QByteArray& name : leftovers)
        if (removeSobra(dir.fd(), name))
            ++removed;
    return removed;
}

bool abreTemporario(QTemporaryFile& arquivo, const QString& pasta)
{
    arquivo.setFileTemplate(pasta + u'/' + kPrefixoTemporario + QStringLiteral("XXXXXX"));
    if (!arquivo.open())
        return false;
    // The name must be one a cleanup knows; the lock keeps a cleanup away while the file is open. A
    // cleanup that took the new file before the lock removes it: then the file is given up.
    struct stat opened {};
    struct stat named {};
    if (ehNomeTemporario(QFileInfo(arquivo.fileName()).fileName()) &&
        ::flock(arquivo.handle(), LOCK_EX | LOCK_NB) == 0 && ::fstat(arquivo.handle(), &opened) == 0 &&
        ::lstat(nativo(arquivo.fileName()).constData(), &named) == 0 && mesmoArquivo(opened, named))
        return true;
    arquivo.close();
    arquivo.remove();
    return false;
}

std::optional<QStringList> arquivosComPrefixo(const QString& folder, const QString& prefix)
{
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return std::nullopt;
    QStringList result;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries)
        if (entry.fileName().startsWith(prefix, Qt::CaseInsensitive))
            result.append(entry.fileName());
    return result;
}

QStringList arquivosDeNome(const QString& folder, const QString& name)
{
    QStringList result;
    for (const QString& file : arquivosComPrefixo(folder, name).value_or(QStringList()))
        if (file.size() == name.size())
            result.append(file);
    return result;
}

QString arquivoNaPasta(const QString& folder, const QString& name)
{
    const QStringList found = arquivosDeNome(folder, name);
    const QString chosen = found.isEmpty() || found.contains(name) ? name : found.first();
    return folder + u'/' + chosen;
}

QString caminhoEm(const QString& folder, const QString& fileName)
{
    return folder + u'/' + fileName;
}

mode_t mascaraCriacao()
{
    // The kernel shows it in the process's status; umask() itself can only read it by changing it.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("Umask:"))
                continue;
            bool ok = false;
            const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
            if (ok)
                return mode_t(mask) & kBitsPermissao;
        }
    }
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask & kBitsPermissao;
}

bool criaPastaComAcima(const QString& path)
{
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    for (qsizetype i = 1; i <= absolute.size(); ++i) {
        if (i < absolute.size() && absolute[i] != u'/')
            continue;
        // The umask takes more away, never less.
        if (::mkdir(nativo(absolute.left(i)).constData(), kModoPrograma) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

namespace {

// Why another user could change the folder at path (followed when a link), if one could; strict: even
// a folder with the sticky bit counts when writable by group or others.
std::optional<QString> motivoAlteravel(const QString& path, bool strict)
{
    struct stat info {};
    if (::stat(nativo(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return kPastaDeOutroUsuario;
    if ((info.st_mode & kGravaGrupoOutros) && (strict || !(info.st_mode & S_ISVTX)))
        return kPastaGravavelPorOutros;
    return std::nullopt;
}

// The existing folders of the chain of an absolute, clean path, from the root down.
QStringList cadeiaExistente(const QString& absolute)
{
    QStringList chain{QStringLiteral("/")};
    for (qsizetype i = 2; i <= absolute.size(); ++i) {
        if (i < absolute.size() && absolute[i] != u'/')
            continue;
        const QString prefix = absolute.left(i);
        if (!QFileInfo(prefix).isDir())
            break;
        chain.append(prefix);
    }
    return chain;
}

}  // namespace

std::optional<PastaAlteravel> pastaAlteravelPorOutros(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString absolute = QDir::cleanPath(QDir(path).absolutePath());
    const QStringList chain = cadeiaExistente(absolute);
    // Where the links of the chain lead: a folder reached through a link is checked where it lies.
    const QString real = QFileInfo(chain.last()).canonicalFilePath();
    const bool whole = chain.last() == absolute;
    const QStringList realChain = real.isEmpty() ? QStringList() : cadeiaExistente(real);
    for (const QStringList* list : {&chain, &realChain}) {
        for (const QString& folder : *list) {
            const bool leaf = whole && folder == list->last();
            if (const auto motivo = motivoAlteravel(folder, leaf))
                return PastaAlteravel{folder, *motivo};
        }
    }
    return std::nullopt;
}

void teste::defineGanchoAntesDeRenomear(GanchoAntesDeRenomear gancho)
{
    g_ganchoAntesDeRenomear = gancho;
}

}  // namespace zev
