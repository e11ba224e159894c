// The code-signature check of a downloaded program: the whole input is the signed file.
//
// Invariants: no file is accepted, since no one signs for the pinned certificate (a fingerprint of
// zeros); the check gives the same answer twice, reads a file whose trailer does not fit as unsigned,
// and describes every answer in words; a fingerprint text gives 32 bytes or nothing.
#include "comum/Fuzz.h"
#include "platform/core/AssinaturaCodigo.h"

#include <QtEndian>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray arquivo(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QByteArray fixada(32, '\0');
    const VerificacaoAssinatura v = verificaAssinatura(arquivo, fixada);
    const ResultadoAssinatura r = v.resultado;
    ZEV_FUZZ_EXIGE(!v.valida(), QStringLiteral("arquivo aceito"));
    ZEV_FUZZ_EXIGE(verificaAssinatura(arquivo, fixada).resultado == r, descreve(r));
    ZEV_FUZZ_EXIGE(v.tamanhoConteudo < arquivo.size(), QString::number(v.tamanhoConteudo));
    ZEV_FUZZ_EXIGE(!descreve(r).isEmpty(), QString::number(int(r)));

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
