/*
 * Builds the uninstaller's window and runs the removal from it. The state Esperando, Removendo or
 * Encerrado guards each entry point. The removal label calls RemovePrograma, and the cancel label
 * and the close box call encerra only while Esperando. Every path that ends the work goes through
 * encerra, which emits encerrado for main to quit on. Nested event processing, from the message
 * boxes and from the removal's event callback, can reach these handlers while a removal is under
 * way.
 */
#include "setup/uninstaller/Desinstalar.h"

#include "platform/forms/Fontes.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"
#include "setup/ui/RotulosGemeos.h"
#include "setup/ui/TelasInstalacao.h"
#include "setup/uninstaller/RemoveInstalacao.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace zev {

Desinstalar::Desinstalar(const QString& pasta, QWidget* parent)
    : QWidget(parent), m_pasta(pasta), m_gemeos(new RotulosGemeos(this))
{
    setObjectName(QStringLiteral("Desinstalar"));
    setWindowTitle(QStringLiteral("ZEV Morvatel - Desinstalar"));
    // The size must be fixed before centraNaTela at the end, which centres by the current size.
    setFixedSize(twipsSize(8940, 6735));

    pintaFundoInstalacao(this);

    const QFont fonte = fonteSansSerif(13.5, true);
    m_lblInstall = m_gemeos->adiciona(QStringLiteral("Desinstalar o ZEV 7KQ"), fonte, 3450, 2670,
                                      QStringLiteral("lblInstall"), QStringLiteral("Label1"),
                                      [this] { RemovePrograma(); });
    m_gemeos->adiciona(QStringLiteral("Cancelar"), fonte, 7530, 6240, QStringLiteral("cmdEnd"),
                       QStringLiteral("Label2"), [this] {
                           // A cancel click arriving while the question is open or the files are
                           // being deleted lands here with another state and is ignored.
                           if (m_estado == Estado::Esperando)
                               encerra();
                       });

    centraNaTela(this);
}

void Desinstalar::RemovePrograma()
{
    // A second click on the label, delivered by events that run during the removal, returns here.
    if (m_estado != Estado::Esperando)
        return;
    // The state is set before the question is shown, so events that run while the message box is
    // open cannot start a second removal or cancel.
    m_estado = Estado::Removendo;
    const bool continua = mostraMensagem(
        this,
        {IconeMensagem::Erro, QString(),
         QStringLiteral("Atenção: Você perderá todas as informações do sistema. Deseja continuar ??"), true});
    if (!continua) {
        // Declining ends the program as well: the state goes to Encerrado and encerrado quits.
        encerra();
        return;
    }
    m_gemeos->defineTexto(m_lblInstall, QStringLiteral("Aguarde..."));
    // The callback lets pending events run before each entry, so the "Aguarde..." text gets
    // painted and the window stays responsive.
    RemoveInstalacao(m_pasta, [] { QCoreApplication::processEvents(); });
    mostraMensagem(this, {IconeMensagem::Nenhum, QString(),
                          QStringLiteral("Desinstalação concluída com sucesso"), false});
    encerra();
}

void Desinstalar::closeEvent(QCloseEvent* event)
{
    if (m_estado == Estado::Removendo) {
        event->ignore();  // the removal runs to its end
        return;
    }
    // In Esperando and Encerrado the close is accepted. In Encerrado it comes from the program's
    // quit, so encerrado is not emitted again.
    QWidget::closeEvent(event);
    if (m_estado == Estado::Esperando)
        encerra();
}

void Desinstalar::encerra()
{
    // Set before the signal, so the close that quitting triggers sees Encerrado and does not emit
    // again.
    m_estado = Estado::Encerrado;
    Q_EMIT encerrado();
}

}  // namespace zev
