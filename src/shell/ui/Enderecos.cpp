#include "shell/ui/Enderecos.h"

namespace zev {

QString EnderecoSite()
{
    return QStringLiteral(ZEV_ENDERECO_SITE);
}
QString EnderecoSuporte()
{
    return QStringLiteral(ZEV_ENDERECO_SUPORTE);
}

}  // namespace zev
