// The code-signature check of a downloaded file: the whole input is the signed file.
//
// The check pins a test signer: the certificate the seeds named "valida_*" are signed with (a P-256
// key made once with the openssl command line, used to sign the seeds with tools/assina-arquivo.sh and
// thrown away; only its certificate travels, inside the seeds). So the fuzzer gets past the trailer and
// the CMS structure to the signer checks, CMS_verify and the reader that streams the content through
// the digest. The other seeds are signed by that key with SHA-1 ("resumo_sha1") and by a certificate
// it issued under its own serial ("sombra").
//
// Invariants: the check gives the same answer twice; a file accepted under the pinned signer is refused
// once a byte of its content changes, and under a pin no certificate has (zeros) nothing is accepted;
// a file whose trailer does not fit reads as unsigned; every answer is described in words; a
// fingerprint text gives 32 bytes or nothing.
#include "comum/Fuzz.h"
#include "platform/assinatura/AssinaturaCodigo.h"

#include <QtEndian>

using namespace zev;
using namespace zev::fuzz;

namespace {

const QByteArray& assinanteDeTeste()
{
    static const QByteArray impressao = impressaoDigitalSha256(QStringLiteral(
        "39:F6:A6:9C:E4:D7:06:6F:05:4B:40:F3:60:51:48:1B:07:23:69:95:8E:3D:3A:55:6B:F8:8F:FE:ED:71:04:21"));
    return impressao;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray arquivo(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray& fixada = assinanteDeTeste();
    ZEV_FUZZ_EXIGE(fixada.size() == 32, QStringLiteral("impressão do assinante de teste"));
    const VerificacaoAssinatura v = verificaAssinatura(arquivo, fixada);
    const ResultadoAssinatura r = v.resultado;
    ZEV_FUZZ_EXIGE(verificaAssinatura(arquivo, fixada).resultado == r, descreve(r));
    ZEV_FUZZ_EXIGE(v.tamanhoConteudo < arquivo.size(), QString::number(v.tamanhoConteudo));
    ZEV_FUZZ_EXIGE(!descreve(r).isEmpty(), QString::number(int(r)));
    ZEV_FUZZ_EXIGE(!verificaAssinatura(arquivo, QByteArray(32, '\0')).valida(),
                   QStringLiteral("aceito sem assinante"));
    if (v.valida() && v.tamanhoConteudo > 0) {
        QByteArray mudado = arquivo;
        mudado[v.tamanhoConteudo - 1] = char(mudado[v.tamanhoConteudo - 1] ^ 0x01);
        ZEV_FUZZ_EXIGE(!verificaAssinatura(mudado, fixada).valida(),
                       QStringLiteral("conteúdo mudado aceito"));
    }

    const qsizetype marca = qsizetype(sizeof kMarcaAssinatura) - 1;
    bool trailerCabe = arquivo.size() >= marca + 4 && arquivo.endsWith(kMarcaAssinatura);
    if (trailerCabe) {
        const auto comprimento = qFromBigEndian<quint32>(arquivo.constData() + arquivo.size() - marca - 4);
        trailerCabe = comprimento > 0 && qint64(comprimento) <= arquivo.size() - marca - 4;
        // Where the trailer fits, the content is what lies before the signature.
        if (trailerCabe && v.tamanhoConteudo >= 0)
            ZEV_FUZZ_EXIGE(v.tamanhoConteudo == arquivo.size() - marca - 4 - qint64(comprimento),
                           QString::number(v.tamanhoConteudo));
    }
    if (!trailerCabe)
        ZEV_FUZZ_EXIGE(r == ResultadoAssinatura::SemAssinatura, descreve(r));

    const QByteArray impressao = impressaoDigitalSha256(QString::fromUtf8(arquivo.left(200)));
    ZEV_FUZZ_EXIGE(impressao.isEmpty() || impressao.size() == 32, QString::number(impressao.size()));
    return 0;
}
