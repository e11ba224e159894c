// The code-signature check against signers made at test time.
#include "common/AssinanteTeste.h"
#include "platform/core/AssinaturaCodigo.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

// The fixture shares one temporary folder and three signers across every test in the suite, since
// gtest runs SetUpTestSuite once before the first test and TearDownTestSuite once after the last.
class Assinatura : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_vendedor = teste::criaAssinante(s_pasta->path(), QStringLiteral("vendedor"));
        s_intruso = teste::criaAssinante(s_pasta->path(), QStringLiteral("intruso"));
        // The third signer is made with the trailing false; the case below pins its own
        // fingerprint and still expects SemUsoAssinatura.
        s_semUso = teste::criaAssinante(s_pasta->path(), QStringLiteral("sem-uso"), false);
    }
    static void TearDownTestSuite() { delete s_pasta; }

    // Writes the content to "programa", signs it into "programa.assinado" and returns the signed
    // bytes; each call overwrites both files. EXPECT is used instead of ASSERT because gtest's
    // ASSERT macros can only be used in functions returning void.
    static QByteArray assinado(const QByteArray& conteudo, const teste::AssinanteTeste& assinante)
    {
        const QString origem = s_pasta->filePath(QStringLiteral("programa"));
        const QString destino = s_pasta->filePath(QStringLiteral("programa.assinado"));
        QFile file(origem);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo);
        file.close();
        EXPECT_TRUE(teste::assinaArquivo(origem, assinante, destino));
        QFile result(destino);
        EXPECT_TRUE(result.open(QIODevice::ReadOnly));
        return result.readAll();
    }

    static inline QTemporaryDir* s_pasta = nullptr;
    static inline teste::AssinanteTeste s_vendedor, s_intruso, s_semUso;
};

TEST_F(Assinatura, OnlyTheVendorsWholeSignatureIsValid)
{
    // The pin is the raw 32-byte SHA-256 digest, not its hex text.
    ASSERT_EQ(s_vendedor.impressaoSha256.size(), 32);
    // The explicit length 17 keeps the NUL byte and what follows it: 1 + "ELF\r\n" 5 + 2 control
    // bytes + " binary " 8 + "\n" 1 = 17.
    const QByteArray programa("\x7f"
                              "ELF\r\n\x00\x01 binary \n",
                              17);
    const QByteArray bom = assinado(programa, s_vendedor);
    // The signature is appended after the unchanged program bytes.
    ASSERT_TRUE(bom.startsWith(programa));

    QByteArray alterado = bom;
    // Index 5 is the '\n' of "\r\n", inside the program part, so the signature stays but no longer
    // matches what it covers.
    alterado[5] = 'X';
    QByteArray cortado = bom;
    // Removes byte 20 (17 + 3), inside the appended data, shrinking the file by one.
    cortado.remove(programa.size() + 3, 1);
    QByteArray tamanhoGrande = bom;
    // A byte 12 from the end set to 0x7f is expected to give SemAssinatura rather than
    // AssinaturaInvalida.
    tamanhoGrande[tamanhoGrande.size() - 12] = '\x7f';

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QByteArray pin;
        ResultadoAssinatura esperado;
    };
    // An empty pin matches no signer, and a matching pin alone is not enough when the signer lacks
    // code-signing use.
    const Caso casos[] = {
        {"vendor's signature", bom, s_vendedor.impressaoSha256, ResultadoAssinatura::Valida},
        {"unsigned", programa, s_vendedor.impressaoSha256, ResultadoAssinatura::SemAssinatura},
        {"empty", QByteArray(), s_vendedor.impressaoSha256, ResultadoAssinatura::SemAssinatura},
        {"content changed", alterado, s_vendedor.impressaoSha256, ResultadoAssinatura::AssinaturaInvalida},
        {"signature cut", cortado, s_vendedor.impressaoSha256, ResultadoAssinatura::AssinaturaInvalida},
        {"length beyond the file", tamanhoGrande, s_vendedor.impressaoSha256,
         ResultadoAssinatura::SemAssinatura},
        {"another signer", assinado(programa, s_intruso), s_vendedor.impressaoSha256,
         ResultadoAssinatura::SignatarioErrado},
        {"no pin configured", bom, QByteArray(), ResultadoAssinatura::SignatarioErrado},
        {"pinned but not for code signing", assinado(programa, s_semUso), s_semUso.impressaoSha256,
         ResultadoAssinatura::SemUsoAssinatura},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(verificaAssinatura(caso.arquivo, caso.pin), caso.esperado);
    }
}

TEST_F(Assinatura, FileCheckAndFingerprintText)
{
    const QString caminho = s_pasta->filePath(QStringLiteral("em-disco"));
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(assinado("conteúdo", s_vendedor));
    file.close();
    EXPECT_EQ(verificaAssinaturaArquivo(caminho, s_vendedor.impressaoSha256), ResultadoAssinatura::Valida);
    EXPECT_EQ(
        verificaAssinaturaArquivo(s_pasta->filePath(QStringLiteral("nenhum")), s_vendedor.impressaoSha256),
        ResultadoAssinatura::ArquivoIlegivel);

    // Upper-case colon-separated hex and plain lower-case hex both parse to the same 32 bytes.
    // Empty text, the first 60 of the 95 colon-form characters, and non-hex characters all give an
    // empty array.
    const QString hex = QString::fromLatin1(s_vendedor.impressaoSha256.toHex(':').toUpper());
    EXPECT_EQ(impressaoDigitalSha256(hex), s_vendedor.impressaoSha256);
    EXPECT_EQ(impressaoDigitalSha256(QString::fromLatin1(s_vendedor.impressaoSha256.toHex())),
              s_vendedor.impressaoSha256);
    EXPECT_TRUE(impressaoDigitalSha256(QString()).isEmpty());
    EXPECT_TRUE(impressaoDigitalSha256(hex.left(60)).isEmpty());
    EXPECT_TRUE(impressaoDigitalSha256(QString(64, QLatin1Char('g'))).isEmpty());
}

}  // namespace
}  // namespace zev
