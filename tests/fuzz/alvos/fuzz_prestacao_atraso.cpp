// The late instalment from its typed texts. Fields: instalment, due date, payment date, amount paid.
//
// Invariants: no text holds "inf" or "nan"; every panel that shows something shows a number; the
// days late are the days from the due date to the payment; when late, the correct amount is the
// instalment plus the fine and interest as shown; the difference is what was paid minus the correct
// amount, to the cent, and the double difference twice an overpayment; no fine, interest or correct
// amount is below zero, and no rate below -100 %.
#include "calculators/core/PrestacaoAtraso.h"
#include "comum/Fuzz.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const EntradaPrestacaoAtraso e{campos.texto(0), campos.texto(1), campos.texto(2), campos.texto(3)};
    const ResultadoPrestacaoAtraso r = calculaPrestacaoAtraso(e, kBrasil);
    for (const QString& t : {r.atraso, r.multa, r.juros, r.prestacaoCorreta, r.diferenca, r.indebito,
                             r.taxaMensal, r.taxaAnual}) {
        ZEV_FUZZ_SEM_INF_NAN(t);
        numeroDoPainel(t, kBrasil);
    }
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioPrestacaoAtraso(e, r));
    for (const QString& t : {r.multa, r.juros, r.prestacaoCorreta}) {
        const std::optional<double> v = numeroDoPainel(t, kBrasil);
        ZEV_FUZZ_EXIGE(!v || *v >= 0, t);
    }
    for (const QString& t : {r.taxaMensal, r.taxaAnual}) {
        const std::optional<double> v = numeroDoPainel(t, kBrasil);
        ZEV_FUZZ_EXIGE(!v || *v >= -100, t);
    }

    if (r.atraso.isEmpty())
        return 0;
    const auto vencimento = readDate(e.vencimento, kBrasil);
    const auto pagamento = readDate(e.pagamento, kBrasil);
    ZEV_FUZZ_EXIGE(vencimento && pagamento, QStringLiteral("atraso sem datas"));
    ZEV_FUZZ_EXIGE(r.atraso == QString::number(dateDiff(UnidadeTempo::Dia, *vencimento, *pagamento)),
                   r.atraso);

    if (r.atraso.toLongLong() > 0 && !r.prestacaoCorreta.isEmpty()) {
        const auto prestacao = readMoney(e.prestacao, kBrasil);
        const auto correta = readMoney(r.prestacaoCorreta, kBrasil);
        const auto multa = readMoney(r.multa, kBrasil);
        const auto juros = readMoney(r.juros, kBrasil);
        ZEV_FUZZ_EXIGE(prestacao && correta && multa && juros, QStringLiteral("valores ilegíveis"));
        // The correct amount is shown to the cent; the instalment may have been typed with more.
        const std::int64_t desvio = (*prestacao + *multa + *juros - *correta).raw();
        ZEV_FUZZ_EXIGE(std::llabs(desvio) <= 50,
                       QStringLiteral("prestação correta [%1]").arg(r.prestacaoCorreta));
    }
    if (!r.diferenca.isEmpty()) {
        const auto pago = readMoney(e.pago, kBrasil);
        const auto correta = readMoney(r.prestacaoCorreta, kBrasil);
        const auto diferenca = readMoney(r.diferenca, kBrasil);
        ZEV_FUZZ_EXIGE(pago && correta && diferenca, QStringLiteral("diferença ilegível"));
        const std::int64_t desvio = (*pago - *correta - *diferenca).raw();
        ZEV_FUZZ_EXIGE(std::llabs(desvio) <= 50, QStringLiteral("diferença [%1]").arg(r.diferenca));
        if (!r.indebito.isEmpty())
            ZEV_FUZZ_EXIGE(readMoney(r.indebito, kBrasil) == *diferenca * 2, r.indebito);
        ZEV_FUZZ_EXIGE(r.indebito.isEmpty() == (*diferenca <= ValorMonetario{}), r.indebito);
    }
    return 0;
}
