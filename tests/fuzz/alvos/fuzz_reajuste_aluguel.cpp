// The rent readjustment from the window's texts and choices, over a small data folder of index
// tables. Fields: readjustment date, rent, period (0 annual, 1 semi-annual, 2 quarterly), the index
// table (0 to 6, see DadosIndices), its description.
//
// Invariants: leaving the rent box gives an amount that reads back as the typed one to the cent and
// stays the same when left again, or the text as typed; a failed click has a message and no text, a
// successful one a text and no message, and a negative rent never succeeds; no text holds "inf" or
// "nan"; the listing of the folder offers monthly percent tables only.
#include "comum/DadosIndices.h"
#include "comum/Fuzz.h"
#include "indices/core/ReajusteAluguel.h"
#include "platform/core/Numeros.h"
#include "shell/core/Globais.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    preparaAmbiente();
    preparaDadosIndices();
    preencheNomesMeses();
    const std::vector<TabelaReajuste> tabelas = listaTabelasReajuste(preparaDadosIndices(), kBrasil);
    const QStringList esperadas{QStringLiteral("IND0002.MDB"), QStringLiteral("IND0004.MDB"),
                                QStringLiteral("IND0016.MDB"), QStringLiteral("IND0018.MDB")};
    QStringList listadas;
    for (const TabelaReajuste& t : tabelas)
        listadas << t.arquivo;
    ZEV_FUZZ_EXIGE(listadas == esperadas, listadas.join(u' '));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);

    const QString aluguel = campos.texto(1);
    const SaidaAluguel saida = saidaAluguel(aluguel, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(saida.texto);
    if (saida.muitoGrande || !readsAsNumber(aluguel, kBrasil)) {
        ZEV_FUZZ_EXIGE(saida.texto == aluguel.trimmed(), saida.texto);
    } else {
        const double digitado = std::fabs(readNumber(aluguel, kBrasil).value());
        const auto mostrado = readMoney(saida.texto, kBrasil);
        ZEV_FUZZ_EXIGE(mostrado && std::fabs(mostrado->toDouble() - digitado) <= 0.005 + 1e-9, saida.texto);
        const SaidaAluguel denovo = saidaAluguel(saida.texto, kBrasil);
        ZEV_FUZZ_EXIGE(denovo.texto == saida.texto && !denovo.muitoGrande, denovo.texto);
    }

    EntradaReajusteAluguel e;
    e.data = campos.texto(0);
    e.aluguel = aluguel;
    e.periodo = qBound(-1, campos.inteiro(2), 2);
    const int tabela = campos.inteiro(3);
    if (tabela >= 0 && tabela < arquivosIndices().size())
        e.tabela = TabelaReajuste{campos.texto(4), arquivosIndices().at(tabela)};
    const ResultadoReajusteAluguel r = calculaReajusteAluguel(e, preparaDadosIndices(), NomesMeses, kBrasil);
    ZEV_FUZZ_SEM_INF_NAN(r.texto);
    if (r.falha == FalhaReajuste::Nenhuma)
        ZEV_FUZZ_EXIGE(!r.texto.isEmpty() && r.mensagem.isEmpty(), r.mensagem);
    else
        ZEV_FUZZ_EXIGE(r.texto.isEmpty() && !r.mensagem.isEmpty(), r.texto);
    if (readMoney(aluguel, kBrasil).value_or(ValorMonetario{}) < ValorMonetario{})
        ZEV_FUZZ_EXIGE(r.falha == FalhaReajuste::Aluguel, r.texto);
    return 0;
}
