// Date addition and subtraction from the typed texts. Fields: date, operation (0 add, 1 subtract),
// unit (0 days, 1 weeks, 2 months, 3 years, 4 hours, 5 minutes, 6 seconds), quantity.
//
// Invariants: a result is a real date in the supported years that reads back; it lies the quantity's
// whole part of the unit away from the date, in the operation's direction (months and years as
// calendar steps); the quantity box once left stays the same when left again; the report holds no
// "inf" or "nan".
#include "calculators/core/AdicaoData.h"
#include "comum/Fuzz.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const EntradaAdicaoData e{campos.texto(0), campos.inteiro(1), campos.inteiro(2), campos.texto(3)};

    const QString quantidade = reformataQuantidade(e.quantidade, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(quantidade);
    ZEV_FUZZ_EXIGE(reformataQuantidade(quantidade, kBrasil) == quantidade, quantidade);

    const QString resultado = calculaAdicaoData(e, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(textoRelatorioAdicaoData(e, resultado));
    if (resultado.isEmpty())
        return 0;
    const auto inicio = readDate(e.data, kBrasil);
    const auto fim = readDate(resultado, kBrasil);
    ZEV_FUZZ_EXIGE(inicio && fim, resultado);
    const auto ymd = fim->date();
    ZEV_FUZZ_EXIGE(ymd.ok() && int(ymd.year()) >= kFirstYear && int(ymd.year()) <= kLastYear, resultado);
    ZEV_FUZZ_EXIGE(generalDateText(*fim, kBrasil) == resultado, resultado);

    const double q = std::trunc(readNumber(e.quantidade, kBrasil).value());
    const std::int64_t passos = static_cast<std::int64_t>(e.calculo == 0 ? q : -q);
    const std::int64_t segundos = (fim->point() - inicio->midnight().point()).count();
    switch (e.intervalo) {
    case 0:
        ZEV_FUZZ_EXIGE(segundos == passos * 86400, resultado);
        break;
    case 1:
        ZEV_FUZZ_EXIGE(segundos == passos * 7 * 86400, resultado);
        break;
    case 2:
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Mes, *inicio, *fim) == passos, resultado);
        break;
    case 3:
        ZEV_FUZZ_EXIGE(dateDiff(UnidadeTempo::Ano, *inicio, *fim) == passos, resultado);
        break;
    case 4:
        ZEV_FUZZ_EXIGE(segundos == passos * 3600, resultado);
        break;
    case 5:
        ZEV_FUZZ_EXIGE(segundos == passos * 60, resultado);
        break;
    case 6:
        ZEV_FUZZ_EXIGE(segundos == passos, resultado);
        break;
    default:
        ZEV_FUZZ_EXIGE(false, QStringLiteral("resultado sem unidade"));
    }
    return 0;
}
