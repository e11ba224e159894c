// Rate conversion under compound interest: a monthly rate into the equivalent annual rate and an
// annual rate into the equivalent monthly rate, two independent conversions, each computed when its
// box is left. From the typed text and the result shown before to the box text and the result text,
// and from the shown texts to the report text.
#pragma once

#include "platform/core/Regional.h"

#include <QString>

namespace zev {

enum class SentidoConversao {
    MensalParaAnual,  // ((1 + r/100)^12 - 1) x 100
    AnualParaMensal,  // ((1 + r/100)^(1/12) - 1) x 100
};

// What one section shows once its box is left.
struct ConversaoTaxa {
    QString taxa;       // the box: the absolute value under "##,#0.0000", or the text as typed
    QString resultado;  // the equivalent rate under "##,#0.0000 " (trailing blank)

    bool operator==(const ConversaoTaxa&) const = default;
};

// A text that does not read as a number stays as typed and the previous result stays shown. A
// numeric text is reformatted and the rate it then shows is converted, so the conversion uses the
// rate rounded to four decimals; a result beyond the range of double has no value and shows empty.
ConversaoTaxa converteTaxa(SentidoConversao sentido, const QString& digitado,
                           const QString& resultadoAnterior, const ConfiguracaoRegional& regional);

// What the window shows: both boxes and both results.
struct TelaConversaoTaxas {
    QString taxaMensal;         // box `iTaxa_m`
    QString anualEquivalente;   // panel `Resultado_A`
    QString taxaAnual;          // box `iTaxa_a`
    QString mensalEquivalente;  // panel `Resultado_M`
};

inline const QString kTituloConversaoTaxas = QStringLiteral("Conversão de Taxas (Juros Compostos)");

// The report text: 13 lines, each ended by CR LF, every value followed directly by "%".
QString textoRelatorioConversaoTaxas(const TelaConversaoTaxas& tela);

}  // namespace zev
