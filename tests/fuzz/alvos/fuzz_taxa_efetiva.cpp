// The effective rate from its typed texts. Fields: amount lent, IOF, TAC, term, instalment.
//
// Invariants: no text holds "inf" or "nan"; the total financed is a number and the two rates are
// numbers or both the no-rate mark; no rate is shown without a total financed; the total financed is
// never below zero, and no rate below -100 %.
#include "calculators/core/TaxaEfetiva.h"
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const EntradaTaxaEfetiva e{campos.texto(0), campos.texto(1), campos.texto(2), campos.texto(3),
                               campos.texto(4)};
    const ResultadoTaxaEfetiva r = calculaTaxaEfetiva(e, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(r.vFinanciado);
    ZEV_FUZZ_SEM_INF_NAN(r.taxaMensal);
    ZEV_FUZZ_SEM_INF_NAN(r.taxaAnual);
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioTaxaEfetiva(e, r));
    const std::optional<double> financiado = numeroDoPainel(r.vFinanciado, kBrasil);
    ZEV_FUZZ_EXIGE(!financiado || *financiado >= 0, r.vFinanciado);
    if (r.taxaMensal == kSemTaxa) {
        ZEV_FUZZ_EXIGE(r.taxaAnual == kSemTaxa, r.taxaAnual);
        return 0;
    }
    for (const QString& t : {r.taxaMensal, r.taxaAnual}) {
        const std::optional<double> v = numeroDoPainel(t, kBrasil);
        ZEV_FUZZ_EXIGE(!v || *v >= -100, t);
    }
    if (!r.taxaMensal.isEmpty())
        ZEV_FUZZ_EXIGE(!r.vFinanciado.isEmpty(), r.taxaMensal);
    return 0;
}
