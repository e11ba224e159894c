// The system services of the install sequence on a temporary system root: registering a control or a
// library by loading it, and the short date written to the registry store.
#include "platform/core/RaizesSistema.h"
#include "platform/core/Regional.h"
#include "platform/core/RegistroSistema.h"
#include "setup/comum/PlataformaInstalacao.h"
#include "setup/comum/RotinasInstalacao.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Each test gets its own temporary directory. ZEV_SYSTEM_ROOT points the system folders under it,
// and ZEV_MODULO_MARCA names the mark file there. The test module appends one line to that mark
// file each time it is loaded, so cargas() counts loads made during this test only.
class PlataformaTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Both variables are read before they are overwritten so that TearDown can put them back
        // for the next test.
        m_previousRoot = qgetenv("ZEV_SYSTEM_ROOT");
        m_previousMark = qgetenv("ZEV_MODULO_MARCA");
        qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(dir.filePath(QStringLiteral("sistema"))));
        marca = dir.filePath(QStringLiteral("marca"));
        qputenv("ZEV_MODULO_MARCA", QFile::encodeName(marca));
        // This must come after ZEV_SYSTEM_ROOT is set, so that PastaDoSistema resolves under the
        // temporary root and copiaModulo has a folder to copy into.
        ASSERT_TRUE(QDir().mkpath(PastaDoSistema()));
    }
    void TearDown() override
    {
        qputenv("ZEV_SYSTEM_ROOT", m_previousRoot);
        qputenv("ZEV_MODULO_MARCA", m_previousMark);
    }

    int cargas() const
    {
        QFile file(marca);
        // The module writes "carregado\n" on every load, so the number of newlines is the number
        // of loads; a mark file that was never created means zero loads.
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count('\n')) : 0;
    }
    QString copiaModulo(const QString& path) const
    {
        // Copying the module from ZEV_MODULO_TESTE under a chosen name and folder lets each test
        // decide which file names exist and which of them the installation listed.
        QFile::copy(QStringLiteral(ZEV_MODULO_TESTE), path);
        return path;
    }

    QTemporaryDir dir;
    QString marca;

  private:
    QByteArray m_previousRoot;
    QByteArray m_previousMark;
};

TEST_F(PlataformaTest, TheReportControlIsThePrintSupportAndForeignControlsFail)
{
    // Zero is the success result here. The report control succeeds even with an empty list of
    // installed files, and its name compares without case.
    EXPECT_EQ(DllRegisterServer(QStringLiteral("Crystl32.OCX"), {}), 0);
    EXPECT_EQ(DllRegisterServer(QStringLiteral("CRYSTL32.ocx"), {}), 0) << "names compare without case";
    // Other controls, an empty name and a name with a folder part are each refused with a nonzero
    // result.
    for (const char* control : {"COMDLG32.OCX", "Mswinsck.OCX", "", "../Crystl32.OCX"})
        EXPECT_NE(DllRegisterServer(QString::fromLatin1(control), {}), 0) << control;
}

TEST_F(PlataformaTest, AControlInTheSystemFolderIsFoundWhateverItsCaseWhenTheInstallationPutItThere)
{
    // The copy's case differs from both the requested name and the listed name; the single
    // expected load shows the file is found regardless of case.
    copiaModulo(PastaDoSistema() + QStringLiteral("/MeuCtl.OCX"));
    EXPECT_EQ(DllRegisterServer(QStringLiteral("MEUCTL.ocx"), {QStringLiteral("meuctl.ocx")}), 0);
    EXPECT_EQ(cargas(), 1);
    // Truncated to 10 bytes, the same file can no longer be loaded, and registration reports that
    // as a nonzero result.
    QFile::resize(PastaDoSistema() + QStringLiteral("/MeuCtl.OCX"), 10);
    EXPECT_NE(DllRegisterServer(QStringLiteral("MEUCTL.ocx"), {QStringLiteral("MeuCtl.OCX")}), 0)
        << "a damaged library";
}

// A file in the system folder that the installation did not put there is never loaded: neither a
// control's name nor the print support's.
TEST_F(PlataformaTest, AFileTheInstallationDidNotPutThereIsNeverLoaded)
{
    copiaModulo(PastaDoSistema() + QStringLiteral("/comdlg32.ocx"));
    copiaModulo(PastaDoSistema() + QStringLiteral("/libQt6PrintSupport.so.6"));
    const QStringList outros = {QStringLiteral("libQt6Core.so.6"), QStringLiteral("THREED32.OCX")};
    // The installed list names only other files, so neither copy counts as put there by the
    // installation. Zero loads shows neither file was opened.
    EXPECT_NE(DllRegisterServer(QStringLiteral("COMDLG32.OCX"), outros), 0);
    EXPECT_NE(DllRegisterServer(QStringLiteral("Crystl32.OCX"), outros), 0);
    EXPECT_EQ(cargas(), 0);
}

TEST_F(PlataformaTest, SelfRegistrationLoadsTheFileAtItsPathOnly)
{
    const QString dll = copiaModulo(dir.filePath(QStringLiteral("TESTE.DLL")));
    // The copy outside the system folder is loaded once through its full path.
    EXPECT_EQ(DLLSelfRegister(dll), 0);
    EXPECT_EQ(cargas(), 1);

    QFile text(dir.filePath(QStringLiteral("TEXTO.DLL")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library");
    text.close();
    // A text file, a missing file, a folder and a bare library name are each refused; the count
    // stays at the one earlier load.
    EXPECT_NE(DLLSelfRegister(text.fileName()), 0);
    EXPECT_NE(DLLSelfRegister(dir.filePath(QStringLiteral("FALTA.DLL"))), 0);
    EXPECT_NE(DLLSelfRegister(dir.path()), 0) << "a folder";
    // A bare name is never looked up on the library search path.
    EXPECT_NE(DLLSelfRegister(QStringLiteral("libQt6PrintSupport.so.6")), 0);
    EXPECT_EQ(cargas(), 1);
}

TEST_F(PlataformaTest, TheShortDateGoesToTheStoreAndTheRegionalSettings)
{
    // A nonzero result is success, as the ASSERT_NE below shows. An empty format also gives 0.
    EXPECT_EQ(SetLocaleInfoA(GetSystemDefaultLCID(), 30, QStringLiteral("dd/MM/yyyy")), 0) << "not held";
    EXPECT_EQ(SetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SSHORTDATE, QString()), 0);
    // This is an ASSERT so that the store and regional reads below are never checked after a
    // failed write.
    ASSERT_NE(SetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SSHORTDATE, QStringLiteral("yyyy.MM.dd")), 0);
    EXPECT_EQ(RegistroSistema().leValor(QStringLiteral("HKEY_CURRENT_USER"),
                                        QStringLiteral("control panel\\international"),
                                        QStringLiteral("sShortDate")),
              QStringLiteral("yyyy.MM.dd"));
    // ConfiguracaoRegional::fromSystem reads back the short date just written to the store.
    EXPECT_EQ(ConfiguracaoRegional::fromSystem().shortDate, QStringLiteral("yyyy.MM.dd"));

    // A store that does not parse is never overwritten: the setting fails.
    QFile store(arquivoRegistro());
    // The registry store file is overwritten with text that does not parse; the later short-date
    // write is then expected to fail with 0.
    ASSERT_TRUE(store.open(QIODevice::WriteOnly));
    store.write("not a registry store\n");
    store.close();
    EXPECT_EQ(SetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SSHORTDATE, QStringLiteral("dd/MM/yyyy")), 0);
}

}  // namespace
}  // namespace zev
