/*
 * Fills the update settings from the compile-time constants and derives the addresses that the
 * update uses from the site address.
 */
#include "update/core/ConfiguracaoAtualizacao.h"
#include "ConfiguracaoCompilacao.h"

#include "platform/assinatura/AssinaturaCodigo.h"

#include <QUrl>

namespace zev {

ConfiguracaoAtualizacao ConfiguracaoAtualizacao::daCompilacao()
{
    ConfiguracaoAtualizacao configuracao;
    configuracao.enderecoSite = QString::fromUtf8(compilacao::kEnderecoSite);
    configuracao.hostSonda = QString::fromUtf8(compilacao::kHostSonda);
    configuracao.portaSonda = compilacao::kPortaSonda;
    // The build holds the fingerprint as text; impressaoDigitalSha256 turns it into the bytes the
    // signature check compares.
    configuracao.assinanteSha256 = impressaoDigitalSha256(QString::fromUtf8(compilacao::kAssinanteSha256));
    configuracao.tamanhoMaximoDownload = qint64(compilacao::kTamanhoMaximoDownload);
    configuracao.versaoPrograma = compilacao::kPartesVersaoPrograma;
    return configuracao;
}

QString ConfiguracaoAtualizacao::urlAtualizacao() const
{
    QString site = enderecoSite;
    // All trailing slashes are chopped, so a site given with one or two trailing slashes still
    // yields a single "/" before "AOL".
    while (site.endsWith(QLatin1Char('/')))
        site.chop(1);
    return site + QStringLiteral("/AOL/ZEV7KQ/");
}

QString ConfiguracaoAtualizacao::hostSite() const
{
    // A text without a scheme, such as a bare host name, parses as a path, and its host comes out
    // empty.
    return QUrl(enderecoSite).host();
}

}  // namespace zev
