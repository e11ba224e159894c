#include "setup/comum/PlataformaInstalacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/Regional.h"
#include "platform/core/RegistroSistema.h"
#include "setup/comum/RotinasInstalacao.h"

#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

namespace zev {

namespace {

constexpr long kCarregou = 0;
constexpr long kNaoCarregou = 1;
constexpr LCID kLocaleSistema = 0x0800;  // LOCALE_SYSTEM_DEFAULT

// Loads and unloads the library that dlopen finds for name: a path when it holds a separator, else
// a name for the library search path.
long carrega(const QString& name)
{
    const QByteArray encoded = QFile::encodeName(name);
    void* handle = dlopen(encoded.constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        return kNaoCarregou;
    dlclose(handle);
    return kCarregou;
}

QString bibliotecaDoControle(const QString& controlFile)
{
    if (controlFile.compare(QLatin1String("Crystl32.OCX"), Qt::CaseInsensitive) == 0)
        return QStringLiteral(ZEV_SONAME_IMPRESSAO);
    return controlFile;
}

}  // namespace

long DllRegisterServer(const QString& controlFile, const QStringList& daInstalacao)
{
    const QString library = bibliotecaDoControle(controlFile);
    if (library.isEmpty() || library.contains(u'/') || PastaDoSistema().isEmpty())
        return kNaoCarregou;
    const QString installed = arquivoNaPasta(PastaDoSistema(), library);
    if (QFileInfo::exists(installed) || QFileInfo(installed).isSymLink()) {
        if (!daInstalacao.contains(QFileInfo(installed).fileName(), Qt::CaseInsensitive))
            return kNaoCarregou;  // not the installation's: never loaded
        return QFileInfo(installed).isFile() ? carrega(installed) : kNaoCarregou;
    }
    // Only the print support is ever searched for: it is the library the programs themselves load.
    if (library != controlFile)
        return carrega(library);
    return kNaoCarregou;
}

long DLLSelfRegister(const QString& fullPath)
{
    if (fullPath.isEmpty() || !QFileInfo(fullPath).isFile())
        return kNaoCarregou;
    return carrega(QFileInfo(fullPath).absoluteFilePath());
}

LCID GetSystemDefaultLCID()
{
    return kLocaleSistema;
}

int SetLocaleInfoA(LCID locale, std::uint32_t type, const QString& text)
{
    Q_UNUSED(locale);
    if (type != LOCALE_SSHORTDATE || text.isEmpty())
        return 0;
    RegistroSistema store;
    const QString root = QString::fromLatin1(kRaizRegional);
    const QString key = QString::fromLatin1(kChaveRegional);
    if (!store.criaChave(root, key))
        return 0;
    return store.gravaValor(root, key, QString::fromLatin1(kValorDataAbreviada), text) ? 1 : 0;
}

}  // namespace zev
