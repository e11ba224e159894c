// The child of the start-and-wait tests. Modes:
//   janela <release>       shows a window, tells its parent, and ends once <release> exists;
//   sem-janela <out> args  writes its arguments into <out>, one a line, and ends without a window;
//   espera <release>       no window; ends once <release> exists.
// Every mode that ends writes "<release>.fim" (or nothing for sem-janela) just before it ends.
#include "platform/espera/EsperaJanela.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

namespace {

// Ends the event loop once the release file exists, then marks the end.
int esperaLiberacao(QApplication& app, const QString& release)
{
    QFileSystemWatcher watcher({QFileInfo(release).absolutePath()});
    const auto check = [&] {
        if (QFile::exists(release))
            app.quit();
    };
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &app, check);
    QTimer::singleShot(0, &app, check);
    const int rc = app.exec();
    QFile end(release + QStringLiteral(".fim"));
    end.open(QIODevice::WriteOnly);
    return rc;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 2)
        return 2;
    const QString& mode = args[0];
    if (mode == QLatin1String("sem-janela")) {
        QFile out(args[1]);
        if (!out.open(QIODevice::WriteOnly))
            return 3;
        for (const QString& arg : args.mid(2))
            out.write(arg.toUtf8() + '\n');
        return 0;
    }
    if (mode == QLatin1String("janela")) {
        QWidget window;
        window.setWindowTitle(QStringLiteral("filho"));
        window.show();
        zev::avisaPaiJanelaMostrada();
        return esperaLiberacao(app, args[1]);
    }
    if (mode == QLatin1String("espera"))
        return esperaLiberacao(app, args[1]);
    return 2;
}
