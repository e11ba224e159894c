#include "calculators/core/PagamentoAntecipado.h"

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/Rotinas.h"
#include "shell/rotinas/TextoRelatorio.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace zev {

namespace {

// Width of the amount column of the list; a longer amount is written whole.
constexpr int kLarguraValorLista = 11;

// The number of instalments: a whole number from 0 up, at most the largest signed 32-bit count.
std::optional<std::int64_t> quantidade(const QString& text, const ConfiguracaoRegional& regional)
{
    const std::optional<double> n = readNumber(text, regional);
    if (!n || *n < 0 || *n > INT32_MAX || std::trunc(*n) != *n)
        return std::nullopt;
    return static_cast<std::int64_t>(*n);
}

// The list of present values, their sum and the discount, into `r`. Stops with the two totals empty
// at a due date after the last supported date or a present value, sum or discount outside the money
// range (only a negative rate can get there).
void recalculaPrestacoes(ValorMonetario prestacao, std::int64_t parcelas, DataHora hoje, DataHora vencimento,
                         double taxa, ResultadoPagamentoAntecipado& r, const ConfiguracaoRegional& regional)
{
    const double base = 1 + taxa / 100;
    ValorMonetario soma;
    for (std::int64_t i = 0; i < parcelas; ++i) {
        const std::optional<DataHora> data = dateAdd(UnidadeTempo::Mes, i, vencimento);
        if (!data)
            return;
        const double dias = dateDiff(UnidadeTempo::Dia, hoje, *data);
        const std::optional<ValorMonetario> exato =
            ValorMonetario::tryFromDouble(prestacao.toDouble() / std::pow(base, dias / 30));
        if (!exato)
            return;
        const ValorMonetario presente = arredondaCentavos(*exato);
        r.lista += shortDateText(*data, regional) + QStringLiteral(" R$") +
                   alinhaDireita(formatMask(presente, kMascaraValorBranco, regional), kLarguraValorLista) +
                   kFimLinha;
        const auto somada = soma.tryAdd(presente);
        if (!somada)
            return;
        soma = *somada;
    }
    // The discount starts from the face total as shown, read back at its cents.
    const auto ttPrestacao = readMoney(r.ttPrestacao, regional);
    if (!ttPrestacao)
        return;
    const auto abatimento = ttPrestacao->trySubtract(soma);
    if (!abatimento)
        return;
    r.total = formatMask(soma, kMascaraValorBranco, regional);
    r.abatimento = formatMask(*abatimento, kMascaraValorBranco, regional);
}

}  // namespace

ResultadoPagamentoAntecipado calculaPagamentoAntecipado(const EntradaPagamentoAntecipado& e,
                                                        const ConfiguracaoRegional& regional)
{
    ResultadoPagamentoAntecipado r;
    if (!readsAsNumber(e.prestacao, regional))
        return r;
    const std::optional<std::int64_t> parcelas = quantidade(e.parcelas, regional);
    if (!parcelas)
        return r;
    const auto lida = readMoney(e.prestacao, regional);
    // The box holds an instalment without its sign once left; a negative one is no instalment.
    if (!lida || *lida < ValorMonetario{})
        return r;
    const ValorMonetario prestacao = *lida;
    const auto total = prestacao.tryMultiply(*parcelas);
    if (!total)
        return r;
    r.ttPrestacao = formatMask(*total, kMascaraValorBranco, regional);

    const std::optional<DataHora> hoje = readDate(e.hoje, regional);
    const std::optional<DataHora> vencimento = readDate(e.vencimento, regional);
    if (!hoje || !vencimento)
        return r;
    if (dateDiff(UnidadeTempo::Dia, *hoje, *vencimento) <= 0) {
        r.parcelaVencida = true;
        return r;
    }
    // A rate at or below -100 % leaves no positive base to discount by.
    const std::optional<double> taxa = readNumber(e.taxaMensal, regional);
    if (!taxa || *taxa <= -100)
        return r;
    recalculaPrestacoes(prestacao, *parcelas, *hoje, *vencimento, *taxa, r, regional);
    return r;
}

QString textoRelatorioPagamentoAntecipado(const EntradaPagamentoAntecipado& e,
                                          const ResultadoPagamentoAntecipado& r)
{
    const QString antes[] = {
        QStringLiteral("Valor Original da Prestação ............: R$ ") + e.prestacao,
        QStringLiteral("Número de Prestações a serem Antecipadas: ") + e.parcelas +
            QStringLiteral(" parcelas"),
        QStringLiteral("Total a ser Pago em Valores Originais ..: R$ ") + r.ttPrestacao,
        QString(),
        QStringLiteral("Data da Quitação: ") + e.hoje,
        QStringLiteral("Taxa de Juros ..: ") + e.taxaMensal + QStringLiteral("% ao mês"),
        QString(),
        QStringLiteral("----------------[ RECÁLCULO DAS PRESTAÇÕES ]------------------"),
        QString(),
    };
    const QString depois[] = {
        QString(),
        QStringLiteral("-------------------------[ TOTAIS ]---------------------------"),
        QString(),
        QStringLiteral("Total a ser Pago Recalculado: R$ ") + r.total,
        QStringLiteral("Desconto Obtido ............: R$ ") + r.abatimento,
    };
    QString texto;
    for (const QString& linha : antes)
        texto += linha + kFimLinha;
    // The list's own lines end with CR LF; the empty line after it starts the second block.
    texto += r.lista;
    for (const QString& linha : depois)
        texto += linha + kFimLinha;
    return texto;
}

}  // namespace zev
