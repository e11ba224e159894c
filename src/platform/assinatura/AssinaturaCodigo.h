// The signature check of a file the on-line update downloads (index tables, report layout, program).
//
// A signed file is the file's content followed by a trailer:
//
//   <content> <signature: DER CMS SignedData, detached, over <content>> <length of the signature:
//   4 bytes, big-endian> <"ZEVASSIN": 8 ASCII bytes>
//
// tools/assina-arquivo.sh writes it with the openssl command line. What gets installed is the content
// alone (the first tamanhoConteudo bytes).
//
// The check accepts a file only when the CMS structure is read whole, it has exactly one signer, the
// embedded certificate with the pinned SHA-256 fingerprint is the one the signer names and carries the
// code-signing extended key usage, the signer's digest is SHA-256 or stronger, the signature over the
// whole content verifies with that certificate alone (no other embedded certificate is searched), the
// certificate that verified it is the pinned one, and the certificate is valid today.
// The content is read in blocks and streamed through the digest, so a file of any length is checked
// whole without being held in memory.
#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zev {

enum class ResultadoAssinatura {
    Valida,
    SemAssinatura,       // no trailer, or a trailer that does not fit the file
    AssinaturaInvalida,  // unreadable CMS, a content that does not match, an expired certificate
    SignatarioErrado,    // another signer than the pinned one, or more than one signer
    SemUsoAssinatura,    // the signer's certificate is not meant for code signing
    ResumoFraco,         // the signer's digest is older than SHA-256 (MD5, SHA-1)
    ArquivoIlegivel,
};

inline constexpr char kMarcaAssinatura[] = "ZEVASSIN";
// A signature (one signer, its certificate) takes a few kilobytes; a longer one is not read.
inline constexpr quint32 kTamanhoMaximoAssinatura = 1 << 20;

struct VerificacaoAssinatura {
    ResultadoAssinatura resultado = ResultadoAssinatura::ArquivoIlegivel;
    qint64 tamanhoConteudo = -1;  // the content's length when the trailer fits the file
    bool valida() const { return resultado == ResultadoAssinatura::Valida; }
};

// The fingerprint as 32 bytes, or as text of hexadecimal digits with or without colons (as the
// openssl command line prints it); an empty array when the text is not a SHA-256 fingerprint.
QByteArray impressaoDigitalSha256(const QString& texto);

// pinnedSha256: the 32 bytes of the signer certificate's SHA-256 fingerprint. The device is open for
// reading and random access; its whole size is the signed file.
VerificacaoAssinatura verificaAssinatura(QIODevice& arquivoAssinado, const QByteArray& pinnedSha256);
VerificacaoAssinatura verificaAssinatura(const QByteArray& arquivoAssinado, const QByteArray& pinnedSha256);
VerificacaoAssinatura verificaAssinaturaArquivo(const QString& caminho, const QByteArray& pinnedSha256);

// Portuguese description, for the status line and the log.
QString descreve(ResultadoAssinatura resultado);

}  // namespace zev
