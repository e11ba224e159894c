#include "platform/assinatura/AssinaturaCodigo.h"

#include <QBuffer>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <variant>

namespace zev {

namespace {

template <auto Free> struct Liberador {
    template <typename T> void operator()(T* p) const { Free(p); }
};
using Cms = std::unique_ptr<CMS_ContentInfo, Liberador<CMS_ContentInfo_free>>;
using Bio = std::unique_ptr<BIO, Liberador<BIO_free>>;
using Store = std::unique_ptr<X509_STORE, Liberador<X509_STORE_free>>;
void liberaPilha(STACK_OF(X509) * pilha)
{
    sk_X509_pop_free(pilha, X509_free);
}
using Pilha = std::unique_ptr<STACK_OF(X509), Liberador<liberaPilha>>;

constexpr qint64 kBlocoLeitura = 1 << 20;

// A source of the first `restante` bytes of a device, for the digest of the content. The digest asks
// for a few kilobytes at a time; the device is read in larger blocks.
struct LeituraConteudo {
    QIODevice* arquivo;
    qint64 restante;  // not yet handed to the digest
    bool falhou = false;
    QByteArray bloco = QByteArray(kBlocoLeitura, Qt::Uninitialized);
    qint64 cheios = 0;  // bytes of bloco read from the device
    qint64 usados = 0;  // of those, handed to the digest
};

int leConteudo(BIO* bio, char* destino, int tamanho)
{
    auto* leitura = static_cast<LeituraConteudo*>(BIO_get_data(bio));
    if (!leitura || tamanho <= 0)
        return -1;
    if (leitura->restante == 0)
        return 0;
    if (leitura->usados == leitura->cheios) {
        leitura->cheios =
            leitura->arquivo->read(leitura->bloco.data(), std::min(kBlocoLeitura, leitura->restante));
        leitura->usados = 0;
        // A content shorter than its file says is a read failure, never the end of the content.
        if (leitura->cheios <= 0) {
            leitura->cheios = 0;
            leitura->falhou = true;
            return -1;
        }
    }
    const qint64 parte = std::min({qint64(tamanho), leitura->cheios - leitura->usados, leitura->restante});
    std::memcpy(destino, leitura->bloco.constData() + leitura->usados, size_t(parte));
    leitura->usados += parte;
    leitura->restante -= parte;
    return int(parte);
}

long controlaConteudo(BIO* bio, int comando, long, void*)
{
    const auto* leitura = static_cast<const LeituraConteudo*>(BIO_get_data(bio));
    switch (comando) {
    case BIO_CTRL_EOF:
        return leitura && leitura->restante == 0 ? 1 : 0;
    case BIO_CTRL_FLUSH:
        return 1;
    default:
        return 0;
    }
}

int criaConteudo(BIO* bio)
{
    BIO_set_init(bio, 1);
    return 1;
}

// The content's source type, made once for the process: BIO type indexes are a finite range.
const BIO_METHOD* metodoConteudo()
{
    static const BIO_METHOD* const metodo = [] {
        BIO_METHOD* novo = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_SOURCE_SINK, "zev-conteudo");
        if (novo && BIO_meth_set_read(novo, leConteudo) == 1 &&
            BIO_meth_set_ctrl(novo, controlaConteudo) == 1 && BIO_meth_set_create(novo, criaConteudo) == 1)
            return static_cast<const BIO_METHOD*>(novo);
        BIO_meth_free(novo);
        return static_cast<const BIO_METHOD*>(nullptr);
    }();
    return metodo;
}

// The signer's digest is SHA-256 or stronger: MD5 and SHA-1 no longer resist forgery.
bool resumoForte(CMS_SignerInfo* info)
{
    X509_ALGOR* resumo = nullptr;
    CMS_SignerInfo_get0_algs(info, nullptr, nullptr, &resumo, nullptr);
    if (!resumo)
        return false;
    const ASN1_OBJECT* objeto = nullptr;
    X509_ALGOR_get0(&objeto, nullptr, nullptr, resumo);
    switch (OBJ_obj2nid(objeto)) {
    case NID_sha256:
    case NID_sha384:
    case NID_sha512:
    case NID_sha3_256:
    case NID_sha3_384:
    case NID_sha3_512:
        return true;
    default:
        return false;
    }
}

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

// A step of the check: what it found, or the result that ends the check.
template <typename T> using Passo = std::variant<T, ResultadoAssinatura>;

// Where the file's parts lie: the content, then the signature, then a footer of the signature's
// length (four bytes, big-endian) and the mark.
struct Partes {
    qint64 tamanhoConteudo = 0;
    quint32 tamanhoAssinatura = 0;
};

Passo<Partes> localizaAssinatura(QIODevice& arquivo)
{
    const qint64 tamanho = arquivo.size();
    if (tamanho < kTamanhoRodape)
        return ResultadoAssinatura::SemAssinatura;
    QByteArray rodape;
    if (!arquivo.seek(tamanho - kTamanhoRodape) ||
        (rodape = arquivo.read(kTamanhoRodape)).size() != kTamanhoRodape)
        return ResultadoAssinatura::ArquivoIlegivel;
    if (!rodape.endsWith(kMarcaAssinatura))
        return ResultadoAssinatura::SemAssinatura;
    const auto* bytes = reinterpret_cast<const unsigned char*>(rodape.constData());
    const quint32 tamanhoAssinatura =
        (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) | (quint32(bytes[2]) << 8) | bytes[3];
    if (tamanhoAssinatura == 0 || qint64(tamanhoAssinatura) > tamanho - kTamanhoRodape)
        return ResultadoAssinatura::SemAssinatura;
    if (tamanhoAssinatura > kTamanhoMaximoAssinatura)
        return ResultadoAssinatura::AssinaturaInvalida;
    return Partes{tamanho - kTamanhoRodape - qint64(tamanhoAssinatura), tamanhoAssinatura};
}

// The carried signature as a detached CMS signed-data structure with exactly one signer.
Passo<Cms> leCms(QIODevice& arquivo, const Partes& partes)
{
    QByteArray assinatura;
    if (!arquivo.seek(partes.tamanhoConteudo) ||
        (assinatura = arquivo.read(qint64(partes.tamanhoAssinatura))).size() !=
            qint64(partes.tamanhoAssinatura))
        return ResultadoAssinatura::ArquivoIlegivel;

    // The CMS structure must use every byte of the signature.
    const auto* inicio = reinterpret_cast<const unsigned char*>(assinatura.constData());
    const unsigned char* cursor = inicio;
    Cms cms(d2i_CMS_ContentInfo(nullptr, &cursor, long(partes.tamanhoAssinatura)));
    ERR_clear_error();
    if (!cms || cursor != inicio + partes.tamanhoAssinatura ||
        OBJ_obj2nid(CMS_get0_type(cms.get())) != NID_pkcs7_signed || CMS_is_detached(cms.get()) != 1)
        return ResultadoAssinatura::AssinaturaInvalida;
    if (sk_CMS_SignerInfo_num(CMS_get0_SignerInfos(cms.get())) != 1)
        return ResultadoAssinatura::SignatarioErrado;
    return cms;
}

// The signer is looked for among the embedded certificates by its fingerprint alone; it must be the
// certificate the signer information names. A certificate that merely shares its issuer and serial
// never stands in for it. The certificate found belongs to the CMS structure.
Passo<X509*> certificadoFixado(CMS_ContentInfo* cms, CMS_SignerInfo* info, const QByteArray& pinnedSha256)
{
    X509* fixado = nullptr;
    bool algumNomeado = false;
    Pilha certificados(CMS_get1_certs(cms));
    for (int i = 0; certificados && i < sk_X509_num(certificados.get()); ++i) {
        X509* certificado = sk_X509_value(certificados.get(), i);
        const bool nomeado = CMS_SignerInfo_cert_cmp(info, certificado) == 0;
        algumNomeado = algumNomeado || nomeado;
        if (nomeado && !fixado && pinnedSha256.size() == 32 && impressaoDigital(certificado) == pinnedSha256)
            fixado = certificado;
    }
    if (!algumNomeado)
        return ResultadoAssinatura::AssinaturaInvalida;
    if (!fixado)
        return ResultadoAssinatura::SignatarioErrado;
    return fixado;
}

// The signer's certificate is meant for code signing, and its digest is strong enough.
std::optional<ResultadoAssinatura> confereSignatario(X509* fixado, CMS_SignerInfo* info)
{
    if (!(X509_get_extension_flags(fixado) & EXFLAG_XKUSAGE) ||
        !(X509_get_extended_key_usage(fixado) & XKU_CODE_SIGN))
        return ResultadoAssinatura::SemUsoAssinatura;
    if (!resumoForte(info))
        return ResultadoAssinatura::ResumoFraco;
    return std::nullopt;
}

// What the signature is verified against: a store whose only trust anchor is the pinned certificate
// (the chain may end at it even when it is not self-signed; no default paths), and the pinned
// certificate alone as the signer's candidate, so that the embedded ones are not searched.
struct Ancora {
    Store store;
    Pilha somenteFixado;
};

Passo<Ancora> somenteOFixado(X509* fixado)
{
    Store store(X509_STORE_new());
    if (!store || X509_STORE_add_cert(store.get(), fixado) != 1)
        return ResultadoAssinatura::AssinaturaInvalida;
    X509_STORE_set_purpose(store.get(), X509_PURPOSE_ANY);
    X509_STORE_set_flags(store.get(), X509_V_FLAG_PARTIAL_CHAIN);
    Pilha somenteFixado(sk_X509_new_null());
    if (!somenteFixado || X509_up_ref(fixado) != 1)
        return ResultadoAssinatura::AssinaturaInvalida;
    if (sk_X509_push(somenteFixado.get(), fixado) <= 0) {
        X509_free(fixado);
        return ResultadoAssinatura::AssinaturaInvalida;
    }
    return Ancora{std::move(store), std::move(somenteFixado)};
}

// The signature verified over the first `tamanhoConteudo` bytes of the device, which go through the
// digest block by block.
std::optional<ResultadoAssinatura> verificaConteudo(CMS_ContentInfo* cms, const Ancora& ancora,
                                                    QIODevice& arquivo, qint64 tamanhoConteudo)
{
    if (!arquivo.seek(0))
        return ResultadoAssinatura::ArquivoIlegivel;
    const BIO_METHOD* metodo = metodoConteudo();
    if (!metodo)
        return ResultadoAssinatura::AssinaturaInvalida;
    LeituraConteudo leitura{&arquivo, tamanhoConteudo};
    Bio conteudo(BIO_new(metodo));
    if (!conteudo)
        return ResultadoAssinatura::AssinaturaInvalida;
    BIO_set_data(conteudo.get(), &leitura);
    const int ok = CMS_verify(cms, ancora.somenteFixado.get(), ancora.store.get(), conteudo.get(), nullptr,
                              CMS_BINARY | CMS_NOINTERN);
    ERR_clear_error();
    conteudo.reset();
    if (leitura.falhou)
        return ResultadoAssinatura::ArquivoIlegivel;
    if (ok != 1 || leitura.restante != 0)
        return ResultadoAssinatura::AssinaturaInvalida;
    return std::nullopt;
}

// Whether the certificate that verified the signature is the pinned one, and the only signer.
bool soOFixadoAssinou(CMS_ContentInfo* cms, const QByteArray& pinnedSha256)
{
    STACK_OF(X509)* signatarios = CMS_get0_signers(cms);
    const bool soOFixado = signatarios && sk_X509_num(signatarios) == 1 &&
                           impressaoDigital(sk_X509_value(signatarios, 0)) == pinnedSha256;
    sk_X509_free(signatarios);
    return soOFixado;
}

}  // namespace

QByteArray impressaoDigitalSha256(const QString& texto)
{
    QString hex = texto.trimmed();
    hex.remove(QLatin1Char(':'));
    if (hex.size() != 64)
        return {};
    for (const QChar c : hex)
        if (!(c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'))))
            return {};
    return QByteArray::fromHex(hex.toLatin1());
}

VerificacaoAssinatura verificaAssinatura(QIODevice& arquivo, const QByteArray& pinnedSha256)
{
    VerificacaoAssinatura verificacao;
    const auto resultado = [&verificacao](ResultadoAssinatura r) {
        verificacao.resultado = r;
        return verificacao;
    };
    const Passo<Partes> partes = localizaAssinatura(arquivo);
    if (const auto* falha = std::get_if<ResultadoAssinatura>(&partes))
        return resultado(*falha);
    const qint64 tamanhoConteudo = std::get<Partes>(partes).tamanhoConteudo;
    verificacao.tamanhoConteudo = tamanhoConteudo;

    Passo<Cms> lida = leCms(arquivo, std::get<Partes>(partes));
    if (const auto* falha = std::get_if<ResultadoAssinatura>(&lida))
        return resultado(*falha);
    const Cms cms = std::move(std::get<Cms>(lida));
    CMS_SignerInfo* info = sk_CMS_SignerInfo_value(CMS_get0_SignerInfos(cms.get()), 0);

    const Passo<X509*> encontrado = certificadoFixado(cms.get(), info, pinnedSha256);
    if (const auto* falha = std::get_if<ResultadoAssinatura>(&encontrado))
        return resultado(*falha);
    X509* fixado = std::get<X509*>(encontrado);
    if (const std::optional<ResultadoAssinatura> falha = confereSignatario(fixado, info))
        return resultado(*falha);

    const Passo<Ancora> ancora = somenteOFixado(fixado);
    if (const auto* falha = std::get_if<ResultadoAssinatura>(&ancora))
        return resultado(*falha);
    if (const std::optional<ResultadoAssinatura> falha =
            verificaConteudo(cms.get(), std::get<Ancora>(ancora), arquivo, tamanhoConteudo))
        return resultado(*falha);
    return resultado(soOFixadoAssinou(cms.get(), pinnedSha256) ? ResultadoAssinatura::Valida
                                                               : ResultadoAssinatura::SignatarioErrado);
}

VerificacaoAssinatura verificaAssinatura(const QByteArray& arquivoAssinado, const QByteArray& pinnedSha256)
{
    QBuffer buffer;
    buffer.setData(arquivoAssinado);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    return verificaAssinatura(buffer, pinnedSha256);
}

VerificacaoAssinatura verificaAssinaturaArquivo(const QString& caminho, const QByteArray& pinnedSha256)
{
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return verificaAssinatura(file, pinnedSha256);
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
    case ResultadoAssinatura::ResumoFraco:
        return QStringLiteral("a assinatura do arquivo usa um resumo fraco (anterior ao SHA-256)");
    case ResultadoAssinatura::ArquivoIlegivel:
        return QStringLiteral("não foi possível ler o arquivo");
    }
    return {};
}

}  // namespace zev
