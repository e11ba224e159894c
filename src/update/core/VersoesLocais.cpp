/*
 * Gathers the local version stamps and clears leftovers of interrupted downloads. levantaTabelas
 * asks versaoTabela for the newest month of each known index table, in series order.
 * preparaVersaoRelatorio repairs or creates the version file before reading its first line.
 * Failures never throw: they turn into the low stamps "0" or "1", or into an empty string.
 */
#include "update/core/VersoesLocais.h"

#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "tabelas/TabelaIndice.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace zev {

namespace {

// Gives nothing only when the file cannot be opened; an empty file gives an empty string, and a
// line longer than the read limit is cut.
std::optional<QString> primeiraLinha(const QString& caminho)
{
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray line = file.readLine(4096);
    // Both CR and LF are stripped, so "201400\r\n" reads as "201400".
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}

}  // namespace

QString versaoTabela(const QString& caminho)
{
    // A path that is missing or is not a regular file, a folder for instance, counts as missing.
    if (!QFileInfo(caminho).isFile())
        return QStringLiteral("1");
    try {
        Database banco = Database::open(caminho);
        Recordset ultimo = banco.openRecordset(tabela_indice::kSelectUltimoMes);
        if (ultimo.eof())
            return QStringLiteral("0");
        const auto ano = tabela_indice::campoComoNumero(ultimo.field(QStringLiteral("ANO")));
        const auto mes = tabela_indice::campoComoNumero(ultimo.field(QStringLiteral("MES")));
        // The 1e9 bound keeps the conversion to qint64 in range; a NULL, non-numeric or infinite
        // field gives "0".
        if (!ano || !mes || !std::isfinite(*ano) || !std::isfinite(*mes) || std::abs(*ano) > 1e9 ||
            std::abs(*mes) > 1e9)
            return QStringLiteral("0");
        // The month is truncated and the last two characters kept: 5 gives "005" and then "05", so
        // year 2014 yields "201405".
        const QString mesDoisDigitos = (QStringLiteral("00") + QString::number(qint64(*mes))).right(2);
        bool ok = false;
        const qint64 stamp = (QString::number(qint64(*ano)) + mesDoisDigitos).toLongLong(&ok);
        // A negative month leaves "-5", the text "2014-5" fails to parse, and the stamp is "0".
        return ok ? QString::number(stamp) : QStringLiteral("0");
    } catch (const DatabaseError&) {
        return QStringLiteral("0");
    }
}

std::array<QString, 16> levantaTabelas(const QString& pastaDados)
{
    std::array<QString, 16> result;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const QString nome = tabela_indice::nomeArquivo(tabela_indice::kSeriesConhecidas[i].numero);
        result[i] = versaoTabela(arquivoNaPasta(pastaDados, nome));
    }
    return result;
}

QString preparaVersaoRelatorio(const QString& pastaPrograma)
{
    const QString caminho = arquivoNaPasta(pastaPrograma, kArquivoVersao);
    if (QFileInfo(caminho).isFile()) {
        const auto linha = primeiraLinha(caminho);
        // A blank first line deletes the file so that the next step writes it anew.
        if (linha && linha->trimmed().isEmpty())
            QFile::remove(caminho);
    }
    // exists() rather than isFile(), so a folder under that name is left alone and the read below
    // gives an empty string.
    if (!QFileInfo::exists(caminho)) {
        // A version that cannot be written reads as empty.
        (void)gravaAtomica(caminho, kVersaoPrograma.toLatin1() + "\r\n");
    }
    return primeiraLinha(caminho).value_or(QString());
}

void apagaSobrasDownload(const QString& pastaPrograma, const QString& pastaDados)
{
    removeSobrasTemporarias(pastaPrograma);
    // Skips cleaning the same folder twice when data and program share one.
    if (pastaDados != pastaPrograma)
        removeSobrasTemporarias(pastaDados);
    for (const QString& arquivo : arquivosDeNome(pastaPrograma, QStringLiteral("Zev7kq.rp_")))
        QFile::remove(caminhoEm(pastaPrograma, arquivo));
    for (const auto& serie : tabela_indice::kSeriesConhecidas) {
        for (const QString& arquivo : arquivosDeNome(pastaDados, tabela_indice::nomeDownload(serie.numero)))
            QFile::remove(caminhoEm(pastaDados, arquivo));
    }
}

}  // namespace zev
