// The vendor's addresses, settings of the build (ConfiguracaoCompilacao.h); the program never writes them.
#pragma once

#include <QString>

namespace zev {

// The web-site address: the main window's site link and the about box's home-page button.
QString EnderecoSite();
// The support mail link ("mailto:" and the address): the about box's mail button.
QString EnderecoSuporte();

}  // namespace zev
