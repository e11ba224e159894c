/*
 * Runs one installation attempt when the main screen emits instalar. The main screen's frame is
 * hidden, a progress screen is shown in the menu and SequenciaDeInstalacao runs against it, with
 * its outcome kept in m_resultado. A completed outcome shows the finished screen, whose encerrar
 * is passed on, and closes the other frames. Any other outcome is reported, and the main frame
 * comes back so instala can run again.
 */
#include "setup/installer/ConduzInstalacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/NomesPrograma.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "setup/installer/FrmImagens.h"
#include "setup/installer/JanelasInstalador.h"
#include "setup/ui/FrmConcluido.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <cstdio>

namespace zev {

namespace {

// The MDI child that holds window (the window itself when it has none).
QWidget* moldura(QWidget* window)
{
    // A window shown in the menu's MDI area has a QMdiSubWindow as its parent, so hiding, showing
    // or closing acts on that frame and the whole child window goes.
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    return sub ? static_cast<QWidget*>(sub) : window;
}

}  // namespace

ConduzInstalacao::ConduzInstalacao(Menu* menu, frmPrincipal* principal, const QString& pastaInstalador,
                                   const ValoresInstalador& valores, QObject* parent)
    : QObject(parent), m_menu(menu), m_principal(principal), m_pastaInstalador(pastaInstalador),
      m_valores(valores)
{
    connect(principal, &frmPrincipal::instalar, this, [this] { semFalhaEscapando([this] { instala(); }); });
}

void ConduzInstalacao::instala()
{
    if (m_iniciada || !m_principal)
        return;
    m_iniciada = true;
    const QString destino = m_principal->destino();
    moldura(m_principal)->hide();

    // The QPointer turns null if the progress screen is destroyed while the sequence runs, and the
    // checks below and in voltaAoPrincipal test for that.
    QPointer<frmImagens> imagens = new frmImagens(m_pastaInstalador, m_valores.TotalDeArquivos);
    m_menu->mostraFilho(imagens);
    m_resultado = SequenciaDeInstalacao(m_pastaInstalador, destino, m_valores, *imagens);
    if (!m_resultado.concluida()) {
        voltaAoPrincipal(imagens);
        return;
    }
    if (imagens)
        moldura(imagens)->close();
    mostraConcluido();
    // After a success m_iniciada stays true, so instala ignores any later instalar signal.
    if (m_principal)
        moldura(m_principal)->close();
}

void ConduzInstalacao::voltaAoPrincipal(QWidget* progresso)
{
    const QString texto = textoInstalacaoNaoConcluida(m_resultado);
    // Also on the standard error, for whoever started the installer from a terminal.
    std::fputs((texto + u'\n').toUtf8().constData(), stderr);
    std::fflush(stderr);
    mostraMensagem(m_menu, {IconeMensagem::Erro, QString(), texto, false});
    if (progresso)
        moldura(progresso)->close();
    if (m_principal) {
        QWidget* principal = moldura(m_principal);
        principal->show();
        m_menu->area()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(principal));
        m_menu->activateWindow();
    }
    // Cleared only here, so the user can pick another destination and install again.
    m_iniciada = false;
}

void ConduzInstalacao::mostraConcluido()
{
    auto* concluido = new frmConcuido(ProgramaConcluido::ZEVInstall);
    concluido->Caminho = CitaArgumento(arquivoNaPasta(m_resultado.destino, kNomeExecutavel));
    connect(concluido, &frmConcuido::encerrar, this, &ConduzInstalacao::encerrar);
    m_menu->mostraFilho(concluido);
}

}  // namespace zev
