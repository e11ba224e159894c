/*
 * Runs the applier's single window. It is built at a fixed size and centred, and the first show
 * starts the work through a zero-delay timer, so the window is painted before the wait begins.
 * executa shows the command line and waits two to three seconds. It then tries the replacement up
 * to kTentativas times, with one-second pauses between tries. It reports the outcome in a message
 * box, starts the executable in the folder whatever the outcome, and closes.
 */
#include "setup/applier/Form1.h"

#include "platform/core/Arquivos.h"
#include "platform/core/Processos.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Fontes.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QTimer>

namespace zev {

namespace {

QLabel* rotulo(QWidget* parent, const char* name, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // A translucent background lets the window's own surface show behind the caption.
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(twips(left), twips(top));
    // No size is set, so adjustSize fits the label to its text; mostraTexto repeats this after
    // each change of text.
    label->adjustSize();
    return label;
}

void mostraTexto(QLabel* label, const QString& text)
{
    label->setText(text);
    label->adjustSize();
}

}  // namespace

Form1::Form1(const QString& pasta, const QStringList& linhaComando, const QByteArray& assinanteSha256,
             QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_pasta(pasta), m_linhaComando(linhaComando.join(QLatin1Char(' '))), m_assinanteSha256(assinanteSha256),
      m_relogio(relogioMonotonico), m_inicio(iniciaProgramaDaSuite)
{
    // What a run cut short left in the folder goes before anything else, whatever this run finds.
    removeSobrasTemporarias(m_pasta);
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Atualizando"));
    setFixedSize(twipsSize(5865, 1455));
    m_aguarde = rotulo(this, "Label6", QStringLiteral("Aguarde..."), 660, 210);
    m_aguarde->setFont(fonteSansSerif(13.5, true));
    // Sized again because the larger bold font makes the size taken before it too small.
    m_aguarde->adjustSize();
    lblMensagem = rotulo(this, "lblMensagem", QString(), 660, 630);
    lblMensagem->setFont(fonteSansSerif(12, false));
    Label1 = rotulo(this, "Label1", QString(), 660, 1050);
    // Uses the primary screen's available geometry, which leaves out areas such as a taskbar.
    // Without a screen the dialog stays where Qt places it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Form1::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    // The flag keeps a later show, after a hide or minimise, from starting the work again.
    if (!m_iniciado) {
        m_iniciado = true;
        QTimer::singleShot(0, this, [this] { semFalhaEscapando([this] { executa(); }); });
    }
}

void Form1::executa()
{
    m_iniciado = true;
    mostraTexto(lblMensagem, QStringLiteral("Instalando atualização."));
    mostraTexto(Label1, m_linhaComando);
    // Each call processes events for at most 50 ms, so the labels and the window repaint during
    // the waits.
    const auto processa = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 50); };
    aguardaDoisSegundos(m_relogio, processa);

    // A program that is still ending may hold its file a little longer: the copy is tried again.
    // A missing or refused download stays so: only a failed read or copy is worth another try.
    const auto outraTentativa = [](const Resultado<void>& resultado) {
        return !resultado.ok() && resultado.falha().tipo != TipoFalha::Ausente &&
               resultado.falha().tipo != TipoFalha::Recusa;
    };
    Resultado<void> substituicao = substituiExecutavel(m_pasta, m_assinanteSha256, m_versaoMinima);
    // The first call above counts as try 1. The loop stops on success, on Ausente or Recusa, or
    // after kTentativas tries in all.
    for (int tentativa = 1; outraTentativa(substituicao) && tentativa < kTentativas; ++tentativa) {
        const qint64 inicio = m_relogio();
        // Each pause is one second of clock time, spent processing events in 20 ms steps.
        while (m_relogio() - inicio < 1000) {
            processa();
            QThread::msleep(20);
        }
        substituicao = substituiExecutavel(m_pasta, m_assinanteSha256, m_versaoMinima);
    }
    if (substituicao.ok()) {
        mostraMensagem(this, {IconeMensagem::Informacao, QString(),
                              QStringLiteral("O Programa foi atualizado com sucesso !"), false});
    } else {
        mostraMensagem(this, {IconeMensagem::Erro, QString(),
                              QStringLiteral("Não foi possível aplicar a atualização (") +
                                  substituicao.falha().mensagem +
                                  QStringLiteral("). O programa instalado será iniciado; tente a atualização "
                                                 "novamente mais tarde."),
                              false});
    }
    // Reached after either message, so even a failed update leaves the user running whatever
    // executable is in the folder.
    m_inicio(executavelPrincipal(m_pasta), {}, m_pasta);
    close();
}

}  // namespace zev
