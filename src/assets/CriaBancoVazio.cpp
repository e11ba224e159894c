// Build tool: makes an empty working database from its schema script.
//   zev_cria_banco <schema.sql> <database file>
#include "platform/core/BancoDados.h"
#include "platform/core/CriaBanco.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: zev_cria_banco <schema.sql> <database file>\n");
        return 2;
    }
    QFile::remove(args[2]);
    try {
        zev::criaBancoDeArquivoEsquema(args[2], args[1]);
    } catch (const zev::DatabaseError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.description()));
        return 1;
    }
    return 0;
}
