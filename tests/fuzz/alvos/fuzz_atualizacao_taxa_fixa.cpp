// The fixed-rate update from its typed texts. Fields: monthly rate, amount, term.
//
// Invariants: no text holds "inf" or "nan"; every panel that shows something shows a number; the
// copies are the typed texts; each updated amount is the amount plus the interest as shown, to the
// cent; the simple annual rate is twelve times the monthly one; no interest has the sign opposite to
// the rate's, and the compound annual rate is never below -100 %.
#include "calculators/core/AtualizacaoTaxaFixa.h"
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

namespace {

void exigeSoma(const QString& valor, const QString& juros, const QString& atualizado)
{
    if (atualizado.isEmpty())
        return;
    const auto v = readMoney(valor, kBrasil);
    const auto j = readMoney(juros, kBrasil);
    const auto a = readMoney(atualizado, kBrasil);
    // The amount as typed beyond the range: the window computed from its rounded text.
    if (v.foraDaFaixa() || j.foraDaFaixa() || a.foraDaFaixa())
        return;
    try {
        ZEV_FUZZ_EXIGE(v && j && a, atualizado);
        const std::int64_t desvio = (*v + *j - *a).raw();
        ZEV_FUZZ_EXIGE(std::llabs(desvio) <= 50,
                       QStringLiteral("[%1] + [%2] = [%3]").arg(valor, juros, atualizado));
    } catch (const EstouroMonetario&) {
        // The sum beyond the range.
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const EntradaAtualizacaoTaxaFixa e{campos.texto(0), campos.texto(1), campos.texto(2)};
    const ResultadoAtualizacaoTaxaFixa r = calculaAtualizacaoTaxaFixa(e, kBrasil);
    for (const QString& t : {r.sTaxaAnual, r.sResultadoTaxa, r.sJuros, r.sAtualizado, r.cTaxaAnual,
                             r.cResultadoTaxa, r.cJuros, r.cAtualizado}) {
        ZEV_FUZZ_SEM_INF_NAN(t);
        numeroDoPainel(t, kBrasil);
    }
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioAtualizacaoTaxaFixa(e, r));
    ZEV_FUZZ_EXIGE(r.cTaxaMensal.isEmpty() || r.cTaxaMensal == e.taxaMensal, r.cTaxaMensal);
    ZEV_FUZZ_EXIGE(r.cValor.isEmpty() || r.cValor == e.valor, r.cValor);
    ZEV_FUZZ_EXIGE(r.cPrazo.isEmpty() || r.cPrazo == e.prazo, r.cPrazo);
    if (const auto t = readNumber(e.taxaMensal, kBrasil)) {
        for (const QString& juros : {r.sJuros, r.cJuros}) {
            const std::optional<double> j = numeroDoPainel(juros, kBrasil);
            ZEV_FUZZ_EXIGE(!j || *j * *t >= 0,
                           QStringLiteral("juros [%1] à taxa [%2]").arg(juros, e.taxaMensal));
        }
    }
    if (const std::optional<double> anual = numeroDoPainel(r.cTaxaAnual, kBrasil))
        ZEV_FUZZ_EXIGE(*anual >= -100, r.cTaxaAnual);
    exigeSoma(e.valor, r.sJuros, r.sAtualizado);
    exigeSoma(e.valor, r.cJuros, r.cAtualizado);
    if (!r.sTaxaAnual.isEmpty()) {
        const double mensal = readNumber(e.taxaMensal, kBrasil).value();
        const double anual = readNumber(r.sTaxaAnual, kBrasil).value();
        ZEV_FUZZ_EXIGE(std::fabs(anual - 12 * mensal) <= 0.00005 + std::fabs(anual) * 1e-14, r.sTaxaAnual);
    }
    return 0;
}
