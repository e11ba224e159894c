// Early payment of instalments from its typed texts. Fields: instalment, number of instalments,
// settlement date, first due date, monthly rate.
//
// Invariants: no text holds "inf" or "nan"; every panel that shows something shows a number; each
// line of the list is a real due date and an amount, one a month from the first due date; the
// discount is the face total minus the recalculated total, which is the sum of the list; no amount
// listed, face total or recalculated total is below zero, and a rate at or below -100 % (no positive
// discount base) lists nothing.
#include "calculators/core/PagamentoAntecipado.h"
#include "comum/Fuzz.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const EntradaPagamentoAntecipado e{campos.texto(0), campos.texto(1), campos.texto(2), campos.texto(3),
                                       campos.texto(4)};
    const ResultadoPagamentoAntecipado r = calculaPagamentoAntecipado(e, kBrasil);
    for (const QString& t : {r.ttPrestacao, r.total, r.abatimento}) {
        ZEV_FUZZ_SEM_INF_NAN(t);
        numeroDoPainel(t, kBrasil);
    }
    for (const QString& t : {r.ttPrestacao, r.total}) {
        const std::optional<double> v = numeroDoPainel(t, kBrasil);
        ZEV_FUZZ_EXIGE(!v || *v >= 0, t);
    }
    if (const auto taxa = readNumber(e.taxaMensal, kBrasil); taxa && *taxa <= -100)
        ZEV_FUZZ_EXIGE(r.lista.isEmpty() && r.total.isEmpty() && r.abatimento.isEmpty(), r.lista);
    ZEV_FUZZ_SEM_INF_NAN(r.lista);
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioPagamentoAntecipado(e, r));
    if (r.parcelaVencida)
        ZEV_FUZZ_EXIGE(r.lista.isEmpty() && r.total.isEmpty() && r.abatimento.isEmpty(), r.lista);

    QStringList linhas = r.lista.split(QStringLiteral("\r\n"));
    ZEV_FUZZ_EXIGE(linhas.takeLast().isEmpty(), QStringLiteral("lista sem CR LF no fim"));
    std::optional<ValorMonetario> soma = ValorMonetario{};
    const auto primeiro = readDate(e.vencimento, kBrasil);
    for (qsizetype k = 0; k < linhas.size(); ++k) {
        const QString& linha = linhas.at(k);
        const qsizetype marca = linha.indexOf(QStringLiteral(" R$"));
        ZEV_FUZZ_EXIGE(marca > 0, linha);
        const auto vencimento = readDate(linha.left(marca), kBrasil);
        ZEV_FUZZ_EXIGE(vencimento && primeiro, linha);
        ZEV_FUZZ_EXIGE(dateAdd(UnidadeTempo::Mes, k, *primeiro) == vencimento, linha);
        const auto valor = readMoney(linha.mid(marca + 3), kBrasil);
        ZEV_FUZZ_EXIGE(valor && *valor >= ValorMonetario{}, linha);
        try {
            if (soma)
                soma = *soma + *valor;
        } catch (const EstouroMonetario&) {
            soma.reset();
        }
    }
    if (!r.total.isEmpty() && soma)
        ZEV_FUZZ_EXIGE(readMoney(r.total, kBrasil) == soma, r.total);
    if (!r.abatimento.isEmpty()) {
        const auto face = readMoney(r.ttPrestacao, kBrasil);
        const auto total = readMoney(r.total, kBrasil);
        ZEV_FUZZ_EXIGE(face && total && readMoney(r.abatimento, kBrasil) == *face - *total, r.abatimento);
    }
    return 0;
}
