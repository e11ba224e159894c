#include "shell/ui/IniciaPrograma.h"

#include "platform/espera/EsperaJanela.h"
#include "platform/forms/Maximiza.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"
#include "shell/ui/MenuPrincipal.h"

#include <QApplication>
#include <QFileInfo>

namespace zev {

namespace {

// A box shown while the hourglass is up gets the normal pointer; the hourglass comes back after it.
void showWithoutHourglass(const Mensagem& mensagem)
{
    const bool hourglass = hourglassShown();
    setDefaultPointer();
    mostraMensagem(nullptr, mensagem);
    if (hourglass)
        setHourglass();
}

}  // namespace

InicioPrograma::Resultado InicioPrograma::executa(const QString& pastaPrograma, const QString& hojeTexto)
{
    // One instance per program folder; a second one ends at once, without a message.
    switch (m_instancia.adquire(pastaPrograma)) {
    case InstanciaUnica::Resultado::Primeira:
        break;
    case InstanciaUnica::Resultado::OutraEmExecucao:
        return Resultado::Encerra;
    case InstanciaUnica::Resultado::Falha:
        mensagemErro(nullptr, kTituloFalhaInicio,
                     m_instancia.motivo() + QStringLiteral("\r\n\r\nO programa será encerrado."));
        return Resultado::Falha;
    }
    PastaPrograma = pastaPrograma;
    preencheNomesMeses();
    // Without its configuration database the program ends at once, without a message.
    if (!QFileInfo(caminhoLogon(pastaPrograma)).isFile())
        return Resultado::Encerra;
    CaminhoDados = pastaPrograma;
    try {
        CaminhoDados = leCaminhoDados(pastaPrograma);
    } catch (const ErroInicio& error) {
        mensagemErro(nullptr, kTituloFalhaInicio, error.texto());
        return Resultado::Falha;
    }
    // A missing working database only warns: start-up goes on.
    if (!QFileInfo::exists(caminhoBancoDados(CaminhoDados)))
        mensagemInformacao(nullptr, kTituloBancoNaoEncontrado, textoBancoNaoEncontrado(CaminhoDados));
    // The hourglass stays until the main window is activated.
    setHourglass();
    try {
        mantemBancoConfiguracao(pastaPrograma);
    } catch (const ErroInicio& error) {
        setDefaultPointer();
        mensagemErro(nullptr, kTituloFalhaInicio, error.texto());
        return Resultado::Falha;
    }
    // A short-date format of the wrong shape only warns.
    if (!formatoDataValido(hojeTexto))
        showWithoutHourglass(
            {IconeMensagem::Erro, kTituloFormatoDataInvalido, textoFormatoDataInvalido(), false});
    return Resultado::MostraJanela;
}

int IniciaPrograma(const QString& pastaPrograma, const std::function<void(MenuPrincipal&)>& registraJanelas)
{
    InicioPrograma inicio;
    switch (inicio.executa(pastaPrograma, hojeFormatoCurto())) {
    case InicioPrograma::Resultado::MostraJanela:
        break;
    case InicioPrograma::Resultado::Encerra:
        return 0;
    case InicioPrograma::Resultado::Falha:
        return 1;
    }
    // Modeless; the program lives until the main window is unloaded.
    QApplication::setQuitOnLastWindowClosed(false);
    MenuPrincipal menu;
    if (registraJanelas)
        registraJanelas(menu);
    preparaMaximizada(&menu);
    menu.show();
    menu.activateWindow();
    avisaPaiJanelaMostrada();
    return QApplication::exec();
}

}  // namespace zev
