// Update, the update applier: puts the downloaded main program in place and starts it again.
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "setup/applier/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update"));
    zev::setProgramTitle(QStringLiteral("UpdateZev7KQ"));
    zev::Form1 janela(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1));
    janela.show();
    return app.exec();
}
