// ZEVInstall, the installer: started from the installation medium, it shows the main screen with the
// default destination and installs from there; a second instance ends at once.
#include "platform/core/RaizesSistema.h"
#include "platform/core/TravaInstancia.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/installer/ConduzInstalacao.h"
#include "setup/installer/Destino.h"
#include "setup/installer/JanelasInstalador.h"
#include "setup/installer/SequenciaInstalacao.h"
#include "setup/midia/ProgramasMidia.h"
#include "setup/ui/TelasInstalacao.h"

#include <QApplication>
#include <cstdio>

namespace {

// A system root or DAO path that cannot be used ends the installer before it changes anything.
int recusa(const QString& texto)
{
    std::fputs((texto + u'\n').toUtf8().constData(), stderr);
    zev::mostraMensagem(nullptr, {zev::IconeMensagem::Erro, QString(), texto, false});
    return 1;
}

int IniciaInstalador(QApplication& app)
{
    zev::ValoresInstalador valores;
    zev::TravaInstancia trava;
    if (trava.adquire(zev::arquivoTravaPrograma(QStringLiteral("ZEVInstall"))) !=
        zev::TravaInstancia::Resultado::Adquirida)
        return 0;  // another installer is running, or the lock cannot be taken
    if (const zev::Resultado<void> raiz = zev::confereRaizSistema(); !raiz.ok())
        return recusa(raiz.falha().mensagem);
    zev::CriaPastasDoSistema();
    valores.CaminhoSistema = zev::PastaDoSistema();
    valores.CaminhoWindows = zev::PastaDoWindows();
    valores.CaminhoDAO = zev::PastaDAO(valores.CaminhoWindows);
    if (const zev::Resultado<void> dao = zev::conferePastaDAO(valores.CaminhoDAO); !dao.ok())
        return recusa(dao.falha().mensagem);
    // What an installation cut short left goes first, whether or not this run installs.
    zev::removeSobrasInstalacao(zev::destinoPadrao(), valores);
    // The installed program that the finished screen starts runs on the libraries installed for it.
    zev::defineAmbienteProgramasInstalados(valores.CaminhoSistema, valores.CaminhoDAO);

    zev::Menu menu;
    zev::centraNaTela(&menu);
    menu.show();
    auto* principal = new zev::frmPrincipal(&menu, QCoreApplication::applicationDirPath());
    principal->defineDestino(zev::destinoPadrao());
    menu.mostraFilho(principal);
    zev::ConduzInstalacao instalacao(&menu, principal, QCoreApplication::applicationDirPath(), valores);
    QObject::connect(&instalacao, &zev::ConduzInstalacao::encerrar, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return zev::executaPrograma(&menu);
}

}  // namespace

int main(int argc, char** argv)
{
    zev::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZEVInstall"));
    zev::setProgramTitle(QStringLiteral("Instalador"));
    return IniciaInstalador(app);
}
