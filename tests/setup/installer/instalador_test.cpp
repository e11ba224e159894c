// The installer's computations: the read-me items and pages, the destination checks and proposals, and
// the creation of a missing destination folder chain.
#include "setup/installer/Destino.h"
#include "setup/installer/LeiaMe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

// leItensLeiaMe always puts an empty item 0 first, which is why each expected list is prefixed
// with QString(). Items are trimmed, and a quoted item keeps its commas. Text after a closing
// quote is dropped up to the next comma. An empty line or a trailing comma gives an empty item. A
// lone "\r" ends an item, and an unclosed quote runs to the end.
TEST(LeiaMe, ItemsEndAtCommasAndLineEndsAndQuotedItemsKeepTheirCommas)
{
    const struct {
        const char* text;
        QStringList items;  // after the empty item 0
    } cases[] = {
        {"um, dois,  três\r\n", {"um", "dois", "três"}},
        {"\"a, b\", c\n", {"a, b", "c"}},
        {"\"citado\" resto ignorado, d", {"citado", "d"}},
        {"linha 1\n\nlinha 3", {"linha 1", "", "linha 3"}},
        {"fim,\n", {"fim", ""}},
        {"  recuo  \rnova\n", {"recuo", "nova"}},
        {"\"sem fim, aberto", {"sem fim, aberto"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const QStringList items = leItensLeiaMe(QByteArray(c.text));
        EXPECT_EQ(items, QStringList{QString()} + c.items) << c.text;
    }
}

// Items 1 to 20 follow the empty item 0. A page starting at n holds up to 16 items, each preceded
// by "\n". Starting at 5 gives 5 to 20; starting at 18 gives only 18 to 20. Starting at 21 is past
// the end and gives an empty page.
TEST(LeiaMe, PagesHoldSixteenItemsUnderAnEmptyLine)
{
    QStringList items{QString()};
    for (int i = 1; i <= 20; ++i)
        items.append(QStringLiteral("item %1").arg(i));
    const auto page = [&](int from, int to) {
        QString text;
        for (int i = from; i <= to; ++i)
            text += QStringLiteral("\nitem %1").arg(i);
        return text;
    };
    EXPECT_EQ(textoPagina(items, 1), page(1, 16));
    EXPECT_EQ(textoPagina(items, 5), page(5, 20));
    EXPECT_EQ(textoPagina(items, 18), page(18, 20));
    EXPECT_EQ(textoPagina(items, 21), QString());
    EXPECT_EQ(textoPagina({QString()}, 1), QString());
}

TEST(LeiaMe, AMissingFileGivesTheEmptyItemAlone)
{
    QTemporaryDir dir;
    // carregaLeiaMe reads App/LeiaMe.txt under the given folder; without it, only the empty item 0
    // comes back.
    EXPECT_EQ(carregaLeiaMe(dir.path()), QStringList{QString()});
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("App")));
    QFile file(dir.filePath(QStringLiteral("App/LeiaMe.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Versão 2014, \"dados, índices\"\n");
    file.close();
    // The quoted item keeps its comma, and the non-ASCII letters come back as written.
    EXPECT_EQ(carregaLeiaMe(dir.path()), (QStringList{QString(), "Versão 2014", "dados, índices"}));
}

// The home folder, which holds the default destination and is a drive of its own, is a temporary one.
class Destino : public ::testing::Test {
  protected:
    // HOME is pointed at the temporary folder and restored in TearDown, so destinoPadrao and
    // raizDaUnidade depend only on this test.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        m_previousHome = qgetenv("HOME");
        qputenv("HOME", home.path().toUtf8());
    }
    void TearDown() override { qputenv("HOME", m_previousHome); }

    QTemporaryDir home;

  private:
    QByteArray m_previousHome;
};

TEST_F(Destino, ChecksAndProposals)
{
    EXPECT_EQ(destinoPadrao(), home.path() + QStringLiteral("/Zev7kq"));
    // An empty path is Vazio. A bare name and drive-letter forms are Incompleto; only an absolute
    // path is Valido.
    const struct {
        QString path;
        ChecagemDestino result;
    } checks[] = {
        {QString(), ChecagemDestino::Vazio},
        {QStringLiteral("Zev7kq"), ChecagemDestino::Incompleto},
        {QStringLiteral("C:"), ChecagemDestino::Incompleto},
        {QStringLiteral("C:\\Zev7kq"), ChecagemDestino::Incompleto},
        {QStringLiteral("/opt/Zev7kq"), ChecagemDestino::Valido},
    };
    for (const auto& c : checks)
        EXPECT_EQ(checaDestino(c.path), c.result) << c.path.toStdString();
    EXPECT_EQ(mensagemDestino(ChecagemDestino::Vazio), QStringLiteral("Digite o nome da pasta !"));
    // A valid destination has no message.
    EXPECT_EQ(mensagemDestino(ChecagemDestino::Valido), QString());

    // A path whose last name is Zev7kq, in any case, gives its parent folder with a trailing "/".
    // Any other path is returned as it is.
    EXPECT_EQ(pastaDaEscolha(QStringLiteral("/opt/Zev7kq")), QStringLiteral("/opt/"));
    EXPECT_EQ(pastaDaEscolha(QStringLiteral("/opt/zev7kq")), QStringLiteral("/opt/"));
    EXPECT_EQ(pastaDaEscolha(QStringLiteral("/opt/MeuZev7kq")), QStringLiteral("/opt/MeuZev7kq"));
    EXPECT_EQ(destinoNaPasta(QStringLiteral("/opt")), QStringLiteral("/opt/Zev7kq"));
    // destinoNaPasta adds "/Zev7kq" without doubling the slash of the root "/".
    EXPECT_EQ(destinoNaPasta(QStringLiteral("/")), QStringLiteral("/Zev7kq"));
}

TEST_F(Destino, TheHomeFolderIsADriveOfItsOwn)
{
    const QString root = QDir::cleanPath(home.path());
    // Any path below the temporary home has the home itself as its drive root, and it is not on
    // the same drive as "/".
    EXPECT_EQ(raizDaUnidade(root + QStringLiteral("/a/b/c")), root);
    EXPECT_TRUE(mesmaUnidade(root + QStringLiteral("/x"), root + QStringLiteral("/y/z")));
    EXPECT_FALSE(mesmaUnidade(root + QStringLiteral("/x"), QStringLiteral("/")));
    // A path that does not exist yet falls back to the root that "/" has.
    EXPECT_EQ(raizDaUnidade(QStringLiteral("/nao/existe/ainda")), raizDaUnidade(QStringLiteral("/")));
}

TEST_F(Destino, CreatesOnlyTheMissingFoldersOfTheChain)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("Programas"));
    ASSERT_TRUE(QDir().mkpath(existing));
    const QString target = existing + QStringLiteral("/Nova pasta/Zev7kq");
    // Only "Nova pasta" and "Zev7kq" are missing below the existing folder; both are made.
    EXPECT_TRUE(CriaPastaDestino(target));
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_TRUE(CriaPastaDestino(target + u'/')) << "an existing chain is passed over";

    // A backslash at the end belongs to the last folder's name, and that folder is made too.
    const QString barraInvertida = existing + QStringLiteral("/Outra\\");
    EXPECT_TRUE(CriaPastaDestino(barraInvertida));
    EXPECT_TRUE(QFileInfo(barraInvertida).isDir());

    // A file in the way of the chain makes the creation fail.
    QFile blocker(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(CriaPastaDestino(dir.filePath(QStringLiteral("arquivo/Zev7kq"))));
    // The failure message starts with a fixed text, then a blank line, the path and another blank
    // line, with each line ended by "\r\n".
    EXPECT_TRUE(
        mensagemFalhaCriacao(QStringLiteral("/x"))
            .startsWith(QStringLiteral("Não foi possível criar a pasta de destino. \r\n\r\n/x\r\n\r\n")));
}

// Only "/" separates folders, and a "." or ".." folder refuses the path before anything is made: no
// folder appears outside the typed folder's own chain.
TEST_F(Destino, MakesNoFolderOutsideTheTypedChain)
{
    // pastas lists every folder relative to raiz after the call, sorted and joined with "|" for
    // the comparison.
    struct Caso {
        const char* digitado;
        bool criada;
        QStringList pastas;  // every folder below the root afterwards
    };
    // A backslash is part of a name. Any "." or ".." part refuses the whole path with nothing
    // made. ".t" and "..u" are ordinary names, and a trailing "/" is allowed.
    const Caso casos[] = {
        {"a\\b", true, {QStringLiteral("a\\b")}},
        {"a\\b/c", true, {QStringLiteral("a\\b"), QStringLiteral("a\\b/c")}},
        {"x/../y", false, {}},
        {"./z", false, {}},
        {"p/./q", false, {}},
        {"r/..", false, {}},
        {"../fora", false, {}},
        {"s/.t/..u/", true, {QStringLiteral("s"), QStringLiteral("s/.t"), QStringLiteral("s/.t/..u")}},
    };
    for (const Caso& c : casos) {
        // Each case gets a fresh parent directory, and the listing walks the parent rather than
        // raiz. A folder escaping raiz, as "../fora" would, then shows up in the list.
        QTemporaryDir pai;
        const QString raiz = pai.filePath(QStringLiteral("raiz"));
        ASSERT_TRUE(QDir().mkdir(raiz));
        const QString digitado = QString::fromUtf8(c.digitado);
        EXPECT_EQ(CriaPastaDestino(raiz + u'/' + digitado), c.criada) << c.digitado;
        QStringList pastas;
        // QDir::Hidden is needed, otherwise the ".t" folder of the last case would not be listed.
        for (QDirIterator it(pai.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            pastas << QDir(raiz).relativeFilePath(it.next());
        pastas.removeOne(QStringLiteral("."));  // the root itself
        pastas.sort();
        EXPECT_EQ(pastas.join(u'|').toStdString(), c.pastas.join(u'|').toStdString()) << c.digitado;
    }
}

}  // namespace
}  // namespace zev
