/*
 * Checks a signed program file: reads the big-endian length and the marker at its end, parses the
 * CMS structure stored before them, and verifies that structure against the bytes before it, with
 * the pinned certificate as the only trust anchor. Every OpenSSL object is held in a unique_ptr
 * whose deleter calls the matching free function, so each early return releases what was made.
 * verificaAssinaturaArquivo reads a whole file and hands it to verificaAssinatura.
 * impressaoDigitalSha256 turns fingerprint text into the bytes that check compares, and descreve
 * gives each outcome its message.
 */
#include "platform/core/AssinaturaCodigo.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <cstring>
#include <memory>

namespace zev {

namespace {

// Deleter that calls the free function given as template argument, so one template serves every
// OpenSSL handle type.
template <auto Free> struct Liberador {
    template <typename T> void operator()(T* p) const { Free(p); }
};
using Cms = std::unique_ptr<CMS_ContentInfo, Liberador<CMS_ContentInfo_free>>;
using Bio = std::unique_ptr<BIO, Liberador<BIO_free>>;
using Store = std::unique_ptr<X509_STORE, Liberador<X509_STORE_free>>;
// Frees each certificate as well as the stack, since CMS_get1_certs hands the caller a reference
// to every certificate it returns.
void liberaPilha(STACK_OF(X509) * pilha)
{
    sk_X509_pop_free(pilha, X509_free);
}
using Pilha = std::unique_ptr<STACK_OF(X509), Liberador<liberaPilha>>;

// Marker length without the terminating zero: 8 for "ZEVASSIN", so the trailer is 12 bytes with
// the 4-byte length.
constexpr qsizetype kTamanhoMarca = sizeof(kMarcaAssinatura) - 1;
constexpr qsizetype kTamanhoRodape = 4 + kTamanhoMarca;

QByteArray impressaoDigital(X509* certificado)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (X509_digest(certificado, EVP_sha256(), digest, &length) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char*>(digest), int(length));
}

}  // namespace

QByteArray impressaoDigitalSha256(const QString& texto)
{
    QString hex = texto.trimmed();
    hex.remove(QLatin1Char(':'));
    // Example: 32 colon-separated pairs leave 64 digits once the colons go; any other count, or a
    // character that is not hexadecimal, gives an empty array.
    if (hex.size() != 64)
        return {};
    for (const QChar c : hex)
        if (!(c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
            return {};
    return QByteArray::fromHex(hex.toLatin1());
}

ResultadoAssinatura verificaAssinatura(const QByteArray& arquivo, const QByteArray& pinnedSha256)
{
    if (arquivo.size() < kTamanhoRodape || !arquivo.endsWith(kMarcaAssinatura))
        return ResultadoAssinatura::SemAssinatura;
    const auto* tamanho =
        reinterpret_cast<const unsigned char*>(arquivo.constData()) + arquivo.size() - kTamanhoRodape;
    // Big-endian: bytes 00 00 01 2C give 300.
    const quint32 tamanhoAssinatura =
        (quint32(tamanho[0]) << 24) | (quint32(tamanho[1]) << 16) | (quint32(tamanho[2]) << 8) | tamanho[3];
    // A zero or oversized length means no signature. Example: a 1000-byte file with length 300
    // leaves 1000 - 12 - 300 = 688 content bytes.
    if (tamanhoAssinatura == 0 || tamanhoAssinatura > quint64(arquivo.size() - kTamanhoRodape))
        return ResultadoAssinatura::SemAssinatura;
    const qsizetype tamanhoConteudo = arquivo.size() - kTamanhoRodape - qsizetype(tamanhoAssinatura);

    // The CMS structure must use every byte of the signature.
    const auto* inicio = reinterpret_cast<const unsigned char*>(arquivo.constData()) + tamanhoConteudo;
    const unsigned char* cursor = inicio;
    // d2i advances the cursor past what it parsed, so comparing the cursor with the end detects
    // bytes the structure did not use.
    Cms cms(d2i_CMS_ContentInfo(nullptr, &cursor, long(tamanhoAssinatura)));
    if (!cms || cursor != inicio + tamanhoAssinatura ||
        OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed || !CMS_is_detached(cms.get()))
        return ResultadoAssinatura::AssinaturaInvalida;
    if (sk_CMS_SignerInfo_num(CMS_get0_SignerInfos(cms.get())) != 1)
        return ResultadoAssinatura::SignatarioErrado;

    // The pinned certificate is the only trust anchor; the chain may end at it even when it is not
    // self-signed. No default paths.
    Pilha certificados(CMS_get1_certs(cms.get()));
    X509* signatario = nullptr;
    CMS_SignerInfo* info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);
    // With no certificates in the structure the loop is skipped and the file is rejected below.
    for (int i = 0; certificados && i < sk_X509_num(certificados.get()); ++i)
        if (CMS_SignerInfo_cert_cmp(info, sk_X509_value(certificados.get(), i)) == 0)
            signatario = sk_X509_value(certificados.get(), i);
    if (!signatario)
        return ResultadoAssinatura::AssinaturaInvalida;
    // A pin of any length but 32 is refused before any comparison.
    if (pinnedSha256.size() != 32 || impressaoDigital(signatario) != pinnedSha256)
        return ResultadoAssinatura::SignatarioErrado;
    if (!(X509_get_extension_flags(signatario) & EXFLAG_XKUSAGE) ||
        !(X509_get_extended_key_usage(signatario) & XKU_CODE_SIGN))
        return ResultadoAssinatura::SemUsoAssinatura;

    Store store(X509_STORE_new());
    if (!store || X509_STORE_add_cert(store.get(), signatario) != 1)
        return ResultadoAssinatura::AssinaturaInvalida;
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    // Partial-chain verification lets the chain stop at the pinned certificate even when it is not
    // self-signed; the purpose is left open because code signing was checked above.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
    Bio conteudo(BIO_new_mem_buf(arquivo.constData(), int(tamanhoConteudo)));
    if (!conteudo)
        return ResultadoAssinatura::AssinaturaInvalida;
    // CMS_BINARY verifies the content bytes unchanged, with no line-ending translation.
    const int ok = CMS_verify(cms.get(), nullptr, store.get(), conteudo.get(), nullptr, CMS_BINARY);
    // Clears OpenSSL's per-thread error queue so a failure here leaves nothing behind for later
    // calls.
    ERR_clear_error();
    return ok == 1 ? ResultadoAssinatura::Valida : ResultadoAssinatura::AssinaturaInvalida;
}

ResultadoAssinatura verificaAssinaturaArquivo(const QString& caminho, const QByteArray& pinnedSha256)
{
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        return ResultadoAssinatura::ArquivoIlegivel;
    // The whole file is held in memory; a read error counts as unreadable.
    const QByteArray conteudo = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ResultadoAssinatura::ArquivoIlegivel;
    return verificaAssinatura(conteudo, pinnedSha256);
}

QString descreve(ResultadoAssinatura resultado)
{
    switch (resultado) {
    case ResultadoAssinatura::Valida:
        return QStringLiteral("assinatura válida");
    case ResultadoAssinatura::SemAssinatura:
        return QStringLiteral("o arquivo não está assinado");
    case ResultadoAssinatura::AssinaturaInvalida:
        return QStringLiteral("a assinatura do arquivo não é válida");
    case ResultadoAssinatura::SignatarioErrado:
        return QStringLiteral("o arquivo não foi assinado pela ZEV");
    case ResultadoAssinatura::SemUsoAssinatura:
        return QStringLiteral("o certificado do arquivo não serve para assinar programas");
    case ResultadoAssinatura::ArquivoIlegivel:
        return QStringLiteral("não foi possível ler o arquivo");
    }
    // Reached only for a value outside the enumeration.
    return {};
}

}  // namespace zev
