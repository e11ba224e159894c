// The code-signature check of a downloaded program file.
//
// A signed file is the program's bytes followed by a trailer:
//
//   <content> <signature: DER CMS SignedData, detached, over <content>> <length of the signature:
//   4 bytes, big-endian> <"ZEVASSIN": 8 ASCII bytes>
//
// tools/assina-arquivo.sh writes it with the openssl command line. The file stays whole after the
// check (the loader ignores what follows a program's image), so it can be checked again later.
//
// The check accepts a file only when the CMS structure is read whole, its signature over the content
// is valid, it has exactly one signer, that signer's certificate is the pinned one (its SHA-256
// fingerprint) and carries the code-signing extended key usage, and the certificate is valid today.
#pragma once

#include <QByteArray>
#include <QString>

namespace zev {

enum class ResultadoAssinatura {
    Valida,
    SemAssinatura,       // no trailer, or a trailer that does not fit the file
    AssinaturaInvalida,  // unreadable CMS, a content that does not match, an expired certificate
    SignatarioErrado,    // another signer than the pinned one, or more than one signer
    SemUsoAssinatura,    // the signer's certificate is not meant for code signing
    ArquivoIlegivel,
};

inline constexpr char kMarcaAssinatura[] = "ZEVASSIN";

// The fingerprint as 32 bytes, or as text of hexadecimal digits with or without colons (as the
// openssl command line prints it); an empty array when the text is not a SHA-256 fingerprint.
QByteArray impressaoDigitalSha256(const QString& texto);

// pinnedSha256: the 32 bytes of the signer certificate's SHA-256 fingerprint.
ResultadoAssinatura verificaAssinatura(const QByteArray& arquivoAssinado, const QByteArray& pinnedSha256);
ResultadoAssinatura verificaAssinaturaArquivo(const QString& caminho, const QByteArray& pinnedSha256);

// Portuguese description, for the status line and the log.
QString descreve(ResultadoAssinatura resultado);

}  // namespace zev
