// The interval between two dates from the typed texts. Fields: first date, second date.
//
// Invariants: all seven counts are shown or none, and they are shown exactly when both texts are
// dates; each is a whole number followed by one blank; the hours, minutes and seconds are the days
// times 24, 1 440 and 86 400; the days are the calendar difference; the counts change sign when the
// dates change places, the weeks and years aside; the report holds no "inf" or "nan".
#include "calculators/core/IntervaloDatas.h"
#include "comum/Fuzz.h"
#include "platform/core/Datas.h"

using namespace zev;
using namespace zev::fuzz;

namespace {

std::int64_t contagem(const QString& texto)
{
    ZEV_FUZZ_EXIGE(texto.endsWith(u' ') && !texto.endsWith(QStringLiteral("  ")),
                   QStringLiteral("[%1]").arg(texto));
    bool ok = false;
    const std::int64_t valor = texto.chopped(1).toLongLong(&ok);
    ZEV_FUZZ_EXIGE(ok, QStringLiteral("[%1]").arg(texto));
    return valor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const EntradaIntervaloDatas e{campos.texto(0), campos.texto(1)};
    const ResultadoIntervaloDatas r = calculaIntervalos(e, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioIntervalos(e, r));
    const auto d1 = readDate(e.data1, kBrasil);
    const auto d2 = readDate(e.data2, kBrasil);
    if (!d1 || !d2) {
        ZEV_FUZZ_EXIGE(r == ResultadoIntervaloDatas{}, r.dias);
        return 0;
    }
    const std::int64_t dias = contagem(r.dias);
    ZEV_FUZZ_EXIGE(dias == dateDiff(UnidadeTempo::Dia, *d1, *d2), r.dias);
    ZEV_FUZZ_EXIGE(contagem(r.horas) == dias * 24, r.horas);
    ZEV_FUZZ_EXIGE(contagem(r.minutos) == dias * 1440, r.minutos);
    ZEV_FUZZ_EXIGE(contagem(r.segundos) == dias * 86400, r.segundos);
    contagem(r.anos);
    contagem(r.semanas);
    const std::int64_t meses = contagem(r.meses);

    const ResultadoIntervaloDatas inverso = calculaIntervalos({e.data2, e.data1}, kBrasil);
    ZEV_FUZZ_EXIGE(contagem(inverso.dias) == -dias, inverso.dias);
    ZEV_FUZZ_EXIGE(contagem(inverso.meses) == -meses, inverso.meses);
    return 0;
}
