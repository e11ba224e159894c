// The early-payment computation: a run of equal future instalments settled on one date, each
// discounted from its due date back to the settlement date at a monthly compound rate (the day count
// divided by 30 as the exponent). From the five input texts of the window to the texts of its three
// result panels and its list of recalculated instalments, and from the shown texts to the report text.
#pragma once

#include "platform/core/Regional.h"

#include <QString>

namespace zev {

// The texts of the input boxes, as the user left them.
struct EntradaPagamentoAntecipado {
    QString prestacao;   // face value of each instalment
    QString parcelas;    // number of instalments paid early
    QString hoje;        // settlement date
    QString vencimento;  // due date of the first instalment paid early
    QString taxaMensal;  // monthly rate, in percent
};

// The texts of the results. Default constructed: the cleared window.
struct ResultadoPagamentoAntecipado {
    QString ttPrestacao;  // total at face value
    // One line per instalment: its due date, " R$" and its present value in a column of 11
    // characters, ended by CR LF.
    QString lista;
    QString total;       // sum of the present values
    QString abatimento;  // total at face value minus that sum
    // The first due date is on or before the settlement date: the window says so ("Parcela está
    // Vencida") and only the total at face value is shown.
    bool parcelaVencida = false;

    bool operator==(const ResultadoPagamentoAntecipado&) const = default;
};

inline const QString kTituloPagamentoAntecipado =
    QStringLiteral("Cálculo para Quitação de Dívida Antecipada");
inline const QString kMensagemParcelaVencida = QStringLiteral("Parcela está Vencida");

// The whole recomputation; each step needs the one before:
// - the total at face value needs a numeric instalment from 0 up and a count of instalments, a whole
//   number from 0 up (the boxes show both so once left);
// - the list, the recalculated total and the discount need two valid dates, the first due date after
//   the settlement date, and a numeric rate above -100 % (1 + rate/100 is the discount base).
// Due dates run a calendar month apart, each counted from the first one (31/01 gives 29/02, then
// 31/03). Each present value is taken to the nearest ten-thousandth, then rounded half-up to cents.
// A discount factor beyond the range of a double gives a present value of 0,00, which is the value
// to the cent. An amount outside the money range leaves every result empty; a due date after
// 31/12/9999 ends the list at the last one that exists and leaves the two totals after it empty.
ResultadoPagamentoAntecipado calculaPagamentoAntecipado(const EntradaPagamentoAntecipado& entrada,
                                                        const ConfiguracaoRegional& regional);

// The report text, each line ended by CR LF, the values as the boxes and panels show them.
QString textoRelatorioPagamentoAntecipado(const EntradaPagamentoAntecipado& entrada,
                                          const ResultadoPagamentoAntecipado& resultado);

}  // namespace zev
