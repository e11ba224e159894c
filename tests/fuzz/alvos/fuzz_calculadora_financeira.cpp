// The annuity solver from its typed texts. Fields: the sought quantity (0 none, 1 rate, 2 number of
// instalments, 3 instalment, 4 total), rate, number of instalments, instalment, total.
//
// Invariants: no text holds "inf" or "nan"; a refusal leaves the caption empty; otherwise the caption
// is the failure mark or a number, and nothing sought gives an empty caption; a number of instalments,
// an instalment or a total found is never below zero, and a rate found never below -100 %.
#include "calculators/core/CalculadoraFinanceira.h"
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const auto incognita = Incognita(qBound(0, campos.inteiro(0, 0), 4));
    const EntradaFinanceira e{campos.texto(1), campos.texto(2), campos.texto(3), campos.texto(4)};
    const CalculoFinanceiro c = calculaFinanceira(incognita, e, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(c.resultado);
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioFinanceiro(incognita, e, c.resultado));
    if (c.recusa) {
        ZEV_FUZZ_EXIGE(c.resultado.isEmpty(), c.resultado);
        return 0;
    }
    if (incognita == Incognita::Nenhuma) {
        ZEV_FUZZ_EXIGE(c.resultado.isEmpty(), c.resultado);
        return 0;
    }
    if (c.resultado != kErroFinanceiro) {
        const std::optional<double> valor = readNumber(c.resultado, kBrasil);
        ZEV_FUZZ_EXIGE(valor.has_value(), c.resultado);
        ZEV_FUZZ_EXIGE(*valor >= (incognita == Incognita::Taxa ? -100 : 0), c.resultado);
    }
    return 0;
}
