// The result type: a success gives its value and no failure, a failure gives its kind, errno and reason
// and no value, and neither is ever read as the other.
#include "platform/core/Resultado.h"

#include <QStringList>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>
#include <variant>

namespace zev {
namespace {

// A failure is never taken for a success by a conversion: no result reads as bool, and a bare value
// does not become a success unnamed.
static_assert(!std::is_constructible_v<bool, Resultado<int>>);
static_assert(!std::is_constructible_v<bool, Resultado<void>>);
static_assert(!std::is_convertible_v<int, Resultado<int>>);
static_assert(!std::is_default_constructible_v<Resultado<void>>);

const FalhaOperacao kSemEspaco{TipoFalha::Gravacao, ENOSPC, QStringLiteral("não foi possível gravar /tmp/x")};

TEST(Resultado, ASuccessGivesItsValueAndNoFailure)
{
    const Resultado<QStringList> resultado(QStringList{QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_TRUE(resultado.ok());
    EXPECT_EQ(resultado.valor(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_THROW((void)resultado.falha(), std::bad_variant_access);

    const Resultado<void> feito = Resultado<void>::sucesso();
    EXPECT_TRUE(feito.ok());
    EXPECT_THROW((void)feito.falha(), std::bad_optional_access);
}

TEST(Resultado, AFailureGivesItsKindErrnoAndReasonAndNoValue)
{
    const Resultado<int> resultado = kSemEspaco;
    EXPECT_FALSE(resultado.ok());
    EXPECT_EQ(resultado.falha().tipo, TipoFalha::Gravacao);
    EXPECT_EQ(resultado.falha().erro, ENOSPC);
    EXPECT_EQ(resultado.falha().mensagem, kSemEspaco.mensagem);
    EXPECT_THROW((void)resultado.valor(), std::bad_variant_access);

    const Resultado<void> falhou = kSemEspaco;
    EXPECT_FALSE(falhou.ok());
    EXPECT_EQ(falhou.falha(), kSemEspaco);
}

TEST(Resultado, AFailurePassedOnStaysWhole)
{
    const auto grava = []() -> Resultado<void> { return kSemEspaco; };
    const auto instala = [&]() -> Resultado<int> {
        if (const Resultado<void> gravado = grava(); !gravado.ok())
            return gravado.falha();
        return Resultado<int>(1);
    };
    const Resultado<int> resultado = instala();
    ASSERT_FALSE(resultado.ok());
    EXPECT_EQ(resultado.falha(), kSemEspaco);
}

}  // namespace
}  // namespace zev
