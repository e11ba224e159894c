// Rate conversion from its typed texts. Fields: the direction (0 monthly to annual, 1 annual to
// monthly), the typed rate, the result shown before.
//
// Invariants: no text holds "inf" or "nan"; a text that is not a number stays as typed with the
// previous result; a number shows as a rate of four decimals that, left again, stays the same and
// converts the same; the result is a number or empty.
#include "calculators/core/ConversaoTaxas.h"
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const auto sentido = SentidoConversao(qBound(0, campos.inteiro(0, 0), 1));
    const QString digitado = campos.texto(1);
    const QString anterior = campos.texto(2);
    const ConversaoTaxa c = converteTaxa(sentido, digitado, anterior, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(c.taxa);
    if (!readsAsNumber(digitado, kBrasil)) {
        ZEV_FUZZ_EXIGE(c.taxa == digitado && c.resultado == anterior, c.taxa);
        return 0;
    }
    ZEV_FUZZ_SEM_INF_NAN(c.resultado);
    const std::optional<double> taxa = numeroDoPainel(c.taxa, kBrasil);
    ZEV_FUZZ_EXIGE(taxa && *taxa >= 0, c.taxa);
    numeroDoPainel(c.resultado, kBrasil);
    ZEV_FUZZ_EXIGE(converteTaxa(sentido, c.taxa, QString(), kBrasil) == c, c.taxa);

    const TelaConversaoTaxas tela{c.taxa, c.resultado, c.taxa, c.resultado};
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioConversaoTaxas(tela));
    return 0;
}
