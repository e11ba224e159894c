// The late-instalment computation: from the four input texts of the window to the texts of its eight
// result panels and the caption of the difference row, and from the shown texts to the report text.
//
// Later results are computed from the texts of earlier ones, as the window shows them (the correct
// amount is the sum of the shown fine and interest, the days late are read back from their text), so
// the printed figures always add up.
#pragma once

#include "platform/core/Regional.h"

#include <QString>

namespace zev {

// The texts of the input boxes, as the user left them.
struct EntradaPrestacaoAtraso {
    QString prestacao;   // instalment amount
    QString vencimento;  // due date
    QString pagamento;   // payment date
    QString pago;        // amount actually paid
};

// The texts of the result panels. Default constructed: the cleared window.
struct ResultadoPrestacaoAtraso {
    QString atraso;            // days late, plain whole number (negative when paid early)
    QString multa;             // 2 % fine
    QString juros;             // 1 % a month interest, pro rata by days
    QString prestacaoCorreta;  // instalment + fine + interest
    QString diferenca;         // paid - correct
    QString indebito;          // twice an overpayment
    QString taxaMensal;        // real monthly rate implied by the amount paid, in percent
    QString taxaAnual;         // real yearly rate, in percent
    QString legendaDiferenca = QStringLiteral("Diferença");  // caption of the difference row

    bool operator==(const ResultadoPrestacaoAtraso&) const = default;
};

inline const QString kTituloPrestacaoAtraso = QStringLiteral("Cálculo de Prestação em Atraso");

// The whole recomputation. Missing or malformed inputs leave results empty: nothing without a numeric
// instalment and two valid dates, no difference without a numeric paid amount, no rates when the
// instalment was not late. A negative instalment or paid amount, which the boxes never hold once
// left, counts as not numeric. An amount whose fine, interest, sum, difference or double difference leaves
// the range of ValorMonetario leaves that step's panels and every later one empty, as if that step's
// inputs were missing; earlier results stay.
ResultadoPrestacaoAtraso calculaPrestacaoAtraso(const EntradaPrestacaoAtraso& entrada,
                                                const ConfiguracaoRegional& regional);

// The report text: 21 lines, each ended by CR LF, the values as the boxes and panels show them.
QString textoRelatorioPrestacaoAtraso(const EntradaPrestacaoAtraso& entrada,
                                      const ResultadoPrestacaoAtraso& resultado);

}  // namespace zev
