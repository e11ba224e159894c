// Code-signing certificates made at test time with the openssl command line (never committed), and
// the signing of a file with tools/assina-arquivo.sh, as a release is signed.
#pragma once

#include <QByteArray>
#include <QString>

namespace zev::teste {

struct AssinanteTeste {
    QString chave;               // private key (PEM)
    QString certificado;         // self-signed certificate (PEM)
    QByteArray impressaoSha256;  // 32 bytes
};

// A signer in folder/<nome>.key and .crt; codeSigning: the certificate carries that extended key usage.
AssinanteTeste criaAssinante(const QString& pasta, const QString& nome, bool codeSigning = true);

// Signs origem into destino; false when the tool fails.
bool assinaArquivo(const QString& origem, const AssinanteTeste& assinante, const QString& destino);

}  // namespace zev::teste
