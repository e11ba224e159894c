/*
 * The main window: a menu bar whose calculator and update items stay disabled until a factory is
 * registered for them, a background picture chosen for the screen size, and help items for the
 * manual, file reorganisation, the site and the about box. Items are kept by object name in
 * m_items. registraJanela fills m_fabricas, and abreJanela builds a window through its factory and
 * shows it modally. The Tag property of Image1 marks the first activation, after which the picture
 * takes the window's size instead of its own. Closing this window quits the event loop.
 */
#include "shell/ui/MenuPrincipal.h"

#include "platform/core/Arquivos.h"
#include "platform/forms/AbreNoSistema.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/AtivacaoJanela.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/FundoMenu.h"
#include "shell/core/Globais.h"
#include "shell/core/Reorganizacao.h"
#include "shell/ui/Enderecos.h"
#include "shell/ui/Sobre.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

namespace zev {

namespace {

// The items that open windows through registered factories; registraJanela accepts only these and
// mnuNovoAOL.
const char* const kCalculatorItems[] = {"mnuAluguel",  "mnuCalcao",    "mnuPrestAtraso", "mnuAntecipado",
                                        "mnuVeiculos", "mnuTxEfetiva", "mnuAtuTxFixa",   "mnuCalcFin",
                                        "mnuConvTx",   "mnuCalc_Data", "mnuDataAdicao"};

// A linear search over the eleven names.
bool isCalculatorItem(const QString& name)
{
    for (const char* item : kCalculatorItems)
        if (name == QLatin1String(item))
            return true;
    return false;
}

}  // namespace

MenuPrincipal::MenuPrincipal(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MenuPrincipal"));
    new AtivacaoJanela(this, [this] { ativa(); });
    setWindowTitle(QStringLiteral("ZEV 7KQ - Calculadora Financeira (Versão 2014)"));

    QMenu* calculos = menuBar()->addMenu(QStringLiteral("&Cálculos"));
    calculos->setObjectName(QStringLiteral("mnuOutros"));
    addItem(calculos, "mnuAluguel", QStringLiteral("Reajuste de Aluguel"));
    calculos->addSeparator();
    addItem(calculos, "mnuCalcao", QStringLiteral("Devolução de Caução"));
    calculos->addSeparator();
    addItem(calculos, "mnuPrestAtraso", QStringLiteral("Pagamento de Prestação em Atraso"));
    addItem(calculos, "mnuAntecipado", QStringLiteral("Pagamento Antecipado de Prestação"));
    calculos->addSeparator();
    addItem(calculos, "mnuVeiculos", QStringLiteral("Financiamento de Veículos"));
    calculos->addSeparator();
    addItem(calculos, "mnuTxEfetiva", QStringLiteral("Taxa de Juros Efetiva"));
    calculos->addSeparator();
    addItem(calculos, "mnuAtuTxFixa", QStringLiteral("Atualização Monetária com Taxa Fixa"));
    calculos->addSeparator();
    addItem(calculos, "mnuCalcFin", QStringLiteral("Calculadora Financeira"));
    calculos->addSeparator();
    addItem(calculos, "mnuConvTx", QStringLiteral("Conversão de Taxas"));
    calculos->addSeparator();
    addItem(calculos, "mnuCalc_Data", QStringLiteral("Intervalo entre Datas"));
    addItem(calculos, "mnuDataAdicao", QStringLiteral("Adição/Subtração de Data"));
    calculos->addSeparator();
    // Ctrl+S, application-wide, closes this window, and closing it quits the program.
    QAction* sair = addItem(calculos, "mnuArquivosSai", QStringLiteral("Sair"));
    sair->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    sair->setShortcutContext(Qt::ApplicationShortcut);
    connect(sair, &QAction::triggered, this, &QWidget::close);

    QMenu* ajuda = menuBar()->addMenu(QStringLiteral("Aj&uda"));
    ajuda->setObjectName(QStringLiteral("mnuSobreOZev"));
    connect(addItem(ajuda, "mnuAjuda", QStringLiteral("Manual do Programa")), &QAction::triggered, this,
            [this] { semFalhaEscapando([this] { abreManual(); }); });
    ajuda->addSeparator();
    connect(addItem(ajuda, "mnuReorganiza", QStringLiteral("Reorganizar Arquivos")), &QAction::triggered,
            this, [this] { semFalhaEscapando([this] { reorganiza(); }); });
    ajuda->addSeparator();
    connect(addItem(ajuda, "mnuConectar", QStringLiteral("Conectar ao Site da ZEV")), &QAction::triggered,
            this, [this] { semFalhaEscapando([this] { conectaSite(); }); });
    ajuda->addSeparator();
    // This item gets its factory wiring below, together with the calculators.
    addItem(ajuda, "mnuNovoAOL", QStringLiteral("Atualização On-line"));
    ajuda->addSeparator();
    connect(addItem(ajuda, "mnuSobre", QStringLiteral("Sobre o ZEV 7KQ")), &QAction::triggered, this,
            [this] { semFalhaEscapando([this] { mostraSobre(); }); });

    // Windows open through factories; until one is registered the item is disabled.
    for (const char* name : kCalculatorItems) {
        // Every name in kCalculatorItems was added above, so this lookup finds an action for each
        // one.
        QAction* action = m_items.value(QLatin1String(name));
        action->setEnabled(false);
        // name points into the static array of string literals, so capturing the pointer by value
        // stays valid for the connection's life.
        connect(action, &QAction::triggered, this,
                [this, name] { semFalhaEscapando([&] { abreJanela(QLatin1String(name)); }); });
    }
    QAction* atualizacao = m_items.value(QStringLiteral("mnuNovoAOL"));
    atualizacao->setEnabled(false);
    connect(atualizacao, &QAction::triggered, this,
            [this] { semFalhaEscapando([this] { abreJanela(QStringLiteral("mnuNovoAOL")); }); });

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("area"));
    setCentralWidget(central);
    // The label sits at the top-left of the central area and scales its picture to whatever size
    // it is given.
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->move(0, 0);

    // Load: the background picture for the screen's size. A missing or unreadable picture leaves the
    // window's colour.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = screen->geometry().size();
        // escolheFundo receives the screen's height and then its width, both passed through
        // toTwips; an empty result means no picture is loaded.
        m_fundo = escolheFundo(float(toTwips(size.height())), float(toTwips(size.width())));
    }
    // Decoded once the event loop runs, so that the window shows without waiting for it.
    if (!m_fundo.isEmpty())
        QTimer::singleShot(0, this, [this, path = caminhoEm(PastaPrograma, m_fundo)] { carregaFundo(path); });
}

void MenuPrincipal::carregaFundo(const QString& path)
{
    // A path that does not load gives a null pixmap, and the label keeps no picture.
    const QPixmap picture(path);
    if (picture.isNull())
        return;
    Image1->setPixmap(picture);
    // Until the first activation the label has the picture's size; from then on, the window's.
    if (Image1->property("Tag").toString() != QLatin1String("*"))
        Image1->resize(picture.size());
}

MenuPrincipal::~MenuPrincipal() = default;

QAction* MenuPrincipal::addItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    m_items.insert(QLatin1String(name), action);
    return action;
}

QAction* MenuPrincipal::item(const QString& name) const
{
    return m_items.value(name);
}

void MenuPrincipal::registraJanela(const QString& item, FabricaJanela fabrica)
{
    QAction* action = m_items.value(item);
    // Unknown names and items that are not window items, such as Sair or the help entries, are
    // ignored.
    if (!action || !(isCalculatorItem(item) || item == QLatin1String("mnuNovoAOL")))
        return;
    m_fabricas.insert(item, std::move(fabrica));
    // Only a registration enables the item.
    action->setEnabled(true);
}

void MenuPrincipal::ativa()
{
    // First activation only: the picture takes the window's outer size.
    if (Image1->property("Tag").toString() != QLatin1String("*")) {
        // frameGeometry includes the window frame, so the label is sized to the whole outer window
        // rather than to the central area.
        Image1->setGeometry(QRect(QPoint(0, 0), frameGeometry().size()));
        // The "*" mark also stops carregaFundo from shrinking the label to the picture's size when
        // the picture loads after the first activation.
        Image1->setProperty("Tag", QStringLiteral("*"));
    }
}

void MenuPrincipal::closeEvent(QCloseEvent* event)
{
    event->accept();
    // The close is never refused. quit is needed because IniciaPrograma turns off quitting on the
    // last window closed.
    Q_EMIT descarregada();
    // Unloading the main window ends the program, whatever other window is open.
    QCoreApplication::quit();
}

void MenuPrincipal::abreJanela(const QString& item)
{
    // An unregistered item has an empty factory and does nothing; its action is disabled in that
    // case anyway.
    const FabricaJanela fabrica = m_fabricas.value(item);
    if (!fabrica)
        return;
    setHourglass();
    try {
        // The update window is created on first use and kept in m_atualizacao, so each opening
        // shows the same window. A factory that returns null leaves it empty, and the next click
        // tries again.
        if (item == QLatin1String("mnuNovoAOL")) {
            // The update window is never released; it unloads itself.
            if (!m_atualizacao)
                m_atualizacao.reset(fabrica(this));
            if (m_atualizacao)
                m_atualizacao->exec();
        } else {
            // Released when it closes: the next opening starts afresh.
            std::unique_ptr<QDialog> janela(fabrica(this));
            // The unique_ptr deletes the dialog once exec returns, or when a throw leaves the
            // block.
            if (janela)
                janela->exec();
        }
    } catch (const std::exception& error) {
        // Only std::exception is caught here; the box has an empty title and shows what() decoded
        // from the local 8-bit encoding.
        setDefaultPointer();
        mensagemErro(this, QString(), QString::fromLocal8Bit(error.what()));
    }
    // The window shown over this one closed: this one is active again, with the default pointer
    // (restored here too, for a desktop that activates nothing by itself).
    activateWindow();
    setDefaultPointer();
}

void MenuPrincipal::abreManual()
{
    const QString manual = caminhoEm(PastaPrograma, QStringLiteral("MANUAL_ZEV7KQ.DOC"));
    // The manual must exist as a file; otherwise the error box names the full path and nothing is
    // opened.
    if (!QFileInfo(manual).isFile()) {
        mensagemErro(this, QStringLiteral("Atenção: Manual Inexistente "),
                     QStringLiteral("Arquivo '") + manual + QStringLiteral("' não encontrado !!!"));
        return;
    }
    setHourglass();
    abreNoSistema(manual);
    setDefaultPointer();
}

void MenuPrincipal::conectaSite()
{
    setHourglass();
    abreNoSistema(EnderecoSite());
    setDefaultPointer();
}

void MenuPrincipal::reorganiza()
{
    // Declining the confirmation changes nothing.
    if (!mensagemPergunta(this, kTituloReorganizacao, textoConfirmaReorganizacao()))
        return;
    setHourglass();
    try {
        // Works on CaminhoDados, the data folder read from LOGON32.MDB during start-up.
        apagaArquivosTrabalho(CaminhoDados);
    } catch (const ErroReorganizacao&) {
        setDefaultPointer();
        mensagemInformacao(this, kTituloErroReorganizacao, kTextoErroReorganizacao);
        // A failed reorganisation closes the main window after the message, which ends the
        // program.
        close();
        return;
    }
    setDefaultPointer();
    mensagemInformacao(this, kTituloReorganizacao, kTextoReorganizacaoConcluida);
}

void MenuPrincipal::mostraSobre()
{
    setHourglass();
    // The about box is created once and kept. Its descarregada signal hands activation and the
    // normal pointer back to this window.
    if (!m_sobre) {
        m_sobre = new Sobre(this);
        connect(m_sobre, &Sobre::descarregada, this, [this] {
            activateWindow();
            setDefaultPointer();
        });
    }
    // Shown again when already open: the same window comes forward.
    m_sobre->show();
    // raise and activateWindow bring an already open box to the front.
    m_sobre->raise();
    m_sobre->activateWindow();
    setDefaultPointer();
}

}  // namespace zev
