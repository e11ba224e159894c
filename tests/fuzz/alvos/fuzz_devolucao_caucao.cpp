// The deposit return from the window's texts, over a small data folder with the savings and court
// tables. Fields: deposit, day paid, day returned, then three rows of four fields each: due date, rent,
// fine, interest ticked ("1").
//
// Invariants: a refusal has a message; inputs that passed the checks pass them again unchanged; a
// click that passes the checks ends with a text or a message, never both; no text holds "inf" or
// "nan"; a negative deposit, rent or fine never passes the checks.
#include "comum/DadosIndices.h"
#include "comum/Fuzz.h"
#include "indices/core/DevolucaoCaucao.h"
#include "platform/core/Numeros.h"

#include <variant>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    preparaAmbiente();
    preparaDadosIndices();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    EntradaCaucao e;
    e.caucao = campos.texto(0);
    e.deposito = campos.texto(1);
    e.devolucao = campos.texto(2);
    for (int i = 0; i < 3; ++i) {
        AluguelEmAberto& linha = e.alugueis[static_cast<std::size_t>(i)];
        linha.vencimento = campos.texto(3 + 4 * i);
        linha.aluguel = campos.texto(4 + 4 * i);
        linha.multa = campos.texto(5 + 4 * i);
        linha.juros = campos.texto(6 + 4 * i).trimmed() == QStringLiteral("1");
    }
    bool negativo = readMoney(e.caucao, kBrasil).value_or(ValorMonetario{}) < ValorMonetario{};
    for (const AluguelEmAberto& linha : e.alugueis)
        for (const QString& valor : {linha.aluguel, linha.multa})
            negativo =
                negativo || readMoney(valor.trimmed(), kBrasil).value_or(ValorMonetario{}) < ValorMonetario{};
    const VerificacaoCaucao verificacao = verificaEntradaCaucao(e, kBrasil);
    ZEV_FUZZ_EXIGE(!negativo || std::holds_alternative<RecusaCaucao>(verificacao),
                   QStringLiteral("valor negativo aceito"));
    if (const auto* recusa = std::get_if<RecusaCaucao>(&verificacao)) {
        ZEV_FUZZ_EXIGE(!recusa->mensagem.isEmpty(), QStringLiteral("recusa sem mensagem"));
        return 0;
    }
    EntradaCaucao denovo = e;
    ZEV_FUZZ_EXIGE(std::holds_alternative<EntradaCaucaoVerificada>(verificaEntradaCaucao(denovo, kBrasil)) &&
                       denovo.alugueis[0].aluguel == e.alugueis[0].aluguel &&
                       denovo.alugueis[1].aluguel == e.alugueis[1].aluguel &&
                       denovo.alugueis[2].aluguel == e.alugueis[2].aluguel,
                   QStringLiteral("a verificação muda o que passou"));

    const ResultadoCaucao r =
        calculaCaucao(std::get<EntradaCaucaoVerificada>(verificacao), preparaDadosIndices(), kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(r.texto);
    if (r.mensagem) {
        ZEV_FUZZ_SEM_INF_NAN(*r.mensagem);
        ZEV_FUZZ_EXIGE(!r.mensagem->isEmpty() && r.texto.isEmpty(), *r.mensagem);
        return 0;
    }
    ZEV_FUZZ_EXIGE(!r.texto.isEmpty(), QStringLiteral("cálculo sem texto"));
    return 0;
}
