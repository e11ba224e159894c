// The system root: a root that is not an absolute path, or that holds ":" or ";" (which would split
// the installed programs' library path into entries of its own), is refused, and nothing is read or
// written under it.
#include "common/AmbienteTeste.h"
#include "platform/core/RaizesSistema.h"
#include "platform/core/RegistroSistema.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace zev {
namespace {

TEST(RaizesSistema, ARootThatIsNotAbsoluteOrHoldsASeparatorOfPathsIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString naoCompleto = QStringLiteral("o caminho não é completo (deve começar por /)");
    const QString separador = QStringLiteral("o caminho contém \":\" ou \";\"");
    const struct {
        QString raiz;
        std::optional<QString> motivo;
    } casos[] = {
        {dir.filePath(QStringLiteral("sistema")), std::nullopt},
        {dir.filePath(QStringLiteral("com espaço/sistema")), std::nullopt},
        {QStringLiteral("sistema"), naoCompleto},
        {QStringLiteral("./sistema"), naoCompleto},
        {QStringLiteral("C:\\Windows"), naoCompleto},
        {dir.filePath(QStringLiteral("a:b")), separador},
        {dir.filePath(QStringLiteral("a;b")), separador},
        {dir.path() + QStringLiteral(":lib"), separador},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.raiz.toStdString());
        EXPECT_EQ(motivoCaminhoRecusado(c.raiz), c.motivo);
        const teste::AmbienteTemporario ambiente(dir.filePath(QStringLiteral("home")), c.raiz);
        if (!c.motivo) {
            EXPECT_EQ(raizSistema(), QDir::cleanPath(c.raiz));
            EXPECT_TRUE(confereRaizSistema().ok());
            continue;
        }
        EXPECT_EQ(raizSistema(), QString());
        EXPECT_EQ(arquivoRegistro(), QString());
        const Resultado<void> raiz = confereRaizSistema();
        ASSERT_FALSE(raiz.ok());
        EXPECT_EQ(raiz.falha().tipo, TipoFalha::Recusa);
        const QString& erro = raiz.falha().mensagem;
        EXPECT_TRUE(erro.contains(c.raiz)) << erro.toStdString();
        EXPECT_TRUE(erro.contains(*c.motivo)) << erro.toStdString();
        // The registry store has no file: nothing is written anywhere.
        const QStringList antes = teste::arvore(dir.path());
        RegistroSistema registro;
        EXPECT_FALSE(registro.criaChave(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\X")));
        EXPECT_EQ(teste::arvore(dir.path()), antes);
        EXPECT_FALSE(QDir(QStringLiteral("sistema")).exists());
    }
}

}  // namespace
}  // namespace zev
