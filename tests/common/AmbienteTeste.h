// Support for tests of code that reaches outside its own folder: a temporary home, XDG folders and
// system root for the length of a test, and small file helpers.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <utility>

namespace zev::teste {

// Points HOME at `home` (made), XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME at its .local/share,
// .config and .cache,
// ZEV_SYSTEM_ROOT at `raizSistema`, and any further variables at their values; on destruction every
// variable is as it was (set to its old value, or unset).
class AmbienteTemporario {
  public:
    AmbienteTemporario(const QString& home, const QString& raizSistema,
                       std::initializer_list<std::pair<const char*, QString>> outras = {});
    ~AmbienteTemporario();
    AmbienteTemporario(const AmbienteTemporario&) = delete;
    AmbienteTemporario& operator=(const AmbienteTemporario&) = delete;

  private:
    void define(const char* name, const QString& value);

    struct Anterior {
        QByteArray name;
        QByteArray value;
        bool set;
    };
    QList<Anterior> m_anteriores;
};

// Writes data to path, making the folders above it; a test failure when it cannot.
void escreveArquivo(const QString& path, const QByteArray& data = "x");
// The file's bytes; "<ausente>" when it cannot be read.
QByteArray leArquivo(const QString& path);
// Every entry below root, relative to it (links not followed), sorted.
QStringList arvore(const QString& root);

// The errors and warnings desktop-file-validate finds in a freedesktop entry (.desktop or .directory),
// one a line: empty for a valid entry. Its hints (such as a category of our own with no registered main
// category) are advice, not faults, and are left out. A validator that cannot run is a complaint too.
std::string queixasDesktopFileValidate(const QString& path);

}  // namespace zev::teste
