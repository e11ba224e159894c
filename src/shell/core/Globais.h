// The program-wide values of the main program. Start-up writes the folders and the month names; the
// monetary-update and interest engines leave their last results for the calculators to print.
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace zev {

// The folder of the running main program, without a trailing separator.
inline QString PastaPrograma;
// The data folder, without a trailing separator; empty until start-up reads it.
inline QString CaminhoDados;
// Index 0 empty, 1 to 12 the month names; filled by preencheNomesMeses() at start-up.
inline std::array<QString, 13> NomesMeses;

// Left by AtualizaIndice: the start level or coefficient, or the compounded percent; 0 otherwise.
inline double FatorIndice = 0;
// Left by CalculaJuros: the percent over the span, and the number of periods counted.
inline double PercentualJuros = 0;
inline std::int16_t PeriodosJuros = 0;

void preencheNomesMeses();

// folder + "/" + file name: the one way paths of the program are built.
QString caminhoEm(const QString& folder, const QString& fileName);

}  // namespace zev
