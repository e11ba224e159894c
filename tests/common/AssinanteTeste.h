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

// A signer in folder/<nome>.key and .crt; codeSigning: the certificate carries that extended key usage;
// expirado: the certificate's validity ended yesterday.
AssinanteTeste criaAssinante(const QString& pasta, const QString& nome, bool codeSigning = true,
                             bool expirado = false);

// Signs origem into destino; false when the tool fails.
bool assinaArquivo(const QString& origem, const AssinanteTeste& assinante, const QString& destino);

// The content followed by its signature trailer, signed with tools/assina-arquivo.sh in a temporary
// folder; empty when the tool fails.
QByteArray assinado(const QByteArray& conteudo, const AssinanteTeste& assinante);

// A CMS signature (DER) of the file made with the openssl command line: detached, or with the content
// inside (anexada). Empty when the tool fails.
QByteArray assinaturaCms(const QString& origem, const AssinanteTeste& assinante, bool anexada);

// The trailer of a signed file: <signature> <its length, 4 bytes big-endian> "ZEVASSIN".
QByteArray rodapeAssinatura(const QByteArray& assinatura);

}  // namespace zev::teste
