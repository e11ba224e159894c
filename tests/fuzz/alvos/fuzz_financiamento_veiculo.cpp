// Vehicle financing from its typed texts. Fields: system (0 CDC, 1 LEASING), value, entry payment
// (0 none, 1 up front, 2 spread), entry, IOF, TAC, monthly rate, term.
//
// Invariants: nothing throws; no text holds "inf" or "nan"; where the results are shown, the n
// instalments A discounted at the monthly rate i, the sum of A / (1 + i)^k for k = 1 to n, equal the
// size of the amount financed |F| within n cents (each instalment is rounded to the cent; an entry above
// the value gives a negative F and the same instalment as -F), the balance follows
// S(0) = F and S(k) = S(k-1) + J(k) - A, the table has one row a month, and the panel reads as the total
// financed; a month shows no interest or balance only when that figure leaves the money range, and no
// month after it shows one.
#include "calculators/core/FinanciamentoVeiculo.h"
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    EntradaVeiculo e;
    e.sistema = SistemaFinanciamento(qBound(0, campos.inteiro(0, 0), 1));
    e.valorOriginal = campos.texto(1);
    e.pagamento = PagamentoEntrada(qBound(0, campos.inteiro(2, 0), 2));
    e.valorEntrada = campos.texto(3);
    e.iof = campos.texto(4);
    e.tac = campos.texto(5);
    e.taxaMensal = campos.texto(6);
    e.prazo = campos.texto(7);

    const QString painel = calculaTotalFinanciado(e, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(painel);
    numeroDoPainel(painel, kBrasil);

    const ResultadoVeiculo r = calculaFinanciamentoVeiculo(e, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(r.financiado);
    ZEV_FUZZ_SEM_INF_NAN(r.valorEntrada);
    ZEV_FUZZ_SEM_INF_NAN(r.texto);
    ZEV_FUZZ_EXIGE(r.financiado == painel, QStringLiteral("painel [%1] / [%2]").arg(r.financiado, painel));
    if (r.erro || r.texto.isEmpty())
        return 0;

    const CalculoVeiculo& c = r.calculo;
    const auto n = static_cast<std::int64_t>(c.parcelas.size());
    const double prazo = readNumber(e.prazo, kBrasil).value_or(0);
    ZEV_FUZZ_EXIGE(n == static_cast<std::int64_t>(prazo), QStringLiteral("%1 parcelas").arg(n));
    ZEV_FUZZ_EXIGE(readMoney(r.financiado, kBrasil) == c.financiado, r.financiado);
    const double i = readNumber(e.taxaMensal, kBrasil).value() / 100;
    double descontadas = 0;
    double desconto = 1;
    for (std::int64_t k = 1; k <= n; ++k) {
        desconto /= 1 + i;
        descontadas += c.prestacao.toDouble() * desconto;
    }
    ZEV_FUZZ_EXIGE(std::fabs(descontadas - std::fabs(c.financiado.toDouble())) <=
                       0.01 * static_cast<double>(n),
                   QStringLiteral("prestações descontadas %1 / financiado %2")
                       .arg(descontadas, 0, 'f', 4)
                       .arg(c.financiado.toDouble(), 0, 'f', 2));
    // From the month whose interest or balance leaves the money range on, the table shows nothing.
    std::optional<ValorMonetario> saldo = c.financiado;
    for (std::int64_t k = 0; k < n; ++k) {
        const ParcelaVeiculo& p = c.parcelas[static_cast<std::size_t>(k)];
        const QString mes = QStringLiteral("parcela %1").arg(k + 1);
        if (!saldo) {
            ZEV_FUZZ_EXIGE(!p.juros && !p.saldo, mes);
            continue;
        }
        if (!p.juros) {
            ZEV_FUZZ_EXIGE(!p.saldo && std::fabs(saldo->toDouble() * i) > 9e14, mes);
        } else if (p.saldo) {
            ZEV_FUZZ_EXIGE(*p.saldo == *saldo + *p.juros - c.prestacao, mes);
        } else {
            bool fora = false;
            try {
                static_cast<void>(*saldo + *p.juros - c.prestacao);
            } catch (const EstouroMonetario&) {
                fora = true;
            }
            ZEV_FUZZ_EXIGE(fora, mes);
        }
        saldo = p.saldo;
    }
    return 0;
}
