#include "setup/comum/AtalhosShell.h"

#include "platform/core/Arquivos.h"
#include "platform/core/Processos.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QXmlStreamWriter>
#include <optional>
#include <sys/stat.h>

namespace zev {

namespace {

const QString kExtensaoAtalho = QStringLiteral(".desktop");

// A group (submenu) of the application menu and the three things that make it: its folder below the
// Programs folder, its directory entry and its merged menu file. The file names and the category come
// from the group's name reduced to ASCII letters and digits ("ZEV 7KQ": "zev-7kq", "X-ZEV7KQ").
struct Grupo {
    QString nome;
    QString pasta;
    QString arquivoDiretorio;
    QString arquivoMenu;
    QString id;
    QString categoria;
};

// A shortcut's place: the folder that holds its file and, for an entry of a submenu, its group.
struct Lugar {
    QString pasta;
    std::optional<Grupo> grupo;
};

QString pastaProgramas()
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

// A single name of a place: not empty, not "." or "..", without a separator or a NUL, not a drive.
bool nomeValido(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(QChar(u'\0')))
        return false;
    return !(name.size() == 2 && name.at(1) == u':');
}

// The names of a path written with "\" or "/" between them; none for an empty path.
QStringList nomesDe(const QString& path)
{
    if (path.isEmpty())
        return {};
    QString unified = path;
    unified.replace(u'\\', u'/');
    return unified.split(u'/');
}

std::optional<Grupo> grupoDe(const QString& name)
{
    if (!nomeValido(name))
        return std::nullopt;
    const QString programas = pastaProgramas();
    if (programas.isEmpty())
        return std::nullopt;

    // Accents fall off ("Ações" gives "Acoes"); every other run of non-alphanumerics is one hyphen.
    QString id;
    QString categoria = QStringLiteral("X-");
    bool separa = false;
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        const bool alfanumerico = c.unicode() < 0x80 && c.isLetterOrNumber();
        if (alfanumerico) {
            if (separa && !id.isEmpty())
                id += u'-';
            id += c.toLower();
            categoria += c;
            separa = false;
        } else if (!c.isMark()) {
            separa = true;
        }
    }
    if (id.isEmpty())
        return std::nullopt;

    Grupo grupo;
    grupo.nome = name;
    grupo.pasta = programas + u'/' + name;
    grupo.arquivoDiretorio = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/desktop-directories/") + id + QStringLiteral(".directory");
    grupo.arquivoMenu = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                        QStringLiteral("/menus/applications-merged/") + id + QStringLiteral(".menu");
    grupo.id = id;
    grupo.categoria = categoria;
    return grupo;
}

// The place named by names, relative to the Programs folder: no name (the Programs folder), one name
// (a group), or "..", "..", "Desktop" (the desktop). Nothing else is mapped.
std::optional<Lugar> lugarDe(const QStringList& names)
{
    if (names.size() == 3 && names[0] == u".." && names[1] == u".." &&
        names[2].compare(u"Desktop", Qt::CaseInsensitive) == 0) {
        const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (desktop.isEmpty())
            return std::nullopt;
        return Lugar{desktop, std::nullopt};
    }
    if (names.isEmpty()) {
        const QString programas = pastaProgramas();
        if (programas.isEmpty())
            return std::nullopt;
        return Lugar{programas, std::nullopt};
    }
    if (names.size() == 1) {
        auto grupo = grupoDe(names[0]);
        if (!grupo)
            return std::nullopt;
        return Lugar{grupo->pasta, std::move(grupo)};
    }
    return std::nullopt;
}

// A string value of a desktop entry: backslash, line ends and tabs escaped, a leading blank as \s.
QString escapaValor(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One argument of an Exec key in double quotes, with ", `, $ and \ escaped inside them.
QString citaArgumentoExec(const QString& argument)
{
    QString out(u'"');
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out;
}

// The Exec value: the target and the arguments, each quoted, after "env" and the environment when
// there is one; a literal % is doubled, since % starts a field code; then the string value's own
// escaping. env takes every word with a "=" for a variable, so a target holding one is started
// through sh, which takes it as its $0.
QString valorExec(const QString& target, const QString& arguments, const QStringList& ambiente)
{
    QStringList quoted;
    if (!ambiente.isEmpty()) {
        quoted.append(QStringLiteral("env"));
        for (const QString& variavel : ambiente)
            quoted.append(citaArgumentoExec(variavel));
        if (target.contains(u'='))
            quoted << QStringLiteral("sh") << QStringLiteral("-c")
                   << citaArgumentoExec(QStringLiteral("exec \"$0\" \"$@\""));
    }
    quoted.append(citaArgumentoExec(target));
    for (const QString& argument : divideLinhaComando(arguments))
        quoted.append(citaArgumentoExec(argument));
    QString exec = quoted.join(u' ');
    exec.replace(u'%', QStringLiteral("%%"));
    return escapaValor(exec);
}

// The permissions less what the umask takes away.
QFileDevice::Permissions menosMascara(QFileDevice::Permissions permissions)
{
    const mode_t mask = mascaraCriacao();
    const struct {
        mode_t bit;
        QFileDevice::Permissions qt;
    } bits[] = {
        {S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser},
        {S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser},
        {S_IXUSR, QFileDevice::ExeOwner | QFileDevice::ExeUser},
        {S_IRGRP, QFileDevice::ReadGroup},
        {S_IWGRP, QFileDevice::WriteGroup},
        {S_IXGRP, QFileDevice::ExeGroup},
        {S_IROTH, QFileDevice::ReadOther},
        {S_IWOTH, QFileDevice::WriteOther},
        {S_IXOTH, QFileDevice::ExeOther},
    };
    for (const auto& bit : bits)
        if (mask & bit.bit)
            permissions &= ~bit.qt;
    return permissions;
}

// Writes the whole file or nothing: the old file stays until the new one is complete, and what stood at
// the name (a link included) is replaced, never written through. Folders made for it are never
// writable by group or others.
bool gravaArquivo(const QString& path, const QByteArray& content, QFileDevice::Permissions permissions)
{
    if (!criaPastaComAcima(QFileInfo(path).absolutePath()))
        return false;
    return gravaAtomica(path, content, menosMascara(permissions)).ok();
}

constexpr QFileDevice::Permissions kPermissaoComum =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
// Desktops launch only desktop entries marked executable.
constexpr QFileDevice::Permissions kPermissaoAtalho =
    kPermissaoComum | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

QByteArray entradaDiretorio(const Grupo& grupo)
{
    const QString text = QStringLiteral("[Desktop Entry]\nType=Directory\nName=") + escapaValor(grupo.nome) +
                         QStringLiteral("\n");
    return text.toUtf8();
}

// The desktop-file ids of the group's link entries: the path below the Programs folder with "-" for
// "/" ("ZEV 7KQ-Leia Me.desktop"). A link entry takes no category, so the menu names it by its id.
QStringList idsDeLinks(const Grupo& grupo)
{
    QStringList ids;
    const QDir pasta(grupo.pasta);
    for (const QString& name :
         pasta.entryList({QLatin1Char('*') + kExtensaoAtalho}, QDir::Files, QDir::Name)) {
        QFile file(pasta.filePath(name));
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains("\nType=Link\n"))
            ids.append(grupo.nome + u'-' + name);
    }
    return ids;
}

// The menu file that merges the group into the application menu: a submenu named after the group,
// described by its directory entry, listing the applications of its category and its link entries.
QByteArray menuDoGrupo(const Grupo& grupo)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), QStringLiteral("Applications"));
    xml.writeStartElement(QStringLiteral("Menu"));
    xml.writeTextElement(QStringLiteral("Name"), grupo.nome);
    xml.writeTextElement(QStringLiteral("Directory"), grupo.id + QStringLiteral(".directory"));
    xml.writeStartElement(QStringLiteral("Include"));
    xml.writeTextElement(QStringLiteral("Category"), grupo.categoria);
    for (const QString& id : idsDeLinks(grupo))
        xml.writeTextElement(QStringLiteral("Filename"), id);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

bool gravaMenu(const Grupo& grupo)
{
    return gravaArquivo(grupo.arquivoMenu, menuDoGrupo(grupo), kPermissaoComum);
}

bool criaGrupo(const Grupo& grupo)
{
    return criaPastaComAcima(grupo.pasta) &&
           gravaArquivo(grupo.arquivoDiretorio, entradaDiretorio(grupo), kPermissaoComum) && gravaMenu(grupo);
}

QByteArray entradaAtalho(const QString& caption, const QString& target, const QString& arguments,
                         const QStringList& ambiente, const std::optional<Grupo>& grupo)
{
    const QFileInfo info(target);
    QString text = QStringLiteral("[Desktop Entry]\n");
    if (info.isFile() && info.isExecutable()) {
        text += QStringLiteral("Type=Application\nName=") + escapaValor(caption) + u'\n';
        text += QStringLiteral("Exec=") + valorExec(target, arguments, ambiente) + u'\n';
        text += QStringLiteral("Path=") + escapaValor(info.absolutePath()) + u'\n';
        text += QStringLiteral("Terminal=false\n");
        // Only an application takes categories; the group's menu lists a link entry by its id.
        if (grupo)
            text += QStringLiteral("Categories=") + grupo->categoria + QStringLiteral(";\n");
    } else {
        text += QStringLiteral("Type=Link\nName=") + escapaValor(caption) + u'\n';
        text += QStringLiteral("URL=") +
                escapaValor(QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded)) + u'\n';
    }
    return text.toUtf8();
}

}  // namespace

bool fCreateShellFolder(const QString& group)
{
    const auto grupo = grupoDe(group);
    return grupo && criaGrupo(*grupo);
}

bool fCreateShellLink(const QString& folder, const QString& caption, const QString& target,
                      const QString& arguments, const QStringList& ambiente)
{
    if (!nomeValido(caption) || target.isEmpty() || !QDir::isAbsolutePath(target) ||
        target.contains(QChar(u'\0')))
        return false;
    const auto lugar = lugarDe(nomesDe(folder));
    if (!lugar)
        return false;
    if (lugar->grupo ? !criaGrupo(*lugar->grupo) : !criaPastaComAcima(lugar->pasta))
        return false;
    if (!gravaArquivo(lugar->pasta + u'/' + caption + kExtensaoAtalho,
                      entradaAtalho(caption, target, arguments, ambiente, lugar->grupo), kPermissaoAtalho))
        return false;
    return !lugar->grupo || gravaMenu(*lugar->grupo);
}

bool fRemoveShellLink(const QString& folder, const QString& path)
{
    QStringList names = nomesDe(folder) + nomesDe(path);
    if (names.isEmpty())
        return false;
    const QString caption = names.takeLast();
    if (!nomeValido(caption))
        return false;
    const auto lugar = lugarDe(names);
    if (!lugar)
        return false;
    const QString file = lugar->pasta + u'/' + caption + kExtensaoAtalho;
    const QFileInfo info(file);
    if (info.isSymLink())
        return QFile::remove(file);  // the link itself, never what it points to
    return info.isFile() && QFile::remove(file);
}

bool removeGrupoShell(const QString& group)
{
    const auto grupo = grupoDe(group);
    if (!grupo)
        return false;
    const QDir pasta(grupo->pasta);
    if (pasta.exists()) {
        const QStringList atalhos =
            pasta.entryList({QLatin1Char('*') + kExtensaoAtalho},
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        if (!atalhos.isEmpty())
            return false;
        QDir().rmdir(grupo->pasta);  // a folder still holding other files stays
    }
    QFile::remove(grupo->arquivoDiretorio);
    QFile::remove(grupo->arquivoMenu);
    return !QFileInfo::exists(grupo->pasta) && !QFileInfo::exists(grupo->arquivoDiretorio) &&
           !QFileInfo::exists(grupo->arquivoMenu);
}

std::optional<QString> arquivoDoAtalho(const QString& folder, const QString& caption)
{
    if (!nomeValido(caption))
        return std::nullopt;
    const auto lugar = lugarDe(nomesDe(folder));
    if (!lugar)
        return std::nullopt;
    return lugar->pasta + u'/' + caption + kExtensaoAtalho;
}

QStringList arquivosDoGrupo(const QString& group)
{
    const auto grupo = grupoDe(group);
    if (!grupo)
        return {};
    return {grupo->arquivoDiretorio, grupo->arquivoMenu};
}

QStringList pastasDosAtalhos(const QString& group)
{
    QStringList pastas;
    if (const auto programas = lugarDe({}))
        pastas.append(programas->pasta);
    if (const auto grupo = grupoDe(group))
        pastas << grupo->pasta << QFileInfo(grupo->arquivoDiretorio).absolutePath()
               << QFileInfo(grupo->arquivoMenu).absolutePath();
    if (const auto desktop = lugarDe({QStringLiteral(".."), QStringLiteral(".."), QStringLiteral("Desktop")}))
        pastas.append(desktop->pasta);
    return pastas;
}

}  // namespace zev
