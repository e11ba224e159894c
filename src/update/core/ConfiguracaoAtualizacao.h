// The settings of the on-line update. The program takes them from the build (ConfiguracaoCompilacao.h:
// the CMake cache ZEV_ENDERECO_SITE, ZEV_SONDA_HOST, ZEV_SONDA_PORTA, ZEV_ASSINANTE_SHA256,
// ZEV_TAMANHO_MAXIMO_DOWNLOAD, and the project's version) and never writes them;
// tests build their own, pointing at servers on 127.0.0.1.
#pragma once

#include "platform/core/VersaoArquivo.h"
#include "update/rede/BuscaHttp.h"

#include <QByteArray>
#include <QString>

namespace zev {

// The largest download the update accepts, unless the build says otherwise.
inline constexpr qint64 kTamanhoMaximoDownload = qint64(256) << 20;

struct ConfiguracaoAtualizacao {
    QString enderecoSite;        // scheme and host: "https://www.zev.com.br"
    QString hostSonda;           // the connectivity probe's host
    quint16 portaSonda = 80;     // and its port
    QByteArray assinanteSha256;  // SHA-256 fingerprint of the vendor's code-signing certificate (32 bytes)
    qint64 tamanhoMaximoDownload = kTamanhoMaximoDownload;  // bytes
    RegraTransferencia regra;                               // of the page and of every download
    PartesVersao versaoPrograma{};                          // the running program's version

    static ConfiguracaoAtualizacao daCompilacao();

    // The update's base address: the site followed by "/AOL/ZEV7KQ/".
    QString urlAtualizacao() const;
    // The site's host name, as the status line names it.
    QString hostSite() const;
};

}  // namespace zev
