// The report texts of the calculators' worked examples, to the character: one copy each, checked both
// by the computation's test and by the window's print test.
#pragma once

#include <QString>

namespace zev::teste {

// Vehicle financing: CDC, R$ 10.000,00 without entry, IOF or TAC, 2 % a month over 3 months.
inline const QString kRelatorioVeiculo =
    QStringLiteral(" ------------------------[ PARÂMETROS ]------------------------\r\n"
                   "\r\n"
                   " Sistema de Financiamento..................: CDC\r\n"
                   " Valor do Financiamento....................: R$     10.000,00\r\n"
                   " Pagamento da Entrada......................: Sem Entrada\r\n"
                   " Valor Total da Entrada....................: R$              \r\n"
                   " Valor do IOF - Imposto s/Oper.Financeiras.: R$              \r\n"
                   " Valor da TAC - Taxas p/Abertura de Crédito: R$              \r\n"
                   " Total do Financiamento....................: R$     10.000,00\r\n"
                   " Taxa Mensal de Juros......................: 2,0000%\r\n"
                   " Prazo do Financiamento....................: 3 meses\r\n"
                   "\r\n"
                   " -----------------[ RESULTADO DO CÁLCULO ]---------------------\r\n"
                   "\r\n"
                   " Valor da Prestação.............: R$       3.467,55\r\n"
                   " Total de Juros do Financiamento: R$         402,65\r\n"
                   " Custo Total do Financiamento...: R$      10.402,65\r\n"
                   " Metodologia do Cálculo.........: Tabela Price\r\n"
                   "\r\n"
                   " --------------[ DEMONSTRATIVO DO PARCELAMENTO ]---------------\r\n"
                   "\r\n"
                   " +---------+----------------+----------------+----------------+\r\n"
                   " |   Nr.   |                |    Valor da    |    Saldo do    |\r\n"
                   " | Parcela |      Juros     |    Prestação   | Financiamento  |\r\n"
                   " +---------+----------------+----------------+----------------+\r\n"
                   " |         |                |                |      10.000,00 |\r\n"
                   " |  01/03  |         200,00 |      -3.467,55 |       6.732,45 |\r\n"
                   " |  02/03  |         134,65 |      -3.467,55 |       3.399,55 |\r\n"
                   " |  03/03  |          67,99 |      -3.467,55 |          -0,01 |\r\n"
                   " +---------+----------------+----------------+----------------+\r\n");

// Early payment: three instalments of R$ 1.000,00 due from 31/01/2024, settled on 01/01/2024 at 1 %.
inline const QString kRelatorioPagamentoAntecipado =
    QStringLiteral("Valor Original da Prestação ............: R$ 1.000,00 \r\n"
                   "Número de Prestações a serem Antecipadas: 3 parcelas\r\n"
                   "Total a ser Pago em Valores Originais ..: R$ 3.000,00 \r\n"
                   "\r\n"
                   "Data da Quitação: 01/01/2024\r\n"
                   "Taxa de Juros ..: 1,0000 % ao mês\r\n"
                   "\r\n"
                   "----------------[ RECÁLCULO DAS PRESTAÇÕES ]------------------\r\n"
                   "\r\n"
                   "31/01/2024 R$    990,10 \r\n"
                   "29/02/2024 R$    980,62 \r\n"
                   "31/03/2024 R$    970,59 \r\n"
                   "\r\n"
                   "-------------------------[ TOTAIS ]---------------------------\r\n"
                   "\r\n"
                   "Total a ser Pago Recalculado: R$ 2.941,31 \r\n"
                   "Desconto Obtido ............: R$ 58,69 \r\n");

// Fixed-rate update: R$ 1.000,00 at 1 % a month over 12 months, simple and compound.
inline const QString kRelatorioAtualizacaoTaxaFixa =
    QStringLiteral("\r\n"
                   "-----------------------+-------------------+-------------------\r\n"
                   "Parâmetros             | Sistema Simples   | Sistema Composto\r\n"
                   "-----------------------+-------------------+-------------------\r\n"
                   "Taxa (ao mês)          |           1,0000% |           1,0000%\r\n"
                   "Taxa (ao ano)          |          12,0000% |          12,6825%\r\n"
                   "-----------------------+-------------------+-------------------\r\n"
                   "Valor a ser Atualizado |       R$ 1.000,00 |       R$ 1.000,00\r\n"
                   "Prazo                  |      12 meses     |      12 meses\r\n"
                   "-----------------------+-------------------+-------------------\r\n"
                   "Juros Apurados (%)     |          12,0000% |          12,6830%\r\n"
                   "Juros Apurados         |         R$ 120,00 |         R$ 126,83\r\n"
                   "-----------------------+-------------------+-------------------\r\n"
                   "Valor Atualizado       |       R$ 1.120,00 |       R$ 1.126,83\r\n"
                   "-----------------------+-------------------+-------------------\r\n");

// Rate conversion: 1 % a month to a year, and 12 % a year to a month.
inline const QString kRelatorioConversaoTaxas =
    QStringLiteral("\r\n"
                   "-----------[ CONVERSÃO DE TAXA MENSAL PARA ANUAL ]------------\r\n"
                   "\r\n"
                   "Taxa Mensal ............: 1,0000%\r\n"
                   "\r\n"
                   "Taxa Anual Equivalente .: 12,6825 %\r\n"
                   "\r\n"
                   "\r\n"
                   "-----------[ CONVERSÃO DE TAXA ANUAL PARA MENSAL ]------------\r\n"
                   "\r\n"
                   "Taxa Anual .............: 12,0000%\r\n"
                   "\r\n"
                   "Taxa Mensal Equivalente : 0,9489 %\r\n");

// Effective rate: R$ 10.000,00 plus R$ 150,00 IOF and R$ 300,00 TAC, paid in 12 instalments of R$ 1.000,00.
inline const QString kRelatorioTaxaEfetiva =
    QStringLiteral("\r\n"
                   "Valor do Financiamento/Empréstimo ..........: R$      10.000,00\r\n"
                   "Valor do IOF - Imposto Operações Financeiras: R$         150,00\r\n"
                   "Valor da TAC - Tarifa de Abertura de Crédito: R$         300,00\r\n"
                   "                                              -----------------\r\n"
                   "Valor Total do Financiamento/Empréstimo ....: R$      10.450,00\r\n"
                   "\r\n"
                   "Prazo do Financiamento ..: 12 meses\r\n"
                   "Valor da Prestação Mensal: R$ 1.000,00\r\n"
                   "\r\n"
                   "Taxa Efetiva de Juros ao Mês: 2,1947%\r\n"
                   "Taxa Efetiva de Juros ao Ano: 29,7599%\r\n");

}  // namespace zev::teste
