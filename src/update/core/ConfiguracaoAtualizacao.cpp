#include "update/core/ConfiguracaoAtualizacao.h"

#include "platform/assinatura/AssinaturaCodigo.h"

#include <QUrl>

namespace zev {

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::daCompilacao()
{
    ConfiguracaoAtualizacao configuracao;
    configuracao.enderecoSite = QStringLiteral(ZEV_ENDERECO_SITE);
    configuracao.hostSonda = QStringLiteral(ZEV_SONDA_HOST);
    configuracao.portaSonda = ZEV_SONDA_PORTA;
    configuracao.assinanteSha256 = impressaoDigitalSha256(QStringLiteral(ZEV_ASSINANTE_SHA256));
    configuracao.tamanhoMaximoDownload = qint64(ZEV_TAMANHO_MAXIMO_DOWNLOAD);
    configuracao.versaoPrograma = {ZEV_VERSAO_PROGRAMA};
    return configuracao;
}

QString ConfiguracaoAtualizacao::urlAtualizacao() const
{
    QString site = enderecoSite;
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/AOL/ZEV7KQ/");
}

QString ConfiguracaoAtualizacao::hostSite() const
{
    return QUrl(enderecoSite).host();
}

}  // namespace zev
