// The number readers, the display masks and the rounding routines. Fields: the separators (decimal
// then grouping character; empty for the Brazilian settings, one character for no grouping), a
// typed text, a display mask, a count of decimals.
//
// Invariants: what reads as a number is finite and reads the same as money (to the ten-thousandth)
// unless it leaves the money range; money shown with four decimals reads back exactly and with two
// to the cent; a number shown under a mask reads back as itself to the mask's decimals; no mask
// shows "inf" or "nan"; the cut to cents and both roundings to cents land on a cent next to the value;
// the general number form reads back through Val(); leaving a box twice is leaving it once.
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/Rotinas.h"

#include <cmath>

using namespace zev;
using namespace zev::fuzz;

namespace {

ConfiguracaoRegional separadores(const QString& campo)
{
    ConfiguracaoRegional regional = kBrasil;
    if (campo.isEmpty())
        return regional;
    regional.decimal = campo.at(0);
    regional.grouping = campo.size() > 1 ? campo.at(1) : QChar();
    return regional;
}

// The separators a user could have: neither is a digit, a sign, an exponent letter or a blank, and
// they differ.
bool separadoresUsaveis(const ConfiguracaoRegional& r)
{
    const auto usavel = [](QChar c) {
        return !c.isDigit() && !c.isSpace() && !QStringLiteral("+-eE").contains(c);
    };
    return usavel(r.decimal) && (r.grouping.isNull() || (usavel(r.grouping) && r.grouping != r.decimal));
}

bool perto(double a, double b, double tolerancia)
{
    return std::fabs(a - b) <= tolerancia + std::fabs(b) * 1e-14;
}

void verificaDinheiro(ValorMonetario valor, const ConfiguracaoRegional& regional)
{
    const QString quatro = formatMask(valor, QStringLiteral("##,#0.0000"), regional);
    ZEV_FUZZ_EXIGE(readMoney(quatro, regional) == valor, quatro);
    const QString dois = formatMask(valor, kMascaraValor, regional);
    const auto centavos = readMoney(dois, regional);
    ZEV_FUZZ_EXIGE(centavos && centavos->raw() % 100 == 0 && std::llabs((*centavos - valor).raw()) <= 50,
                   dois);

    const ValorMonetario arredondado = arredondaCentavos(valor);
    const std::int64_t desvio = (arredondado - valor).raw();
    ZEV_FUZZ_EXIGE(arredondado.raw() % 100 == 0 && desvio > -50 && desvio <= 50,
                   formatMask(arredondado, QStringLiteral("##,#0.0000"), regional));
    ZEV_FUZZ_EXIGE(perto(Arredonda(valor), arredondado.toDouble(), 0),
                   QString::number(Arredonda(valor), 'g', 17));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const ConfiguracaoRegional regional = separadores(campos.texto(0));
    const QString texto = campos.texto(1);
    const QString mascara = campos.texto(2);

    // Any text, any mask: nothing ends the program and nothing shows "inf" or "nan".
    const double val = valPrefix(texto);
    ZEV_FUZZ_SEM_INF_NAN(generalNumber(val));
    ZEV_FUZZ_SEM_INF_NAN(formatMask(val, mascara, regional));
    const std::optional<double> numero = readNumber(texto, regional);
    ZEV_FUZZ_EXIGE(numero.has_value() == readsAsNumber(texto, regional), texto);
    const bool usaveis = separadoresUsaveis(regional);
    for (TipoCampo tipo :
         {TipoCampo::Texto, TipoCampo::Valor, TipoCampo::Taxa, TipoCampo::Inteiro, TipoCampo::Data}) {
        const QString deixado = reformataCampo(tipo, texto, QString(), regional);
        ZEV_FUZZ_SEM_INF_NAN(deixado);
        if (usaveis)
            ZEV_FUZZ_EXIGE(reformataCampo(tipo, deixado, QString(), regional) == deixado,
                           QStringLiteral("[%1] -> [%2]").arg(texto, deixado));
    }
    if (!numero)
        return 0;
    const double v = *numero;
    ZEV_FUZZ_EXIGE(std::isfinite(v), texto);
    ZEV_FUZZ_SEM_INF_NAN(formatMask(v, mascara, regional));
    const QString geral = generalNumber(v);
    ZEV_FUZZ_EXIGE(perto(valPrefix(geral), v, 0) || perto(valPrefix(geral), v, std::fabs(v) * 1e-14 + 1e-300),
                   geral);
    // Separators no user has (a digit, a sign, the same for both) read numbers their own way.
    if (!usaveis)
        return 0;

    // A text that reads as a number reads as money, or is out of the money range.
    const Leitura<ValorMonetario> dinheiro = readMoney(texto, regional);
    ZEV_FUZZ_EXIGE(!dinheiro.naoNumero(), texto);
    if (dinheiro) {
        ZEV_FUZZ_EXIGE(perto(dinheiro->toDouble(), v, 0.00005), texto);
        verificaDinheiro(*dinheiro, regional);
    } else {
        ZEV_FUZZ_EXIGE(std::fabs(v) > 9.2e14, texto);
    }

    {
        const int decimais = qBound(0, campos.inteiro(3, 2), 12);
        const QString mascaraDecimais =
            decimais == 0 ? QStringLiteral("##,#0") : QStringLiteral("##,#0.") + QString(decimais, u'0');
        const QString mostrado = formatMask(v, mascaraDecimais, regional);
        const std::optional<double> lido = readNumber(mostrado, regional);
        ZEV_FUZZ_EXIGE(lido && perto(*lido, v, 0.5 * std::pow(10.0, -decimais) * (1 + 1e-9)),
                       QStringLiteral("[%1] -> [%2]").arg(texto, mostrado));
    }

    if (const auto cortado = cutToCents(v)) {
        ZEV_FUZZ_EXIGE(cortado->raw() % 100 == 0 && perto(cortado->toDouble(), v, 0.01), texto);
    } else {
        ZEV_FUZZ_EXIGE(std::fabs(v) > 9.2e14, texto);
    }
    return 0;
}
