/*
 * Removes an installation in two steps, folder files first and then shortcuts. The window passes
 * in a callback that runs pending events so the screen stays live while files are deleted.
 * Failures of single deletions are not checked, and the steps always run in full.
 */
#include "setup/uninstaller/RemoveInstalacao.h"

#include "setup/comum/AtalhosShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zev {

namespace {

const QString kGrupo = QStringLiteral("ZEV 7KQ");

}  // namespace

bool ehDesinstalador(const QString& name)
{
    // The whole entry name, extension included, is compared after lower-casing.
    return name.toLower() == u"desinstalador";
}

void ApagaArquivosDaPasta(const QString& folder, const EventosPendentes& eventos)
{
    // A relative path would be resolved against the working folder, so it is refused as well.
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return;  // an empty path would name the working folder
    const QDir dir(folder);
    const QStringList names =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // The callback runs before the uninstaller's own entry is skipped too, so it runs once per
        // listed entry.
        if (eventos)
            eventos();
        if (ehDesinstalador(name))
            continue;
        const QString path = dir.filePath(name);
        const QFileInfo info(path);
        // The link test comes first because QFileInfo follows links: a link to a folder reports
        // isDir and would otherwise be kept. The result of remove is not checked.
        if (info.isSymLink() || !info.isDir())
            QFile::remove(path);
    }
}

void RemoveAtalhos()
{
    fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\ZEV 7KQ"));
    fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\Desinstalar o ZEV 7KQ"));
    fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\Leia Me"));
    fRemoveShellLink(QStringLiteral("..\\.."), QStringLiteral("Desktop\\ZEV 7KQ"));
    fRemoveShellLink(QStringLiteral("..\\.."), QStringLiteral("ZEV 7KQ"));
    // The menu group is this platform's Start-menu group folder; it stays while it holds a shortcut.
    removeGrupoShell(kGrupo);
    fRemoveShellLink(QStringLiteral("..\\.."), QStringLiteral("Menu iniciar\\ZEV 7KQ"));
    fRemoveShellLink(QStringLiteral("..\\.."), QStringLiteral("Start Menu\\ZEV 7KQ"));
}

void RemoveInstalacao(const QString& folder, const EventosPendentes& eventos)
{
    // Files go before shortcuts. An unusable folder makes the first step do nothing, and the
    // shortcuts are removed anyway.
    ApagaArquivosDaPasta(folder, eventos);
    RemoveAtalhos();
}

}  // namespace zev
