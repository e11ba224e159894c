// Code-signing certificates made at test time with the openssl command line (never committed), and
// the signing of a file with tools/assina-arquivo.sh, as a release is signed.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// A signer whose certificate carries no extended key usage at all.
AssinanteTeste criaAssinanteSemUsoEstendido(const QString& pasta, const QString& nome);

// A code-signing certificate that may also issue certificates (a CA's key usage).
AssinanteTeste criaAssinanteEmissor(const QString& pasta, const QString& nome);

// A code-signing certificate issued by emissor (signed with its key) that carries emissor's own serial
// number: a signer information naming emissor by issuer and serial names this one too.
AssinanteTeste criaAssinanteEmitidoPor(const QString& pasta, const QString& nome,
                                       const AssinanteTeste& emissor);

// Signs origem into destino; false when the tool fails.
bool assinaArquivo(const QString& origem, const AssinanteTeste& assinante, const QString& destino);

// The content followed by its signature trailer, signed with tools/assina-arquivo.sh in a temporary
// folder; empty when the tool fails.
QByteArray assinado(const QByteArray& conteudo, const AssinanteTeste& assinante);

// A CMS signature (DER) of the file made with the openssl command line: detached, or with the content
// inside (anexada). Empty when the tool fails.
QByteArray assinaturaCms(const QString& origem, const AssinanteTeste& assinante, bool anexada);
// The same with the digest given ("sha1", "md5", ...) and further certificates embedded after the
// signer's.
QByteArray assinaturaCms(const QString& origem, const AssinanteTeste& assinante, bool anexada,
                         const QString& resumo, const QStringList& outrosCertificados);

// The trailer of a signed file: <signature> <its length, 4 bytes big-endian> "ZEVASSIN".
QByteArray rodapeAssinatura(const QByteArray& assinatura);

}  // namespace zev::teste
