// The shortcut layer: groups and shortcuts written as freedesktop entries under a temporary home, read
// back as a desktop would read them; unmapped and climbing places refused without a trace.
#include "common/AmbienteTeste.h"
#include "setup/comum/AtalhosShell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

// The group name the installer uses. It is also the name expected in the directory entry and in
// the merged menu.
const QString kGrupo = QStringLiteral("ZEV 7KQ");

// The keys of a desktop entry's main group, string values unescaped (\s \n \t \r \\).
QHash<QString, QString> leEntrada(const QString& path)
{
    // An unreadable file gives an empty map, and so does a first line that is not the main group's
    // header.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Empty lines are dropped before the header check, so a blank line at the top does not hide
    // the header.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    QHash<QString, QString> keys;
    if (lines.value(0) != QStringLiteral("[Desktop Entry]"))
        return keys;
    for (const QString& line : lines.mid(1)) {
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines with no '=' or with nothing before it, such as group headers.
        if (eq <= 0)
            continue;
        QString value;
        const QString raw = line.mid(eq + 1);
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A backslash at the very end of the value has nothing to escape and is kept as it is.
            if (raw[i] != u'\\' || i + 1 == raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar next = raw[++i];
            value += next == u's'   ? QChar(u' ')
                     : next == u'n' ? QChar(u'\n')
                     : next == u't' ? QChar(u'\t')
                     : next == u'r' ? QChar(u'\r')
                                    : next;
        }
        // The key is cut at the first '=', so any later '=' signs stay in the value.
        keys.insert(line.left(eq), value);
    }
    return keys;
}

// The arguments of an Exec value as a launcher splits them: %% is a literal %, double quotes group,
// and inside them a backslash takes the next character literally.
QStringList argumentosExec(const QString& exec)
{
    QStringList args;
    QString current;
    bool quoted = false;
    // started marks an argument as begun even if it is empty, so "" still yields an empty argument
    // while runs of blanks yield none. Traced: "\"a b\" c%%d" gives "a b" and "c%d".
    bool started = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c == u'%' && i + 1 < exec.size() && exec[i + 1] == u'%') {
            current += u'%';
            ++i;
        } else if (quoted && c == u'\\' && i + 1 < exec.size()) {
            current += exec[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            started = true;
        } else if (c == u' ' && !quoted) {
            if (started)
                args.append(current);
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        args.append(current);
    return args;
}

// The Exec line of a desktop entry as written, byte for byte; empty when it has none.
QByteArray linhaExec(const QString& path)
{
    // Read as raw bytes so tests can compare the escaping exactly as written, before leEntrada's
    // unescaping. Only the first Exec line counts.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("Exec="))
            return line;
    }
    return {};
}

// Every freedesktop entry below the folders, each checked by desktop-file-validate.
void esperaEntradasValidas(const QStringList& folders)
{
    int entries = 0;
    for (const QString& folder : folders) {
        for (const QString& name : teste::arvore(folder)) {
            if (!name.endsWith(QStringLiteral(".desktop")) && !name.endsWith(QStringLiteral(".directory")))
                continue;
            ++entries;
            const QString path = folder + u'/' + name;
            // The helper returns desktop-file-validate's complaints; an empty result means there
            // were none.
            EXPECT_EQ(teste::queixasDesktopFileValidate(path), "") << path.toStdString();
        }
    }
    // Makes sure the walk found entries at all, so a wrong folder cannot pass with nothing
    // checked.
    EXPECT_GT(entries, 0);
}

// HOME and the XDG folders point into a temporary folder for each test.
class AtalhosShell : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // Kept in an optional so it is built only after the temporary root is known to be valid,
        // and reset in TearDown to end it explicitly.
        ambiente.emplace(home, root.filePath(QStringLiteral("sistema")));
        applications = home + QStringLiteral("/.local/share/applications");
        desktop = home + QStringLiteral("/Desktop");
        directoryFile = home + QStringLiteral("/.local/share/desktop-directories/zev-7kq.directory");
        menuFile = home + QStringLiteral("/.config/menus/applications-merged/zev-7kq.menu");

        // A folder name with a blank, $, `, ", % and \, to drive every Exec quoting rule.
        programa = root.filePath(QStringLiteral("Pasta $HOME `x` \"aspas\" 100% \\ fim"));
        ASSERT_TRUE(QDir().mkpath(programa));
        executavel = programa + QStringLiteral("/ZEV7KQ");
        desinstalador = programa + QStringLiteral("/Desinstalador");
        leiaMe = programa + QStringLiteral("/LeiaMe.txt");
        for (const QString& path : {executavel, desinstalador, leiaMe}) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        // Only the program and the uninstaller are made executable. LeiaMe.txt is expected to
        // become a Link entry, not an Application.
        for (const QString& path : {executavel, desinstalador})
            ASSERT_TRUE(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner));
    }
    void TearDown() override { ambiente.reset(); }

    // The program's folder as an Exec line writes it. The folder holds a blank, $, `, ", % and \: inside
    // the quotes $, `, " and \ take a backslash and % is doubled, and then every backslash is doubled
    // again, as in any string value.
    QByteArray programaNoExec() const
    {
        // root.path() is appended encoded but not escaped, so this matches only while the
        // temporary root holds none of those characters.
        return QFile::encodeName(root.path()) + R"(/Pasta \\$HOME \\`x\\` \\"aspas\\" 100%% \\\\ fim)";
    }

    // The installer's four shortcuts: three in the group, one on the desktop.
    void criaAtalhosDoInstalador()
    {
        ASSERT_TRUE(fCreateShellFolder(kGrupo));
        ASSERT_TRUE(fCreateShellLink(kGrupo, QStringLiteral("ZEV 7KQ"), executavel, QString()));
        ASSERT_TRUE(
            fCreateShellLink(kGrupo, QStringLiteral("Desinstalar o ZEV 7KQ"), desinstalador, QString()));
        ASSERT_TRUE(fCreateShellLink(kGrupo, QStringLiteral("Leia Me"), leiaMe, QString()));
        // The Windows-style relative folder "..\..\Desktop" is mapped to the Desktop folder under
        // home.
        ASSERT_TRUE(fCreateShellLink(QStringLiteral("..\\..\\Desktop"), QStringLiteral("ZEV 7KQ"), executavel,
                                     QString()));
    }

    QTemporaryDir root;
    QString home = root.filePath(QStringLiteral("casa"));
    std::optional<teste::AmbienteTemporario> ambiente;
    QString applications, desktop, directoryFile, menuFile;
    QString programa, executavel, desinstalador, leiaMe;
};

TEST_F(AtalhosShell, TheInstallersShortcutsReadBackAsApplicationAndLinkEntries)
{
    criaAtalhosDoInstalador();

    // The expected application entries: the two group shortcuts and the desktop one, which lies
    // outside the group.
    const struct {
        QString file;
        QString name;
        QString target;
        bool inGroup;
    } applicationEntries[] = {
        {applications + QStringLiteral("/ZEV 7KQ/ZEV 7KQ.desktop"), QStringLiteral("ZEV 7KQ"), executavel,
         true},
        {applications + QStringLiteral("/ZEV 7KQ/Desinstalar o ZEV 7KQ.desktop"),
         QStringLiteral("Desinstalar o ZEV 7KQ"), desinstalador, true},
        {desktop + QStringLiteral("/ZEV 7KQ.desktop"), QStringLiteral("ZEV 7KQ"), executavel, false},
    };
    for (const auto& e : applicationEntries) {
        SCOPED_TRACE(e.file.toStdString());
        // The whole target path is a single quoted argument in the Exec line, escaped as
        // programaNoExec shows.
        EXPECT_EQ(linhaExec(e.file),
                  "Exec=\"" + programaNoExec() + '/' + QFileInfo(e.target).fileName().toUtf8() + '"');
        const auto keys = leEntrada(e.file);
        EXPECT_EQ(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
        EXPECT_EQ(keys.value(QStringLiteral("Name")), e.name);
        // After unescaping and launcher splitting, the Exec value must give back exactly the
        // target path and nothing else.
        EXPECT_EQ(argumentosExec(keys.value(QStringLiteral("Exec"))), QStringList{e.target});
        EXPECT_EQ(keys.value(QStringLiteral("Path")), programa);
        EXPECT_EQ(keys.value(QStringLiteral("Terminal")), QStringLiteral("false"));
        // Only entries in the group carry its category; the desktop entry has none.
        EXPECT_EQ(keys.value(QStringLiteral("Categories")),
                  e.inGroup ? QStringLiteral("X-ZEV7KQ;") : QString());
        // Entries are written executable for both the owner and others.
        EXPECT_TRUE(QFileInfo(e.file).permissions().testFlags(QFileDevice::ExeOwner | QFileDevice::ExeOther));
    }

    const auto link = leEntrada(applications + QStringLiteral("/ZEV 7KQ/Leia Me.desktop"));
    EXPECT_EQ(link.value(QStringLiteral("Type")), QStringLiteral("Link"));
    EXPECT_EQ(link.value(QStringLiteral("Name")), QStringLiteral("Leia Me"));
    // The link reaches the file through a file URL rather than an Exec line.
    EXPECT_EQ(QUrl(link.value(QStringLiteral("URL"))).toLocalFile(), leiaMe);
    EXPECT_FALSE(link.contains(QStringLiteral("Exec")));
    EXPECT_FALSE(link.contains(QStringLiteral("Categories"))) << "only an application takes categories";

    const auto directory = leEntrada(directoryFile);
    EXPECT_EQ(directory.value(QStringLiteral("Type")), QStringLiteral("Directory"));
    EXPECT_EQ(directory.value(QStringLiteral("Name")), kGrupo);

    QFile menu(menuFile);
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&menu);
    // path is a stack of element names, so each text is stored under its slash-joined place. A
    // later text at the same place replaces an earlier one.
    QStringList path;
    QHash<QString, QString> texts;
    QStringList files;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            path.append(xml.name().toString());
        else if (xml.isEndElement())
            path.removeLast();
        else if (xml.isCharacters() && !xml.isWhitespace())
            texts.insert(path.join(u'/'), xml.text().toString());
        // Every Filename under the inner Include is collected, not only the last.
        if (xml.isCharacters() && path.join(u'/') == u"Menu/Menu/Include/Filename")
            files.append(xml.text().toString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts.value(QStringLiteral("Menu/Name")), QStringLiteral("Applications"));
    EXPECT_EQ(texts.value(QStringLiteral("Menu/Menu/Name")), kGrupo);
    EXPECT_EQ(texts.value(QStringLiteral("Menu/Menu/Directory")), QStringLiteral("zev-7kq.directory"));
    EXPECT_EQ(texts.value(QStringLiteral("Menu/Menu/Include/Category")), QStringLiteral("X-ZEV7KQ"));
    // The link entry, which has no category, by its desktop-file id.
    EXPECT_EQ(files, QStringList{QStringLiteral("ZEV 7KQ-Leia Me.desktop")});

    // The desktop-directories folder is passed too, so the .directory entry is validated along
    // with the rest.
    esperaEntradasValidas({applications, desktop, QFileInfo(directoryFile).path()});
}

TEST_F(AtalhosShell, ArgumentsAndAwkwardNamesSurviveQuotingAndEscaping)
{
    // A group with an accent, &, < and >, which the desktop entries, the category and the menu XML
    // must each carry in their own way.
    const QString group = QStringLiteral("Cálculos & <Contas>");
    // The caption starts with a blank and holds a %. The arguments mix a quoted argument
    // containing a blank with a $ and a %.
    ASSERT_TRUE(fCreateShellLink(group, QStringLiteral(" Início 50%"), executavel,
                                 QStringLiteral("\"Destino: /tmp/a b\" $x 10%")));
    const auto keys = leEntrada(applications + QStringLiteral("/Cálculos & <Contas>/ Início 50%.desktop"));
    EXPECT_EQ(keys.value(QStringLiteral("Name")), QStringLiteral(" Início 50%"));
    EXPECT_EQ(argumentosExec(keys.value(QStringLiteral("Exec"))),
              (QStringList{executavel, QStringLiteral("Destino: /tmp/a b"), QStringLiteral("$x"),
                           QStringLiteral("10%")}));
    // The category is derived from the group name, with accents dropped and characters that are
    // not letters or digits removed: "Cálculos & <Contas>" becomes X-CalculosContas.
    EXPECT_EQ(keys.value(QStringLiteral("Categories")), QStringLiteral("X-CalculosContas;"));
    EXPECT_EQ(linhaExec(applications + QStringLiteral("/Cálculos & <Contas>/ Início 50%.desktop")),
              "Exec=\"" + programaNoExec() + R"(/ZEV7KQ" "Destino: /tmp/a b" "\\$x" "10%%")");
    esperaEntradasValidas({applications, home + QStringLiteral("/.local/share/desktop-directories")});

    // The menu and directory file names also come from the group, as in calculos-contas here and
    // zev-7kq for the installer's group.
    const QString menuPath = home + QStringLiteral("/.config/menus/applications-merged/calculos-contas.menu");
    QFile menu(menuPath);
    ASSERT_TRUE(menu.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&menu);
    QString name;
    while (!xml.atEnd()) {
        // The last Name element wins. It belongs to the inner menu and must read back as the group
        // with &, < and > intact.
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Name")
            name = xml.readElementText();  // the inner menu's name comes last
    }
    ASSERT_FALSE(xml.hasError());
    EXPECT_EQ(name, group);
    EXPECT_TRUE(QFileInfo::exists(
        home + QStringLiteral("/.local/share/desktop-directories/calculos-contas.directory")));
}

// Refused folders are ones that climb, are absolute, are a drive path, name a subgroup or end in a
// backslash. Refused captions are empty, climb or hold a slash, and refused targets are relative
// or empty.
TEST_F(AtalhosShell, UnmappedOrClimbingPlacesFailAndWriteNothing)
{
    const struct {
        QString folder;
        QString caption;
        QString target;
    } refused[] = {
        {QStringLiteral(".."), QStringLiteral("ZEV 7KQ"), executavel},
        {QStringLiteral("..\\.."), QStringLiteral("ZEV 7KQ"), executavel},
        {QStringLiteral("..\\..\\Menu iniciar"), QStringLiteral("ZEV 7KQ"), executavel},
        {QStringLiteral("..\\..\\Desktop\\..\\.."), QStringLiteral("ZEV 7KQ"), executavel},
        {QStringLiteral("ZEV 7KQ\\..\\.."), QStringLiteral("x"), executavel},
        {QStringLiteral("ZEV 7KQ\\Sub"), QStringLiteral("x"), executavel},
        {QStringLiteral("/tmp"), QStringLiteral("x"), executavel},
        {QStringLiteral("C:\\Windows"), QStringLiteral("x"), executavel},
        {QStringLiteral("ZEV 7KQ\\"), QStringLiteral("x"), executavel},
        {kGrupo, QString(), executavel},
        {kGrupo, QStringLiteral(".."), executavel},
        {kGrupo, QStringLiteral("a/b"), executavel},
        {kGrupo, QStringLiteral("..\\..\\x"), executavel},
        {kGrupo, QStringLiteral("x"), QStringLiteral("ZEV7KQ")},
        {kGrupo, QStringLiteral("x"), QString()},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE((r.folder + u'|' + r.caption + u'|' + r.target).toStdString());
        EXPECT_FALSE(fCreateShellLink(r.folder, r.caption, r.target, QString()));
        // Checked after each case, so a refusal must not leave even the group's folder behind.
        EXPECT_EQ(teste::arvore(home), QStringList{});
    }
    // Group names that are empty, climb, nest or, like "---", hold no letters or digits are
    // refused as well.
    for (const QString& group :
         {QString(), QStringLiteral(".."), QStringLiteral("a\\b"), QStringLiteral("---")})
        EXPECT_FALSE(fCreateShellFolder(group)) << group.toStdString();
    EXPECT_EQ(teste::arvore(home), QStringList{});
}

TEST_F(AtalhosShell, RemovalTakesOnlyMappedShortcutsAndTheGroupOnceEmpty)
{
    criaAtalhosDoInstalador();
    // Files named like a shortcut but outside the mapped places, which removal must leave alone.
    const QString bystander = home + QStringLiteral("/ZEV 7KQ.desktop");
    for (const QString& path : {bystander, home + QStringLiteral("/Start Menu/ZEV 7KQ.desktop")}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList before = teste::arvore(home);

    // What the uninstaller asks for that this platform does not map: nothing changes.
    for (const auto& [folder, path] :
         {std::pair{QStringLiteral("..\\.."), QStringLiteral("ZEV 7KQ")},
          std::pair{QStringLiteral("..\\.."), QStringLiteral("Start Menu\\ZEV 7KQ")},
          std::pair{QStringLiteral("..\\.."), QStringLiteral("Menu iniciar\\ZEV 7KQ")},
          std::pair{QString(), QStringLiteral("ZEV 7KQ\\..\\..\\ZEV 7KQ")}})
        EXPECT_FALSE(fRemoveShellLink(folder, path)) << path.toStdString();
    // A refused removal changes nothing under home.
    EXPECT_EQ(teste::arvore(home), before);

    // Group shortcuts are named by group and caption joined with a backslash. Removing one that is
    // already gone returns false.
    EXPECT_TRUE(fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\ZEV 7KQ")));
    EXPECT_FALSE(fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\ZEV 7KQ"))) << "already gone";
    // A forward slash also separates the group from the caption.
    EXPECT_TRUE(fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ/Desinstalar o ZEV 7KQ")));

    // A shortcut remains: the group stays whole.
    EXPECT_FALSE(removeGrupoShell(kGrupo));
    EXPECT_TRUE(QFileInfo::exists(directoryFile));
    EXPECT_TRUE(QFileInfo::exists(menuFile));

    EXPECT_TRUE(fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\Leia Me")));
    // "desktop" in lower case still finds the desktop shortcut.
    EXPECT_TRUE(fRemoveShellLink(QStringLiteral("..\\.."), QStringLiteral("desktop\\ZEV 7KQ")));
    // Once the group is empty, its folder, directory entry and menu file all go, while the
    // bystander files stay.
    EXPECT_TRUE(removeGrupoShell(kGrupo));
    EXPECT_FALSE(QFileInfo::exists(applications + QStringLiteral("/ZEV 7KQ")));
    EXPECT_FALSE(QFileInfo::exists(directoryFile));
    EXPECT_FALSE(QFileInfo::exists(menuFile));
    EXPECT_FALSE(QFileInfo::exists(desktop + QStringLiteral("/ZEV 7KQ.desktop")));
    EXPECT_TRUE(QFileInfo::exists(bystander));
    EXPECT_TRUE(QFileInfo::exists(home + QStringLiteral("/Start Menu/ZEV 7KQ.desktop")));
}

// The shortcut here is a symbolic link pointing outside home. Removal takes the link and leaves
// the file it points to.
TEST_F(AtalhosShell, ASymbolicLinkShortcutIsRemovedAsALink)
{
    ASSERT_TRUE(fCreateShellFolder(kGrupo));
    const QString outside = root.filePath(QStringLiteral("alheio.desktop"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    ASSERT_TRUE(QFile::link(outside, applications + QStringLiteral("/ZEV 7KQ/ZEV 7KQ.desktop")));
    EXPECT_TRUE(fRemoveShellLink(QString(), QStringLiteral("ZEV 7KQ\\ZEV 7KQ")));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(removeGrupoShell(kGrupo));
}

}  // namespace
}  // namespace zev
