/*
 * Creates a new SQLite file through the C API and runs a schema script inside one BEGIN/COMMIT. On
 * any failure it removes the file and its rollback journal before throwing. The file-based variant
 * only reads the script and hands it on.
 */
#include "platform/core/CriaBanco.h"

#include "platform/core/BancoDados.h"

#include <QFile>
#include <sqlite3.h>

namespace zev {

void criaBancoDeEsquema(const QString& path, const QString& script)
{
    // Checked before opening because SQLITE_OPEN_CREATE would otherwise open an existing file and
    // run the script on it.
    if (QFile::exists(path))
        throw DatabaseError(erro_banco::kDestinoExiste, QStringLiteral("O arquivo já existe: %1").arg(path));
    sqlite3* handle = nullptr;
    const QByteArray fileName = QFile::encodeName(path);
    int rc =
        sqlite3_open_v2(fileName.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString failure;
    if (rc == SQLITE_OK) {
        // The newline before ';COMMIT;' ends a trailing '--' comment in the script, and the extra
        // ';' closes a last statement written without one.
        const QByteArray sql = "BEGIN;\n" + script.toUtf8() + "\n;COMMIT;";
        char* message = nullptr;
        rc = sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message);
        if (rc != SQLITE_OK)
            failure = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
    } else {
        failure = QString::fromUtf8(sqlite3_errstr(rc));
    }
    // Close runs even when the open failed, since SQLite can return a handle then. A close failure
    // is reported only when nothing failed before, so the first reason wins.
    if (sqlite3_close(handle) != SQLITE_OK && failure.isEmpty())
        failure = QStringLiteral("o arquivo não pôde ser fechado");
    if (!failure.isEmpty()) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-journal"));
        throw DatabaseError(
            erro_banco::kFalhaGeral,
            QStringLiteral("Não foi possível criar o banco de dados %1: %2").arg(path, failure));
    }
}

void criaBancoDeArquivoEsquema(const QString& path, const QString& scriptPath)
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(erro_banco::kArquivoNaoEncontrado,
                            QStringLiteral("Não foi possível ler o esquema %1").arg(scriptPath));
    criaBancoDeEsquema(path, QString::fromUtf8(file.readAll()));
}

}  // namespace zev
