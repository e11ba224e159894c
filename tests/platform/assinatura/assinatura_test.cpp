// The signature check against signers made at test time.
#include "common/AssinanteTeste.h"
#include "platform/assinatura/AssinaturaCodigo.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace zev {
namespace {

class Assinatura : public testing::Test {
  protected:
    static void SetUpTestSuite()
    {
        s_pasta = new QTemporaryDir;
        s_vendedor = teste::criaAssinante(s_pasta->path(), QStringLiteral("vendedor"));
        s_intruso = teste::criaAssinante(s_pasta->path(), QStringLiteral("intruso"));
        // Going by the cases below, the extra arguments give s_semUso a certificate that is not
        // allowed for code signing and s_expirado an expired one. s_semExtensao carries no
        // extended key usage at all.
        s_semUso = teste::criaAssinante(s_pasta->path(), QStringLiteral("sem-uso"), false);
        s_expirado = teste::criaAssinante(s_pasta->path(), QStringLiteral("expirado"), true, true);
        s_semExtensao = teste::criaAssinanteSemUsoEstendido(s_pasta->path(), QStringLiteral("sem-extensao"));
        s_emissor = teste::criaAssinanteEmissor(s_pasta->path(), QStringLiteral("emissor"));
        s_sombra = teste::criaAssinanteEmitidoPor(s_pasta->path(), QStringLiteral("sombra"), s_emissor);
    }
    // Deleting the QTemporaryDir removes the folder along with every key, certificate and content
    // file written into it.
    static void TearDownTestSuite() { delete s_pasta; }

    // Wraps teste::assinado so that a failure to sign shows up as its own test failure, rather
    // than only as a wrong verification result later. The empty array is still returned.
    static QByteArray assinado(const QByteArray& conteudo, const teste::AssinanteTeste& assinante)
    {
        const QByteArray result = teste::assinado(conteudo, assinante);
        EXPECT_FALSE(result.isEmpty());
        return result;
    }
    // The signature, detached or not, of a small file holding the content.
    static QByteArray assinatura(const QByteArray& conteudo, bool anexada = false)
    {
        // This helper and assinadoCom both overwrite the same "conteudo" file, so each signature
        // must be taken before the next call replaces that content.
        const QString origem = s_pasta->filePath(QStringLiteral("conteudo"));
        QFile file(origem);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo);
        file.close();
        // With anexada true the content is carried inside the signature. The "signature with the
        // content inside" case relies on this and expects that signature to be rejected.
        const QByteArray result = teste::assinaturaCms(origem, s_vendedor, anexada);
        EXPECT_FALSE(result.isEmpty());
        return result;
    }

    // Inline static, so it needs no definition outside the class. It stays null until
    // SetUpTestSuite runs.
    static inline QTemporaryDir* s_pasta = nullptr;
    // The content followed by a signature made with the digest and further certificates given.
    static QByteArray assinadoCom(const QByteArray& conteudo, const teste::AssinanteTeste& assinante,
                                  const QString& resumo, const QStringList& outros = {})
    {
        const QString origem = s_pasta->filePath(QStringLiteral("conteudo"));
        QFile file(origem);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(conteudo);
        file.close();
        // resumo names the digest: the tests pass "sha256", "sha384", "sha1" or "sha224". outros
        // lists further certificates to embed in the signature next to the signer's.
        const QByteArray cms = teste::assinaturaCms(origem, assinante, false, resumo, outros);
        EXPECT_FALSE(cms.isEmpty()) << resumo.toStdString();
        // This is the layout that verificaAssinatura reads: the content unchanged, then a trailer
        // wrapping the detached signature.
        return conteudo + teste::rodapeAssinatura(cms);
    }

    static inline teste::AssinanteTeste s_vendedor, s_intruso, s_semUso, s_expirado, s_semExtensao, s_emissor,
        s_sombra;
};

TEST_F(Assinatura, OnlyTheVendorsWholeSignatureIsValid)
{
    // The pins are raw 32-byte SHA-256 fingerprints, not hex text.
    ASSERT_EQ(s_vendedor.impressaoSha256.size(), 32);
    ASSERT_EQ(s_expirado.impressaoSha256.size(), 32);
    // 17 bytes that hold a NUL, a CR LF pair and a final LF. The explicit length keeps the
    // constructor from stopping at the NUL.
    const QByteArray programa("\x7f"
                              "ELF\r\n\x00\x01 binary \n",
                              17);
    const QByteArray bom = assinado(programa, s_vendedor);
    ASSERT_TRUE(bom.startsWith(programa));

    // Byte 5 lies inside the content, so the signed digest no longer matches.
    QByteArray alterado = bom;
    alterado[5] = 'X';
    QByteArray cortado = bom;
    // This drops one byte 3 bytes past the end of the content, inside the signature. The length
    // stored in the trailer is left as it was, so the split between content and signature moves by
    // one byte and the check fails.
    cortado.remove(programa.size() + 3, 1);
    QByteArray tamanhoGrande = bom;
    // rodapeDeTamanho below shows that the trailer ends with 4 length bytes and an 8-byte marker,
    // so size() - 12 is the first length byte. The "signature length 2^31" case shows that this
    // byte is the most significant one, so 0x7f there asks for far more bytes than the file holds.
    tamanhoGrande[tamanhoGrande.size() - 12] = '\x7f';
    QByteArray tamanhoMaximo = bom;
    // Four 0xff bytes read as 2^32 - 1 and four zero bytes as 0. Both are taken as "no signature",
    // not as a bad one.
    tamanhoMaximo.replace(tamanhoMaximo.size() - 12, 4, QByteArray(4, '\xff'));
    QByteArray tamanhoZero = bom;
    tamanhoZero.replace(tamanhoZero.size() - 12, 4, QByteArray(4, '\0'));

    struct Caso {
        const char* nome;
        QByteArray arquivo;
        QByteArray pin;
        ResultadoAssinatura esperado;
    };
    // SemAssinatura means no usable trailer sits at the very end. AssinaturaInvalida means a
    // trailer was found but the signature fails. That is why trailing garbage reads as unsigned,
    // while a second, bogus trailer reads as invalid.
    const Caso casos[] = {
        {"vendor's signature", bom, s_vendedor.impressaoSha256, ResultadoAssinatura::Valida},
        {"unsigned", programa, s_vendedor.impressaoSha256, ResultadoAssinatura::SemAssinatura},
        {"empty", QByteArray(), s_vendedor.impressaoSha256, ResultadoAssinatura::SemAssinatura},
        {"content changed", alterado, s_vendedor.impressaoSha256, ResultadoAssinatura::AssinaturaInvalida},
        {"signature cut", cortado, s_vendedor.impressaoSha256, ResultadoAssinatura::AssinaturaInvalida},
        {"garbage after the trailer", bom + "lixo", s_vendedor.impressaoSha256,
         ResultadoAssinatura::SemAssinatura},
        {"a second trailer after the first", bom + teste::rodapeAssinatura("x"), s_vendedor.impressaoSha256,
         ResultadoAssinatura::AssinaturaInvalida},
        {"length beyond the file", tamanhoGrande, s_vendedor.impressaoSha256,
         ResultadoAssinatura::SemAssinatura},
        {"length 2^32 - 1", tamanhoMaximo, s_vendedor.impressaoSha256, ResultadoAssinatura::SemAssinatura},
        {"length 0", tamanhoZero, s_vendedor.impressaoSha256, ResultadoAssinatura::SemAssinatura},
        {"signature with the content inside", programa + teste::rodapeAssinatura(assinatura(programa, true)),
         s_vendedor.impressaoSha256, ResultadoAssinatura::AssinaturaInvalida},
        {"another signer", assinado(programa, s_intruso), s_vendedor.impressaoSha256,
         ResultadoAssinatura::SignatarioErrado},
        {"no pin configured", bom, QByteArray(), ResultadoAssinatura::SignatarioErrado},
        {"pinned but not for code signing", assinado(programa, s_semUso), s_semUso.impressaoSha256,
         ResultadoAssinatura::SemUsoAssinatura},
        {"pinned but expired", assinado(programa, s_expirado), s_expirado.impressaoSha256,
         ResultadoAssinatura::AssinaturaInvalida},
        {"pinned without any extended key usage", assinado(programa, s_semExtensao),
         s_semExtensao.impressaoSha256, ResultadoAssinatura::SemUsoAssinatura},
        {"the vendor's key, SHA-384", assinadoCom(programa, s_vendedor, QStringLiteral("sha384")),
         s_vendedor.impressaoSha256, ResultadoAssinatura::Valida},
        {"the vendor's key, SHA-1", assinadoCom(programa, s_vendedor, QStringLiteral("sha1")),
         s_vendedor.impressaoSha256, ResultadoAssinatura::ResumoFraco},
        {"the vendor's key, SHA-224", assinadoCom(programa, s_vendedor, QStringLiteral("sha224")),
         s_vendedor.impressaoSha256, ResultadoAssinatura::ResumoFraco},
        // A certificate issued by the pinned one (which may issue) under the pinned one's own serial, both
        // embedded: it matches the signer information too, but it is not the pinned certificate.
        {"signed by a certificate sharing the pinned one's issuer and serial",
         assinadoCom(programa, s_sombra, QStringLiteral("sha256"), {s_emissor.certificado}),
         s_emissor.impressaoSha256, ResultadoAssinatura::AssinaturaInvalida},
        {"the pinned certificate that may issue, signing itself", assinado(programa, s_emissor),
         s_emissor.impressaoSha256, ResultadoAssinatura::Valida},
    };
    // SCOPED_TRACE tags any failure with the case's name.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        EXPECT_EQ(verificaAssinatura(caso.arquivo, caso.pin).resultado, caso.esperado);
    }
    // tamanhoConteudo is where the content ends: 17, the bytes before the trailer.
    EXPECT_EQ(verificaAssinatura(bom, s_vendedor.impressaoSha256).tamanhoConteudo, programa.size());
}

TEST_F(Assinatura, AContentLongerThanAReadIsCheckedWhole)
{
    // 3 × 1024 × 1024 + 7 = 3145735 bytes. The odd size leaves a partial final read. Byte i is i ×
    // 31 mod 251, for example i = 10 gives 310 mod 251 = 59, so no two nearby chunks are the same.
    QByteArray grande(3 * 1024 * 1024 + 7, '\0');
    for (qsizetype i = 0; i < grande.size(); ++i)
        grande[i] = char(i * 31 % 251);
    const QByteArray bom = assinado(grande, s_vendedor);
    EXPECT_TRUE(verificaAssinatura(bom, s_vendedor.impressaoSha256).valida());
    QByteArray fimMudado = bom;
    // Flipping the low bit of the last content byte shows that the final, partial read also enters
    // the digest.
    fimMudado[grande.size() - 1] = char(fimMudado[grande.size() - 1] ^ 1);
    EXPECT_EQ(verificaAssinatura(fimMudado, s_vendedor.impressaoSha256).resultado,
              ResultadoAssinatura::AssinaturaInvalida);
}

// A signed file of any length, held as a few bytes: its first bytes, zeros up to its trailer, and the
// trailer. Nothing of its length is ever allocated.
class ArquivoEsparso : public QIODevice {
  public:
    // The device opens itself read-only at once, so it is ready to be handed to
    // verificaAssinatura. The caller clips inicio so that it is never longer than tamanhoConteudo.
    ArquivoEsparso(QByteArray inicio, qint64 tamanhoConteudo, QByteArray rodape)
        : m_inicio(std::move(inicio)), m_tamanhoConteudo(tamanhoConteudo), m_rodape(std::move(rodape))
    {
        open(QIODevice::ReadOnly);
    }
    // Being random access, with size() below, lets the checker seek straight to the trailer.
    bool isSequential() const override { return false; }
    // The virtual length is content plus trailer. For example, 2^32 + 3 plus the trailer's size is
    // reported without allocating any of it.
    qint64 size() const override { return m_tamanhoConteudo + m_rodape.size(); }

  protected:
    // Each call serves bytes from pos() in three regions: inicio at the start, zeros up to
    // tamanhoConteudo, then the trailer.
    qint64 readData(char* destino, qint64 maximo) override
    {
        const qint64 posicao = pos();
        // The read is clamped to what is left, so a read at the end returns 0.
        const qint64 parte = std::min(maximo, size() - posicao);
        for (qint64 i = 0; i < parte;) {
            const qint64 p = posicao + i;
            if (p < m_inicio.size()) {
                destino[i++] = m_inicio[p];
            } else if (p >= m_tamanhoConteudo) {
                destino[i++] = m_rodape[p - m_tamanhoConteudo];
            } else {
                // A run of zeros is filled with one memset. It stops at whichever comes first, the
                // end of the request or the start of the trailer. For example, a 65536-byte read
                // at position 7 with tamanhoConteudo 2^31 + 10 is all zeros in one step.
                const qint64 zeros = std::min(parte - i, m_tamanhoConteudo - p);
                std::memset(destino + i, 0, size_t(zeros));
                i += zeros;
            }
        }
        return parte;
    }
    // Writing is refused with -1, which QIODevice reports as an error.
    qint64 writeData(const char*, qint64) override { return -1; }

  private:
    QByteArray m_inicio;
    qint64 m_tamanhoConteudo;
    QByteArray m_rodape;
};

// Contents past 2^31 and 2^32 bytes: a signature over their first bytes must not pass for the whole
// (the digest reads every byte), and a signature length that large is refused before anything is read.
TEST_F(Assinatura, LengthsNear2To31And2To32)
{
    // 7 bytes with a NUL inside. Only the first 3 are ever signed.
    const QByteArray inicio("abc\0def", 7);
    // A vendor signature over "abc" alone. The same trailer is put after contents of every length,
    // so only the first case's content matches it.
    const QByteArray rodapeInicio = teste::rodapeAssinatura(assinatura(inicio.left(3)));
    // Just the 4 length bytes and the 8-byte marker, with no signature bytes before them.
    const auto rodapeDeTamanho = [](const char bytes[4]) { return QByteArray(bytes, 4) + "ZEVASSIN"; };

    struct Caso {
        const char* nome;
        qint64 tamanhoConteudo;
        QByteArray rodape;
        ResultadoAssinatura esperado;
    };
    // 5 << 30 is 5368709120 bytes, more than 2^32. The huge signature lengths therefore fit inside
    // the file, and they must be refused for their size alone.
    const Caso casos[] = {
        {"the first 3 bytes alone", 3, rodapeInicio, ResultadoAssinatura::Valida},
        {"content of 2^31 + 10 bytes signed over its first 3", (qint64(1) << 31) + 10, rodapeInicio,
         ResultadoAssinatura::AssinaturaInvalida},
        {"content of 2^32 + 3 bytes signed over its first 3", (qint64(1) << 32) + 3, rodapeInicio,
         ResultadoAssinatura::AssinaturaInvalida},
        {"signature length 2^31", qint64(5) << 30, rodapeDeTamanho("\x80\x00\x00\x00"),
         ResultadoAssinatura::AssinaturaInvalida},
        {"signature length 2^32 - 1", qint64(5) << 30, rodapeDeTamanho("\xff\xff\xff\xff"),
         ResultadoAssinatura::AssinaturaInvalida},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // inicio is clipped to the content length, so the 3-byte case holds just "abc".
        ArquivoEsparso arquivo(inicio.left(std::min<qint64>(caso.tamanhoConteudo, inicio.size())),
                               caso.tamanhoConteudo, caso.rodape);
        EXPECT_EQ(verificaAssinatura(arquivo, s_vendedor.impressaoSha256).resultado, caso.esperado);
    }
}

TEST_F(Assinatura, FileCheckAndFingerprintText)
{
    const QString caminho = s_pasta->filePath(QStringLiteral("em-disco"));
    QFile file(caminho);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The check must report as content length exactly the byte size of this literal, whatever
    // multibyte form the source gives "ú".
    file.write(assinado("conteúdo", s_vendedor));
    file.close();
    const VerificacaoAssinatura verificacao = verificaAssinaturaArquivo(caminho, s_vendedor.impressaoSha256);
    EXPECT_EQ(verificacao.resultado, ResultadoAssinatura::Valida);
    EXPECT_EQ(verificacao.tamanhoConteudo, QByteArray("conteúdo").size());
    // A missing file gives ArquivoIlegivel, which is kept apart from an unsigned file.
    EXPECT_EQ(
        verificaAssinaturaArquivo(s_pasta->filePath(QStringLiteral("nenhum")), s_vendedor.impressaoSha256)
            .resultado,
        ResultadoAssinatura::ArquivoIlegivel);

    // Colon-separated uppercase hex, 95 characters for 32 bytes. Plain lowercase hex without
    // colons is accepted too.
    const QString hex = QString::fromLatin1(s_vendedor.impressaoSha256.toHex(':').toUpper());
    EXPECT_EQ(impressaoDigitalSha256(hex), s_vendedor.impressaoSha256);
    EXPECT_EQ(impressaoDigitalSha256(QString::fromLatin1(s_vendedor.impressaoSha256.toHex())),
              s_vendedor.impressaoSha256);
    EXPECT_TRUE(impressaoDigitalSha256(QString()).isEmpty());
    // 60 characters is too short. 64 'g' characters have the right length but are not hex. The
    // empty result is the only sign that the text was rejected.
    EXPECT_TRUE(impressaoDigitalSha256(hex.left(60)).isEmpty());
    EXPECT_TRUE(impressaoDigitalSha256(QString(64, QLatin1Char('g'))).isEmpty());
}

}  // namespace
}  // namespace zev
