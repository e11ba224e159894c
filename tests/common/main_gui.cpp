// Main of the window tests: an offscreen QApplication unless a display is asked for. Built with
// ZEV_TESTE_APLICACAO_DO_PROGRAMA, the application is the programs' own, which stops an exception at
// event delivery; the other window tests keep the plain one, where such an exception fails the test.
#include "common/AmbienteTeste.h"
#include <QApplication>
#ifdef ZEV_TESTE_APLICACAO_DO_PROGRAMA
#include "platform/forms/Aplicacao.h"
using AplicacaoTeste = zev::Aplicacao;
#else
using AplicacaoTeste = QApplication;
#endif

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    // No test reaches the real system: the home and XDG folders and the system root (with its registry
    // store, which the regional settings read) lie in a temporary folder.
    QTemporaryDir sistema;
    const zev::teste::AmbienteTemporario ambiente(sistema.filePath(QStringLiteral("home")),
                                                  sistema.filePath(QStringLiteral("sistema")));
    AplicacaoTeste app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
