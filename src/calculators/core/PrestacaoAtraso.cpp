/*
 * Computes the late-instalment panels as a chain of steps (calculaAtraso, calculaDiferenca,
 * calculaTaxas), each writing into the shared result and run only when the step before succeeded.
 * Later steps read amounts back from the texts that earlier steps left in the result, not from
 * unrounded values, so the shown figures add up. textoRelatorioPrestacaoAtraso only joins the
 * input and panel texts, each followed by CR LF.
 */
#include "calculators/core/PrestacaoAtraso.h"

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/Rotinas.h"

#include <cmath>
#include <optional>

namespace zev {

namespace {

// Days late, fine, interest and the correct amount. False when a value leaves the money range or a text
// does not read as money; the four panels are then left as they were (empty) and nothing later is computed.
bool calculaAtraso(const EntradaPrestacaoAtraso& e, double diasAtraso, ResultadoPrestacaoAtraso& r,
                   const ConfiguracaoRegional& regional)
{
    // Not late, or paid early: fine and interest show zero, and the correct amount is the
    // instalment's own text unchanged, which lets calculaPrestacaoAtraso recognise this case by
    // text equality and skip the rates.
    if (diasAtraso <= 0) {
        r.multa = formatMask(0.0, kMascaraValorBranco, regional);
        r.juros = r.multa;
        r.prestacaoCorreta = e.prestacao;
        return true;
    }
    const Leitura<ValorMonetario> prestacao = readMoney(e.prestacao, regional);
    if (!prestacao)
        return false;
    const double p = prestacao->toDouble();
    const std::optional<ValorMonetario> multaExata = ValorMonetario::tryFromDouble(p * (2.0 / 100.0));
    // Interest is 1 % per 30 days, pro rata. For 100,00 paid 15 days late: fator 0,005, interest
    // 0,50, fine 2,00, correct amount 102,50.
    const double fator = diasAtraso * (1.0 / 100.0 / 30.0);
    const std::optional<ValorMonetario> jurosExatos = ValorMonetario::tryFromDouble(p * fator);
    if (!multaExata || !jurosExatos)
        return false;
    const QString multaTexto = formatMask(Arredonda(*multaExata), kMascaraValorBranco, regional);
    const QString jurosTexto = formatMask(Arredonda(*jurosExatos), kMascaraValorBranco, regional);
    // The sum of the amounts as shown, each read back from its panel text.
    const Leitura<ValorMonetario> multaMostrada = readMoney(multaTexto, regional);
    const Leitura<ValorMonetario> jurosMostrados = readMoney(jurosTexto, regional);
    if (!multaMostrada || !jurosMostrados)
        return false;
    // If the first sum leaves the range, the second is skipped and the step fails.
    const std::optional<ValorMonetario> comMulta = prestacao->tryAdd(*multaMostrada);
    const std::optional<ValorMonetario> correta = comMulta ? comMulta->tryAdd(*jurosMostrados) : std::nullopt;
    if (!correta)
        return false;
    // The panels are written only once every amount has fitted, so a failure leaves all four
    // empty.
    r.multa = multaTexto;
    r.juros = jurosTexto;
    r.prestacaoCorreta = formatMask(*correta, kMascaraValorBranco, regional);
    return true;
}

// The difference to the amount paid, twice an overpayment and the caption of the difference row.
bool calculaDiferenca(const EntradaPrestacaoAtraso& e, ResultadoPrestacaoAtraso& r,
                      const ConfiguracaoRegional& regional)
{
    const Leitura<ValorMonetario> pago = readMoney(e.pago, regional);
    // The correct amount is taken from its panel text, i.e. the rounded figure shown.
    const Leitura<ValorMonetario> correta = readMoney(r.prestacaoCorreta, regional);
    if (!pago || !correta)
        return false;
    const std::optional<ValorMonetario> diferenca = pago->trySubtract(*correta);
    if (!diferenca)
        return false;
    const QString diferencaTexto = formatMask(*diferenca, kMascaraValorBranco, regional);
    // Read back so that the sign test and the doubling use the difference as shown.
    const Leitura<ValorMonetario> lida = readMoney(diferencaTexto, regional);
    if (!lida)
        return false;
    const ValorMonetario mostrada = *lida;
    QString indebito;
    QString legenda = QStringLiteral("Diferença");
    // Paid 105,00 against 102,50: difference 2,50, double 5,00, caption "Diferença a Maior". A
    // shortfall gets "Diferença a Menor" and no double; zero keeps the plain caption.
    if (mostrada > ValorMonetario{}) {
        const std::optional<ValorMonetario> dobro = mostrada.tryMultiply(2);
        if (!dobro)
            return false;
        indebito = formatMask(*dobro, kMascaraValorBranco, regional);
        legenda = QStringLiteral("Diferença a Maior");
    } else if (mostrada < ValorMonetario{}) {
        legenda = QStringLiteral("Diferença a Menor");
    }
    r.diferenca = diferencaTexto;
    r.indebito = indebito;
    r.legendaDiferenca = legenda;
    return true;
}

// The real monthly and yearly rates that the amount paid implies over the days late.
void calculaTaxas(const EntradaPrestacaoAtraso& e, double diasAtraso, ResultadoPrestacaoAtraso& r,
                  const ConfiguracaoRegional& regional)
{
    const Leitura<ValorMonetario> pago = readMoney(e.pago, regional);
    const Leitura<ValorMonetario> prestacao = readMoney(e.prestacao, regional);
    // A zero instalment would divide by zero, and no days late leaves no exponent.
    if (!pago || !prestacao || prestacao->toDouble() == 0 || diasAtraso <= 0)
        return;
    const double razao = pago->toDouble() / prestacao->toDouble();
    // The paid-to-instalment ratio, compounded over 30 and 360 days: 102,50 over 100,00 in 15 days
    // gives 1,025² − 1 = 5,0625 % a month and 1,025²⁴ − 1 ≈ 80,87 % a year.
    r.taxaMensal = formatMask((std::pow(razao, 30.0 / diasAtraso) - 1) * 100, kMascaraTaxaBranco, regional);
    r.taxaAnual = formatMask((std::pow(razao, 360.0 / diasAtraso) - 1) * 100, kMascaraTaxaBranco, regional);
}

}  // namespace

ResultadoPrestacaoAtraso calculaPrestacaoAtraso(const EntradaPrestacaoAtraso& e,
                                                const ConfiguracaoRegional& regional)
{
    ResultadoPrestacaoAtraso r;
    const std::optional<DataHora> vencimento = readDate(e.vencimento, regional);
    const std::optional<DataHora> pagamento = readDate(e.pagamento, regional);
    // The amount boxes hold their numbers without a sign; a negative one reads as no amount.
    if (!numeroSemSinal(e.prestacao, regional) || !vencimento || !pagamento)
        return r;

    // The signed day count between the dates, as plain digits.
    r.atraso = QString::number(dateDiff(UnidadeTempo::Dia, *vencimento, *pagamento));
    // Read back from the panel text so that every later step uses the count as shown.
    const double diasAtraso = readNumber(r.atraso, regional).value_or(0);

    if (!calculaAtraso(e, diasAtraso, r, regional))
        return r;
    // No numeric paid amount: the four late-payment panels stay and the difference and rates
    // remain empty.
    if (!numeroSemSinal(e.pago, regional))
        return r;
    if (!calculaDiferenca(e, r, regional))
        return r;
    // Not late (the correct amount is the instalment's own text): no rates.
    if (e.prestacao == r.prestacaoCorreta)
        return r;
    calculaTaxas(e, diasAtraso, r, regional);
    return r;
}

QString textoRelatorioPrestacaoAtraso(const EntradaPrestacaoAtraso& e, const ResultadoPrestacaoAtraso& r)
{
    const QString linhas[] = {
        QStringLiteral("Valor Original da Prestação: R$ ") + e.prestacao,
        QStringLiteral("Data do seu Vencimento ....: ") + e.vencimento,
        QStringLiteral("Data do Pagamento .........: ") + e.pagamento,
        QString(),
        QStringLiteral("--------------------[ CÁLCULO DO ATRASO ]---------------------"),
        QString(),
        QStringLiteral("Número de dias em atraso ............: ") + r.atraso + QStringLiteral(" dias"),
        QStringLiteral("Multa de 2% (Lei nr. 8.078/90) ......: R$ ") + r.multa,
        QStringLiteral("Juros de 1% ao mês (Lei nr. 5.172/66): R$ ") + r.juros,
        QStringLiteral("Valor Correto a Pagar ...............: R$ ") + r.prestacaoCorreta,
        QString(),
        QStringLiteral("-------------------[ CÁLCULO DA DIFERENÇA ]-------------------"),
        QString(),
        QStringLiteral("Valor Real Pago ...................: R$ ") + e.pago,
        QStringLiteral("Diferença .........................: R$ ") + r.diferenca,
        QStringLiteral("Diferença com Repetição do Indébito: R$ ") + r.indebito,
        QString(),
        QStringLiteral("---------[ TAXA DE JUROS DE ACORDO COM O VALOR PAGO ]---------"),
        QString(),
        QStringLiteral("Taxa de Juros Real Praticada ao Mês: ") + r.taxaMensal + QStringLiteral("% ao mês"),
        QStringLiteral("Taxa de Juros Real Praticada ao Ano: ") + r.taxaAnual + QStringLiteral("% ao ano"),
    };
    QString texto;
    for (const QString& linha : linhas)
        texto += linha + QStringLiteral("\r\n");
    return texto;
}

}  // namespace zev
