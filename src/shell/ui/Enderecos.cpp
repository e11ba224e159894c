/*
 * Returns the site and support addresses fixed at build time, decoded from UTF-8.
 */
#include "shell/ui/Enderecos.h"
#include "ConfiguracaoCompilacao.h"

namespace zev {

QString EnderecoSite()
{
    return QString::fromUtf8(compilacao::kEnderecoSite);
}
QString EnderecoSuporte()
{
    return QString::fromUtf8(compilacao::kEnderecoSuporte);
}

}  // namespace zev
