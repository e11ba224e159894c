/*
 * Builds test signers by running the openssl command line: each one is a P-256 key and a
 * certificate named after the signer in a folder, with the certificate's SHA-256 fingerprint read
 * back through openssl. The self-signed, expired and CA-issued variants differ only in the openssl
 * steps and the extensions they pass. Signing then goes through tools/assina-arquivo.sh or openssl
 * cms, with intermediate files in temporary folders. A failure ends as an empty fingerprint or an
 * empty byte array, not as a test failure.
 */
#include "common/AssinanteTeste.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace zev::teste {

namespace {

// Waits up to two minutes and returns true only for a normal exit with code 0. Standard output is
// captured whenever the program finished in time, even when it then failed.
bool executa(const QString& programa, const QStringList& argumentos, QByteArray* saida = nullptr)
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(120000))
        return false;
    if (saida)
        *saida = processo.readAllStandardOutput();
    return processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}

QByteArray impressaoDe(const QString& certificado)
{
    QByteArray saida;
    if (!executa(QStringLiteral("openssl"),
                 {QStringLiteral("x509"), QStringLiteral("-in"), certificado, QStringLiteral("-noout"),
                  QStringLiteral("-fingerprint"), QStringLiteral("-sha256")},
                 &saida))
        return {};
    // The hex after '=' has its colons removed before decoding, so "AB:CD" becomes the two bytes
    // 0xAB 0xCD; when openssl fails the fingerprint is empty.
    return QByteArray::fromHex(saida.mid(saida.indexOf('=') + 1).trimmed().replace(":", ""));
}

bool escreveTexto(const QString& caminho, const QByteArray& texto)
{
    QFile file(caminho);
    // True only when every byte was written; the file closes as it goes out of scope.
    return file.open(QIODevice::WriteOnly) && file.write(texto) == texto.size();
}

// The key and certificate files of the signer nome in pasta.
AssinanteTeste arquivosDoAssinante(const QString& pasta, const QString& nome)
{
    AssinanteTeste assinante;
    // Files are named after nome, so two signers with the same name in one folder overwrite each
    // other's files.
    assinante.chave = QDir(pasta).filePath(nome + QStringLiteral(".key"));
    assinante.certificado = QDir(pasta).filePath(nome + QStringLiteral(".crt"));
    return assinante;
}

// A new P-256 key for the signer and its certificate request for nome, in pedido.
bool pedeCertificado(const AssinanteTeste& assinante, const QString& nome, const QString& pedido)
{
    // -nodes leaves the key unencrypted, so later openssl steps use it with no passphrase.
    return executa(QStringLiteral("openssl"),
                   {QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"),
                    QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                    QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                    QStringLiteral("-keyout"), assinante.chave, QStringLiteral("-out"), pedido,
                    QStringLiteral("-subj"), QStringLiteral("/CN=") + nome});
}

// A self-signed P-256 certificate of 30 days for nome, with the given extensions ("-addext" each); its
// fingerprint is empty when openssl fails.
AssinanteTeste autoassinado(const QString& pasta, const QString& nome, const QStringList& extensoes)
{
    AssinanteTeste assinante = arquivosDoAssinante(pasta, nome);
    // One req -x509 call makes the key and self-signs the certificate, writing both to the paths
    // arquivosDoAssinante chose.
    QStringList argumentos{
        QStringLiteral("req"),    QStringLiteral("-x509"),    QStringLiteral("-newkey"),
        QStringLiteral("ec"),     QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
        QStringLiteral("-nodes"), QStringLiteral("-keyout"),  assinante.chave,
        QStringLiteral("-out"),   assinante.certificado,      QStringLiteral("-days"),
        QStringLiteral("30"),     QStringLiteral("-subj"),    QStringLiteral("/CN=") + nome};
    for (const QString& extensao : extensoes)
        argumentos << QStringLiteral("-addext") << extensao;
    // On failure the paths are still returned but the fingerprint stays empty, which is how
    // callers can tell.
    if (executa(QStringLiteral("openssl"), argumentos))
        assinante.impressaoSha256 = impressaoDe(assinante.certificado);
    return assinante;
}

}  // namespace

AssinanteTeste criaAssinante(const QString& pasta, const QString& nome, bool codeSigning, bool expirado)
{
    AssinanteTeste assinante = arquivosDoAssinante(pasta, nome);
    if (expirado) {
        // A request, then a certificate whose end lies a day before its start.
        const QString pedido = QDir(pasta).filePath(nome + QStringLiteral(".csr"));
        const QString extensoes = QDir(pasta).filePath(nome + QStringLiteral(".ext"));
        QFile ext(extensoes);
        // x509 -req takes its extensions from a file, unlike the -addext options of the
        // self-signed path; a failed write returns the signer with no fingerprint.
        if (!ext.open(QIODevice::WriteOnly) ||
            ext.write("keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n") < 0)
            return assinante;
        // Closed before openssl reads the file, so the written lines are flushed.
        ext.close();
        if (!pedeCertificado(assinante, nome, pedido) ||
            !executa(QStringLiteral("openssl"),
                     {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), pedido,
                      QStringLiteral("-signkey"), assinante.chave, QStringLiteral("-days"),
                      QStringLiteral("-1"), QStringLiteral("-extfile"), extensoes, QStringLiteral("-out"),
                      assinante.certificado}))
            return assinante;
        assinante.impressaoSha256 = impressaoDe(assinante.certificado);
        return assinante;
    }
    // Otherwise one self-signed call. codeSigning only chooses between the code-signing and e-mail
    // protection usages, so the certificate always carries an extended key usage.
    return autoassinado(pasta, nome,
                        {QStringLiteral("keyUsage=critical,digitalSignature"),
                         codeSigning ? QStringLiteral("extendedKeyUsage=codeSigning")
                                     : QStringLiteral("extendedKeyUsage=emailProtection")});
}

AssinanteTeste criaAssinanteEmissor(const QString& pasta, const QString& nome)
{
    // CA:TRUE and keyCertSign let the certificate issue others, while it still carries
    // codeSigning.
    return autoassinado(pasta, nome,
                        {QStringLiteral("basicConstraints=critical,CA:TRUE"),
                         QStringLiteral("keyUsage=critical,digitalSignature,keyCertSign"),
                         QStringLiteral("extendedKeyUsage=codeSigning")});
}

AssinanteTeste criaAssinanteSemUsoEstendido(const QString& pasta, const QString& nome)
{
    // Only keyUsage is added, so the certificate has no extendedKeyUsage extension.
    return autoassinado(pasta, nome, {QStringLiteral("keyUsage=critical,digitalSignature")});
}

AssinanteTeste criaAssinanteEmitidoPor(const QString& pasta, const QString& nome,
                                       const AssinanteTeste& emissor)
{
    AssinanteTeste assinante = arquivosDoAssinante(pasta, nome);
    const QString pedido = QDir(pasta).filePath(nome + QStringLiteral(".csr"));
    const QString extensoes = QDir(pasta).filePath(nome + QStringLiteral(".ext"));
    // Receives emissor's serial as openssl prints it: the hex after '='. It is reused below with a
    // 0x prefix as this certificate's serial.
    QByteArray serial;
    // The steps run in order and stop at the first failure: the extensions file, emissor's serial,
    // the key and request, then the certificate signed with emissor's key.
    if (!escreveTexto(extensoes, "keyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n") ||
        !executa(QStringLiteral("openssl"),
                 {QStringLiteral("x509"), QStringLiteral("-in"), emissor.certificado,
                  QStringLiteral("-noout"), QStringLiteral("-serial")},
                 &serial) ||
        !pedeCertificado(assinante, nome, pedido) ||
        !executa(QStringLiteral("openssl"),
                 {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), pedido,
                  QStringLiteral("-CA"), emissor.certificado, QStringLiteral("-CAkey"), emissor.chave,
                  QStringLiteral("-set_serial"),
                  QStringLiteral("0x") + QString::fromLatin1(serial.mid(serial.indexOf('=') + 1).trimmed()),
                  QStringLiteral("-days"), QStringLiteral("30"), QStringLiteral("-extfile"), extensoes,
                  QStringLiteral("-out"), assinante.certificado}))
        return assinante;
    assinante.impressaoSha256 = impressaoDe(assinante.certificado);
    return assinante;
}

bool assinaArquivo(const QString& origem, const AssinanteTeste& assinante, const QString& destino)
{
    // The script's path is fixed at build time through ZEV_SOURCE_DIR; it takes the source, key,
    // certificate and destination.
    return executa(QStringLiteral(ZEV_SOURCE_DIR "/tools/assina-arquivo.sh"),
                   {origem, assinante.chave, assinante.certificado, destino});
}

QByteArray assinado(const QByteArray& conteudo, const AssinanteTeste& assinante)
{
    // The folder and its files are removed when it goes out of scope, so the signed bytes are read
    // back before returning.
    QTemporaryDir pasta;
    QFile origem(pasta.filePath(QStringLiteral("conteudo")));
    if (!origem.open(QIODevice::WriteOnly) || origem.write(conteudo) != conteudo.size())
        return {};
    origem.close();
    if (!assinaArquivo(origem.fileName(), assinante, pasta.filePath(QStringLiteral("assinado"))))
        return {};
    QFile destino(pasta.filePath(QStringLiteral("assinado")));
    return destino.open(QIODevice::ReadOnly) ? destino.readAll() : QByteArray();
}

QByteArray assinaturaCms(const QString& origem, const AssinanteTeste& assinante, bool anexada)
{
    return assinaturaCms(origem, assinante, anexada, QStringLiteral("sha256"), {});
}

QByteArray assinaturaCms(const QString& origem, const AssinanteTeste& assinante, bool anexada,
                         const QString& resumo, const QStringList& outrosCertificados)
{
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("assinatura.der"));
    // -binary keeps the input bytes as they are, with no conversion of line endings; the DER
    // output is read back from the temporary folder.
    QStringList argumentos{QStringLiteral("cms"),
                           QStringLiteral("-sign"),
                           QStringLiteral("-binary"),
                           QStringLiteral("-md"),
                           resumo,
                           QStringLiteral("-in"),
                           origem,
                           QStringLiteral("-signer"),
                           assinante.certificado,
                           QStringLiteral("-inkey"),
                           assinante.chave,
                           QStringLiteral("-outform"),
                           QStringLiteral("DER"),
                           QStringLiteral("-out"),
                           saida};
    // -nodetach embeds the content in the signature; without it the signature is detached.
    if (anexada)
        argumentos << QStringLiteral("-nodetach");
    // Each further certificate is added with its own -certfile.
    for (const QString& certificado : outrosCertificados)
        argumentos << QStringLiteral("-certfile") << certificado;
    if (!executa(QStringLiteral("openssl"), argumentos))
        return {};
    QFile file(saida);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray rodapeAssinatura(const QByteArray& assinatura)
{
    const auto tamanho = quint32(assinatura.size());
    QByteArray rodape = assinatura;
    // The length goes out most significant byte first: a 300-byte signature (0x12C) gives 00 00 01
    // 2C before the ZEVASSIN marker.
    for (int deslocamento : {24, 16, 8, 0})
        rodape.append(char((tamanho >> deslocamento) & 0xff));
    return rodape + "ZEVASSIN";
}

}  // namespace zev::teste
