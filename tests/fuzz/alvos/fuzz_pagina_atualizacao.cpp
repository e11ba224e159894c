// The update's answer page, as it arrives from the server: the whole input is the page.
//
// Invariants: the text of an element has no blank at either end; reading the page twice gives the
// same answer; "NADA" in either element is recognised whatever the other holds; the version list
// either compares, every entry read being a stamp of six digits, or gives the reason it does not; an
// entry whose month is not 01 to 12 never makes its file newer.
#include "comum/Fuzz.h"
#include "update/core/ProtocoloAtualizacao.h"
#include "update/rede/TextoHtml.h"

using namespace zev;
using namespace zev::fuzz;

namespace {

void exigeTextoLimpo(const QString& texto)
{
    if (texto.isEmpty())
        return;
    ZEV_FUZZ_EXIGE(texto.front() != u' ' && texto.back() != u' ', QStringLiteral("[%1]").arg(texto));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray pagina(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const RespostaPagina resposta = lePagina(pagina);
    exigeTextoLimpo(resposta.cabecalho);
    exigeTextoLimpo(resposta.dados);
    const RespostaPagina denovo = lePagina(pagina);
    ZEV_FUZZ_EXIGE(denovo.cabecalho == resposta.cabecalho && denovo.dados == resposta.dados,
                   QStringLiteral("duas leituras diferentes"));
    ZEV_FUZZ_EXIGE(denovo.legivel == resposta.legivel, QStringLiteral("legibilidade diferente"));
    // Past the size limit nothing is read at all.
    if (pagina.size() > kTamanhoMaximoPagina)
        ZEV_FUZZ_EXIGE(!resposta.legivel && resposta.dados.isEmpty(), QString::number(pagina.size()));
    ZEV_FUZZ_EXIGE(paginaSemNada({true, QStringLiteral("NADA"), resposta.dados}), resposta.dados);
    ZEV_FUZZ_EXIGE(paginaSemNada({true, resposta.cabecalho, QStringLiteral("NADA")}), resposta.cabecalho);

    VersoesLocais locais;
    locais.relatorio = QStringLiteral("201400");
    for (QString& tabela : locais.tabelas)
        tabela = QStringLiteral("1");
    const Comparacao c = comparaVersoes(resposta.dados, locais, kBrasil);
    ZEV_FUZZ_EXIGE(c.novidades.has_value() == c.erro.isEmpty(), c.erro);
    if (c.novidades) {
        for (const QString& entrada : resposta.dados.split(u'@').mid(0, 18)) {
            const auto versao = versaoServidor(entrada);
            ZEV_FUZZ_EXIGE(versao && *versao >= 0 && *versao <= 999999, entrada);
        }
        const QStringList entradas = resposta.dados.split(u'@');
        for (int i = 0; i < 18; ++i) {
            const qint64 mes = *versaoServidor(entradas.at(i)) % 100;
            const bool novo = i == 0   ? c.novidades->programa
                              : i == 1 ? c.novidades->relatorio
                                       : c.novidades->tabelas[std::size_t(i - 2)];
            if (mes < 1 || mes > 12)
                ZEV_FUZZ_EXIGE(!novo, entradas.at(i));
        }
        ZEV_FUZZ_EXIGE(c.novidades->novaVersaoRelatorio ==
                           QString::number(*versaoServidor(resposta.dados.split(u'@').at(1))),
                       c.novidades->novaVersaoRelatorio);
    }

    // Any element of the page, by the id the page's first line names.
    const qsizetype fim = pagina.indexOf('\n');
    const QString id = QString::fromUtf8(pagina.left(fim < 0 ? 0 : fim));
    if (const auto texto = textoElementoPorId(pagina, id))
        exigeTextoLimpo(*texto);
    return 0;
}
