// The program-wide values of the main program, written once by start-up and read by the windows: the
// program and data folders and the month names. The computations never read them; a window passes
// what a computation needs.
#pragma once

#include <QString>
#include <array>

namespace zev {

// The folder of the running main program, without a trailing separator.
inline QString PastaPrograma;
// The data folder, without a trailing separator; empty until start-up reads it.
inline QString CaminhoDados;
// Index 0 empty, 1 to 12 the month names; filled by preencheNomesMeses() at start-up.
inline std::array<QString, 13> NomesMeses;

void preencheNomesMeses();

}  // namespace zev
