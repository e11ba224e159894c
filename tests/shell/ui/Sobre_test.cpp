// The about box: its layout texts, the focus order, the links, and the system-information tool found
// through the registry store.
#include "platform/core/RegistroSistema.h"
#include "platform/forms/AbreNoSistema.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/ui/Enderecos.h"
#include "shell/ui/Sobre.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace zev {
namespace {

// The registry root and the two keys the about box reads to find the system-information tool.
const QString kHklm = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString kMsinfo = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString kLocation = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

class SobreTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Each test gets a fresh temporary root in ZEV_SYSTEM_ROOT. The tool's environment is
        // later expected to still carry this variable.
        qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(root.path()));
        installMessageHandler([this](const Mensagem& mensagem) {
            boxes.push_back(mensagem);
            return true;
        });
        setAbridorSistema([this](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        qunsetenv("ZEV_SYSTEM_ROOT");
        installMessageHandler({});
        setAbridorSistema({});
        setDefaultPointer();
    }
    // An executable that leaves a mark when it runs.
    QString tool(const QString& folder, const QString& name) const
    {
        // The script touches the mark file when it runs. The mark path is in single quotes, so
        // spaces in it survive the shell. Only the owner gets read, write and execute permission.
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(mark()).toUtf8());
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }
    QString mark() const { return root.filePath(QStringLiteral("ran")); }
    bool toolRan() const
    {
        // The tool runs in its own process, so this polls up to 100 times at 20 ms, about two
        // seconds, before giving up.
        for (int i = 0; i < 100 && !QFile::exists(mark()); ++i)
            QThread::msleep(20);
        return QFile::exists(mark());
    }

    // Removed, with everything written into it, when the fixture is destroyed.
    QTemporaryDir root;
    std::vector<Mensagem> boxes;
    std::vector<QUrl> opened;
};

TEST_F(SobreTest, LayoutTextsAndFocusOrder)
{
    Sobre sobre;
    EXPECT_EQ(sobre.windowTitle(), QStringLiteral("Sobre o ZEV 7KQ"));
    // The size is 7380 by 4785 twips. The window has no close button, so it is left through OK.
    EXPECT_EQ(sobre.size(), twipsSize(7380, 4785));
    EXPECT_EQ(sobre.lblLicenseTo->text(), QStringLiteral("ZEV - Softwares"));
    EXPECT_EQ(sobre.lblProductName->text(), QStringLiteral("ZEV 7KQ"));
    EXPECT_EQ(sobre.lblCompanyProduct->text(), QStringLiteral("Calculadora Financeira"));
    EXPECT_EQ(sobre.lblPlatform->text(), QStringLiteral("Versão 2014"));
    EXPECT_EQ(sobre.lblVersion->text(), QStringLiteral("Release 0"));
    EXPECT_EQ(sobre.EMAIL_ZEV->text(), QStringLiteral("&EMail"));
    EXPECT_EQ(sobre.HPAGE_ZEV->text(), QStringLiteral("&Home Page"));
    EXPECT_EQ(sobre.INFO_SISTEMA->text(), QStringLiteral("&Info Sistema"));
    EXPECT_EQ(sobre.OK->text(), QStringLiteral("&OK"));
    EXPECT_FALSE(sobre.windowFlags() & Qt::WindowCloseButtonHint);
    struct Fonte {
        const QLabel* label;
        double points;
    };
    for (const Fonte& f : {Fonte{sobre.lblProductName, 32.25}, Fonte{sobre.lblCompanyProduct, 15.75},
                           Fonte{sobre.lblPlatform, 15.75}, Fonte{sobre.lblVersion, 12}}) {
        EXPECT_EQ(f.label->font().pointSizeF(), f.points) << qPrintable(f.label->objectName());
        EXPECT_TRUE(f.label->font().bold()) << qPrintable(f.label->objectName());
    }
    // The buttons from left to right.
    EXPECT_LT(sobre.EMAIL_ZEV->x(), sobre.HPAGE_ZEV->x());
    EXPECT_LT(sobre.HPAGE_ZEV->x(), sobre.INFO_SISTEMA->x());
    EXPECT_LT(sobre.INFO_SISTEMA->x(), sobre.OK->x());
    EXPECT_EQ(sobre.OK->size(), twipsSize(1485, 315));
    sobre.show();
    sobre.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &sobre; }));
    // Focus starts on OK, and each Tab moves to the next button in the list. The last Tab wraps
    // around from Info Sistema back to OK.
    EXPECT_EQ(QApplication::focusWidget(), sobre.OK);
    for (QWidget* next :
         std::initializer_list<QWidget*>{sobre.EMAIL_ZEV, sobre.HPAGE_ZEV, sobre.INFO_SISTEMA, sobre.OK}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << qPrintable(next->objectName());
    }
}

TEST_F(SobreTest, MailAndSiteLinksOpenTheBuildSettings)
{
    Sobre sobre;
    sobre.EMAIL_ZEV->click();
    sobre.HPAGE_ZEV->click();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], QUrl(EnderecoSuporte()));
    // The support address must be a mailto URL. The site opens second, in click order.
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(opened[1], QUrl(EnderecoSite()));
}

TEST_F(SobreTest, NoToolInTheRegistryGivesTheEnglishMessage)
{
    Sobre sobre;
    sobre.INFO_SISTEMA->click();
    ASSERT_EQ(boxes.size(), 1u);
    // With nothing in the registry, a box with no icon and English text is shown.
    EXPECT_EQ(boxes[0].icone, IconeMensagem::Nenhum);
    EXPECT_EQ(boxes[0].titulo, QStringLiteral("Zev 7KQ"));
    EXPECT_EQ(boxes[0].texto, QStringLiteral("System Information Is Unavailable At This Time"));
}

TEST_F(SobreTest, PathNamingAMissingProgramGivesTheEnglishMessage)
{
    RegistroSistema registro;
    ASSERT_TRUE(registro.criaChave(kHklm, kMsinfo));
    // The PATH value names root/msinfo32, which does not exist. MSINFO32.EXE differs in case, and
    // the second key points at that folder, so a fallback would have found it. Getting exactly one
    // box shows no fallback happened.
    ASSERT_TRUE(registro.gravaValor(kHklm, kMsinfo, QStringLiteral("PATH"),
                                    root.filePath(QStringLiteral("msinfo32"))));
    // A "PATH" value naming no program goes to the message, not to the second key.
    tool(root.path(), QStringLiteral("MSINFO32.EXE"));
    ASSERT_TRUE(registro.criaChave(kHklm, kLocation));
    ASSERT_TRUE(registro.gravaValor(kHklm, kLocation, QStringLiteral("MSINFO"), root.path()));
    Sobre sobre;
    sobre.INFO_SISTEMA->click();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].texto, QStringLiteral("System Information Is Unavailable At This Time"));
}

TEST_F(SobreTest, PathCommandLineStartsWithoutAShell)
{
    QDir(root.path()).mkdir(QStringLiteral("pasta com espaço"));
    // The folder has a space, and the program name contains a semicolon and a second command. The
    // tool running proves the quoted value was taken as one path, not handed to a shell.
    const QString program =
        tool(root.filePath(QStringLiteral("pasta com espaço")), QStringLiteral("msinfo; rm -rf x"));
    RegistroSistema registro;
    ASSERT_TRUE(registro.criaChave(kHklm, kMsinfo));
    // The value name is Path here and PATH elsewhere; both spellings are expected to be read.
    ASSERT_TRUE(registro.gravaValor(kHklm, kMsinfo, QStringLiteral("Path"), u'"' + program + u'"'));
    Sobre sobre;
    sobre.INFO_SISTEMA->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(toolRan());
}

// With no Path value, the MSINFO folder from the second key is used, and MSINFO32.EXE inside it is
// started.
TEST_F(SobreTest, ToolsLocationFolderWithMsinfo32Starts)
{
    tool(root.path(), QStringLiteral("MSINFO32.EXE"));
    RegistroSistema registro;
    ASSERT_TRUE(registro.criaChave(kHklm, kLocation));
    ASSERT_TRUE(registro.gravaValor(kHklm, kLocation, QStringLiteral("MSINFO"), root.path()));
    Sobre sobre;
    sobre.INFO_SISTEMA->click();
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(toolRan());
}

// The system-information tool is not the suite's: it starts without the variables that lead the
// installed programs to their own Qt.
TEST_F(SobreTest, TheToolStartsWithoutTheSuitesLibraryVariables)
{
    const QString registro = root.filePath(QStringLiteral("ambiente.txt"));
    const QString program = root.filePath(QStringLiteral("msinfo32"));
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The environment goes to a .parcial file and is then moved into place, so the waiting test
    // never reads it half written.
    file.write(QStringLiteral("#!/bin/sh\n/usr/bin/env > '%1.parcial'\n/bin/mv '%1.parcial' '%1'\n")
                   .arg(registro)
                   .toUtf8());
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    RegistroSistema store;
    ASSERT_TRUE(store.criaChave(kHklm, kMsinfo));
    ASSERT_TRUE(store.gravaValor(kHklm, kMsinfo, QStringLiteral("PATH"), program));

    const char* variaveis[] = {"LD_LIBRARY_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH"};
    std::vector<std::optional<QByteArray>> anteriores;
    for (const char* variavel : variaveis) {
        anteriores.push_back(qEnvironmentVariableIsSet(variavel) ? std::optional(qgetenv(variavel))
                                                                 : std::nullopt);
        // Both variables point at a folder that does not exist. Their earlier values are saved so
        // they can be put back.
        qputenv(variavel, QFile::encodeName(root.filePath(QStringLiteral("System32"))));
    }
    Sobre sobre;
    sobre.INFO_SISTEMA->click();
    // The variables are restored right after the click, so the test relies on the tool's
    // environment being fixed when the click starts it.
    for (std::size_t i = 0; i < anteriores.size(); ++i) {
        if (anteriores[i])
            qputenv(variaveis[i], *anteriores[i]);
        else
            qunsetenv(variaveis[i]);
    }
    EXPECT_TRUE(boxes.empty());
    // Waits up to 30 seconds for the moved file. The tool must keep ZEV_SYSTEM_ROOT and must get
    // neither library variable.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(registro); }, 30000));
    QFile seen(registro);
    ASSERT_TRUE(seen.open(QIODevice::ReadOnly));
    const QByteArray text = seen.readAll();
    EXPECT_TRUE(text.contains("ZEV_SYSTEM_ROOT=")) << "the rest of the environment is kept";
    EXPECT_FALSE(text.contains("LD_LIBRARY_PATH=")) << text.toStdString();
    EXPECT_FALSE(text.contains("QT_QPA_PLATFORM_PLUGIN_PATH=")) << text.toStdString();
}

}  // namespace
}  // namespace zev
