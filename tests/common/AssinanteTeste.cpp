#include "common/AssinanteTeste.h"

#include <QDir>
#include <QProcess>

namespace zev::teste {

namespace {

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

}  // namespace

AssinanteTeste criaAssinante(const QString& pasta, const QString& nome, bool codeSigning)
{
    AssinanteTeste assinante;
    assinante.chave = QDir(pasta).filePath(nome + QStringLiteral(".key"));
    assinante.certificado = QDir(pasta).filePath(nome + QStringLiteral(".crt"));
    QStringList argumentos{QStringLiteral("req"),
                           QStringLiteral("-x509"),
                           QStringLiteral("-newkey"),
                           QStringLiteral("ec"),
                           QStringLiteral("-pkeyopt"),
                           QStringLiteral("ec_paramgen_curve:prime256v1"),
                           QStringLiteral("-nodes"),
                           QStringLiteral("-keyout"),
                           assinante.chave,
                           QStringLiteral("-out"),
                           assinante.certificado,
                           QStringLiteral("-days"),
                           QStringLiteral("30"),
                           QStringLiteral("-subj"),
                           QStringLiteral("/CN=") + nome,
                           QStringLiteral("-addext"),
                           QStringLiteral("keyUsage=critical,digitalSignature")};
    argumentos << QStringLiteral("-addext")
               << (codeSigning ? QStringLiteral("extendedKeyUsage=codeSigning")
                               : QStringLiteral("extendedKeyUsage=emailProtection"));
    if (!executa(QStringLiteral("openssl"), argumentos))
        return assinante;
    QByteArray saida;
    if (executa(QStringLiteral("openssl"),
                {QStringLiteral("x509"), QStringLiteral("-in"), assinante.certificado,
                 QStringLiteral("-noout"), QStringLiteral("-fingerprint"), QStringLiteral("-sha256")},
                &saida)) {
        const QByteArray hex = saida.mid(saida.indexOf('=') + 1).trimmed().replace(":", "");
        assinante.impressaoSha256 = QByteArray::fromHex(hex);
    }
    return assinante;
}

bool assinaArquivo(const QString& origem, const AssinanteTeste& assinante, const QString& destino)
{
    return executa(QStringLiteral(ZEV_SOURCE_DIR "/tools/assina-arquivo.sh"),
                   {origem, assinante.chave, assinante.certificado, destino});
}

}  // namespace zev::teste
