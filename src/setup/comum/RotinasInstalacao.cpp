/*
 * Maps the setup programs' registry-key handles, system folders, version lookups and process
 * starts onto this platform. Handles from AbreChave and CriaChave live in a shared, mutex-guarded
 * table that records each key's root name and path. The value, create and delete calls resolve a
 * handle to that pair and pass it to RegistroSistema. A predefined root resolves straight to its
 * name and is never in the table. PastaDAO builds on these calls to read the DAO folder, or to
 * write a default one back to the store.
 */
#include "setup/comum/RotinasInstalacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/Processos.h"
#include "platform/core/RaizesSistema.h"
#include "platform/core/RegistroSistema.h"
#include "platform/core/VersaoArquivo.h"
#include "platform/espera/EsperaJanela.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <algorithm>
#include <optional>

namespace zev {

namespace {

// An open key: the root's name and the path below it.
struct ChaveAberta {
    QString root;
    QString path;
};

// Keys opened by AbreChave and CriaChave, until FechaChave. Handles count up from 1 and never reach
// the predefined roots (0x80000000 and above) in the life of a setup program.
class TabelaChaves {
  public:
    // The handle is taken and advanced under the mutex, so two callers never get the same number;
    // the key stays in the table until fecha removes it.
    Chave abre(ChaveAberta key)
    {
        QMutexLocker lock(&m_mutex);
        const Chave handle = m_next++;
        m_keys.insert(handle, std::move(key));
        return handle;
    }
    // Returns a copy, so the caller keeps the root and path even if another thread closes the
    // handle meanwhile.
    std::optional<ChaveAberta> procura(Chave handle) const
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_keys.constFind(handle);
        if (it == m_keys.cend())
            return std::nullopt;
        return *it;
    }
    bool fecha(Chave handle)
    {
        QMutexLocker lock(&m_mutex);
        // False for a handle that was never given or is already closed, so closing twice fails the
        // second time.
        return m_keys.remove(handle) > 0;
    }

  private:
    mutable QMutex m_mutex;
    QHash<Chave, ChaveAberta> m_keys;
    Chave m_next = 1;
};

TabelaChaves& tabela()
{
    static TabelaChaves instance;
    return instance;
}

QString nomeDaRaiz(Chave key)
{
    switch (key) {
    case HKEY_CLASSES_ROOT:
        return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER:
        return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE:
        return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS:
        return QStringLiteral("HKEY_USERS");
    default:
        return {};
    }
}

// A predefined root gives its name with an empty path; any other handle must be open in the table.
// 0 is neither, since the table starts at 1, so it resolves to nothing.
std::optional<ChaveAberta> resolve(Chave key)
{
    const QString root = nomeDaRaiz(key);
    if (!root.isEmpty())
        return ChaveAberta{root, {}};
    return tabela().procura(key);
}

// The key separator is the backslash: ("SOFTWARE", "A\\B") gives "SOFTWARE\\A\\B", and an empty
// side gives the other unchanged.
QString juntaCaminho(const QString& base, const QString& path)
{
    if (base.isEmpty())
        return path;
    if (path.isEmpty())
        return base;
    return base + u'\\' + path;
}

const QString kValorPathDAO = QStringLiteral("Path");
const QString kChaveDAO = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\DAO350");

}  // namespace

bool AbreChave(Chave key, const QString& path, Chave& opened)
{
    const auto base = resolve(key);
    if (!base)
        return false;
    const QString full = juntaCaminho(base->path, path);
    // An empty full path is the root itself, which is opened without asking the store whether it
    // exists.
    if (!full.isEmpty() && !RegistroSistema().chaveExiste(base->root, full))
        return false;
    opened = tabela().abre(ChaveAberta{base->root, full});
    return true;
}

bool CriaChave(Chave key, const QString& path, const QString& subPath, Chave& created)
{
    if (path.isEmpty())
        return false;
    const auto base = resolve(key);
    if (!base)
        return false;
    // One leading backslash is dropped so the join never doubles it: path "A" with subPath "\\B"
    // gives "A\\B".
    const QString sub = subPath.startsWith(u'\\') ? subPath.mid(1) : subPath;
    const QString full = juntaCaminho(base->path, sub.isEmpty() ? path : path + u'\\' + sub);
    if (!RegistroSistema().criaChave(base->root, full))
        return false;
    created = tabela().abre(ChaveAberta{base->root, full});
    return true;
}

bool LeValorChave(Chave key, const QString& name, QString& text)
{
    const auto base = resolve(key);
    if (!base)
        return false;
    const auto value = RegistroSistema().leValor(base->root, base->path, name);
    if (!value)
        return false;
    // The value is cut at its first NUL, as CortaNoNulo does.
    text = CortaNoNulo(*value);
    return true;
}

bool GravaValorChave(Chave key, const QString& name, const QString& text)
{
    // 0 is the handle a caller holds when opening failed, as in PastaDAO; it is refused.
    if (key == 0)
        return false;
    const auto base = resolve(key);
    return base && RegistroSistema().gravaValor(base->root, base->path, name, text);
}

bool FechaChave(Chave key)
{
    if (key == 0)
        return false;
    // Closing a predefined root succeeds and changes nothing, since roots never enter the table.
    if (!nomeDaRaiz(key).isEmpty())
        return true;
    return tabela().fecha(key);
}

bool ApagaChave(Chave key, const QString& subKey)
{
    // An empty subKey is refused, so this call never deletes the opened key or root itself.
    if (subKey.isEmpty())
        return false;
    const auto base = resolve(key);
    return base && RegistroSistema().apagaChave(base->root, juntaCaminho(base->path, subKey));
}

QString PastaDoWindows()
{
    return caminhoNaRaizSistema(QStringLiteral("Windows"));
}

QString PastaDoSistema()
{
    return caminhoNaRaizSistema(QStringLiteral("Windows/System32"));
}

bool CriaPastasDoSistema()
{
    if (raizSistema().isEmpty())
        return false;
    return criaPastaComAcima(PastaDoWindows()) && criaPastaComAcima(PastaDoSistema());
}

QString ChaveVersaoAtual()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion");
}

QString CortaNoNulo(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

bool ArquivoExiste(const QString& path)
{
    QString file = path;
    // One trailing separator is removed; the path must then be a regular file that opens for
    // reading.
    if (file.endsWith(u'\\') || file.endsWith(u'/'))
        file.chop(1);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return false;
    QFile probe(file);
    return probe.open(QIODevice::ReadOnly);
}

bool LeInfoVersao(const QString& path, InfoVersao& info)
{
    auto parts = versaoNaNota(path);
    // The version is read from the note first; only when there is none, and the file exists and
    // reads, does it come from the name.
    if (!parts && ArquivoExiste(path))
        parts = versaoNoNome(path);
    if (!parts)
        return false;
    info = InfoVersao{(*parts)[0], (*parts)[1], (*parts)[2], (*parts)[3]};
    return true;
}

QString VersaoDoArquivo(const QString& path)
{
    InfoVersao info;
    if (!LeInfoVersao(path, info))
        return {};
    return QStringLiteral("%1.%2.%3.%4").arg(info.major).arg(info.minor).arg(info.build).arg(info.revision);
}

QString PastaDAO(const QString& caminhoWindows)
{
    QString value;
    Chave key = 0;
    if (AbreChave(HKEY_LOCAL_MACHINE, kChaveDAO, key)) {
        LeValorChave(key, kValorPathDAO, value);
        FechaChave(key);
    }
    // A stored value shorter than 16 characters, none included, is replaced by the default folder.
    // The store then records that folder plus DAO350.DLL, but the folder itself is returned.
    if (value.size() < 16) {
        value = caminhoWindows + QStringLiteral("/MSAPPS/DAO/");
        Chave created = 0;
        if (CriaChave(HKEY_LOCAL_MACHINE, kChaveDAO, QString(), created))
            GravaValorChave(created, kValorPathDAO, value + QStringLiteral("DAO350.DLL"));
        // Runs even when CriaChave failed; created is still 0 then, and FechaChave refuses it.
        FechaChave(created);
    }
    return value;
}

Resultado<void> conferePastaDAO(const QString& caminhoDAO)
{
    // The folder is what precedes the last "\" or "/": "C:/W/MSAPPS/DAO/DAO350.DLL" gives
    // "C:/W/MSAPPS/DAO"; a path without either is checked whole.
    const qsizetype last = std::max(caminhoDAO.lastIndexOf(u'\\'), caminhoDAO.lastIndexOf(u'/'));
    const QString folder = last < 0 ? caminhoDAO : caminhoDAO.left(last);
    const auto motivo = motivoCaminhoRecusado(folder);
    if (!motivo)
        return Resultado<void>::sucesso();
    return FalhaOperacao{
        TipoFalha::Recusa, 0,
        QStringLiteral("A pasta do DAO \"%1\" (valor \"Path\" da chave HKEY_LOCAL_MACHINE\\%2) não "
                       "pode ser usada: %3.")
            .arg(folder, kChaveDAO, *motivo)};
}

QString CitaArgumento(const QString& argument)
{
    // An argument that is empty or holds a blank or a quote is wrapped in quotes, each quote
    // inside becoming three: a"b gives "a"""b", and an empty one gives "".
    const bool plain = !argument.isEmpty() && !argument.contains(u'"') &&
                       std::none_of(argument.cbegin(), argument.cend(), [](QChar c) { return c.isSpace(); });
    if (plain)
        return argument;
    QString quoted = argument;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\"\""));
    return u'"' + quoted + u'"';
}

// Returns the started program's pid, or 0 when the command line is empty or the start fails;
// hidden has no effect here.
qint64 IniciaProcesso(const QString& commandLine, bool hidden)
{
    Q_UNUSED(hidden);
    QStringList parts = divideLinhaComando(commandLine);
    if (parts.isEmpty() || parts.first().isEmpty())
        return 0;
    const QString program = parts.takeFirst();
    QProcess process;
    process.setProgram(program);
    process.setArguments(parts);
    process.setProcessEnvironment(ambienteProgramaDaSuite());
    qint64 pid = 0;
    if (!process.startDetached(&pid))
        return 0;
    return pid;
}

bool ExecutaEAguarda(const QString& commandLine, int timeoutMs, bool waitForIdle, bool hidden)
{
    Q_UNUSED(hidden);
    QStringList parts = divideLinhaComando(commandLine);
    if (parts.isEmpty() || parts.first().isEmpty())
        return false;
    const QString program = parts.takeFirst();
    // A negative timeout is passed as 0. Only a shown window or the program's end counts as
    // success.
    const ResultadoEspera result = iniciaEEspera(program, parts, timeoutMs > 0 ? timeoutMs : 0, waitForIdle);
    return result == ResultadoEspera::JanelaMostrada || result == ResultadoEspera::Terminou;
}

}  // namespace zev
