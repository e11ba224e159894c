// Update, the update applier: puts the downloaded main program in place, once its signature is the
// vendor's (the build setting kAssinanteSha256) and it is the program ZEV7KQ of this release or a
// later one, and starts it again.
#include "ConfiguracaoCompilacao.h"
#include "platform/assinatura/AssinaturaCodigo.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "setup/applier/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Update"));
    zev::setProgramTitle(QStringLiteral("UpdateZev7KQ"));
    zev::Form1 janela(QCoreApplication::applicationDirPath(), QCoreApplication::arguments().mid(1),
                      zev::impressaoDigitalSha256(QString::fromUtf8(zev::compilacao::kAssinanteSha256)));
    janela.setVersaoMinima(zev::compilacao::kPartesVersaoPrograma);
    janela.show();
    return app.exec();
}
