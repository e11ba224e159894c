/*
 * Builds a program folder in a temporary directory: it creates both databases from their SQL
 * schemas and copies the report layout. Each statement run and each column read opens the database
 * file afresh.
 */
#include "common/PastaTeste.h"

#include "platform/core/BancoDados.h"
#include "platform/core/CriaBanco.h"

#include <QFile>

namespace zev::teste {

QString assetPath(const QString& name)
{
    return QStringLiteral(ZEV_ASSETS_DIR "/") + name;
}

PastaTeste::PastaTeste()
{
    criaLogon();
    criaDados();
    copiaLayout();
}

void PastaTeste::criaLogon() const
{
    criaBancoDeArquivoEsquema(file(QStringLiteral("LOGON32.MDB")), assetPath(QStringLiteral("LOGON32.sql")));
}

void PastaTeste::criaDados() const
{
    criaBancoDeArquivoEsquema(file(QStringLiteral("DADOS32.MDB")), assetPath(QStringLiteral("DADOS32.sql")));
}

void PastaTeste::copiaLayout() const
{
    // QFile::copy does not overwrite an existing file, so calling this again keeps the first copy.
    QFile::copy(assetPath(QStringLiteral("ZEV7KQ.rpt")), file(QStringLiteral("ZEV7KQ.rpt")));
}

void PastaTeste::executa(const QString& name, const QString& sql) const
{
    Database banco = Database::open(file(name));
    banco.execute(sql);
}

QStringList PastaTeste::coluna(const QString& name, const QString& table, const QString& field) const
{
    Database banco = Database::open(file(name));
    Recordset rows = banco.openRecordset(table, RecordsetKind::Snapshot);
    QStringList result;
    // The snapshot is walked from the first row to eof; an empty table gives an empty list.
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        result.append(rows.text(field));
    return result;
}

}  // namespace zev::teste
