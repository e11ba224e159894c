/*
 * Builds the installer's main screen and its read-me viewer. frmPrincipal keeps the chosen
 * destination in a hidden txtcaminho line edit and mirrors it in the Selecionar twin captions. Its
 * clickable captions emit instalar, open the viewer through the Menu, run the modal frmLocal
 * dialog or close the Menu. frmInforma loads the read-me items once, and its scroll bar picks the
 * item each page starts at.
 */
#include "setup/installer/JanelasInstalador.h"

#include "platform/forms/Aplicacao.h"
#include "platform/forms/Fontes.h"
#include "platform/forms/Twips.h"
#include "setup/installer/FrmLocal.h"
#include "setup/installer/LeiaMe.h"
#include "setup/ui/RotulosGemeos.h"
#include "setup/ui/TelasInstalacao.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QScrollBar>

namespace zev {

frmPrincipal::frmPrincipal(Menu* menu, const QString& pastaInstalador)
    : m_menu(menu), m_pastaInstalador(pastaInstalador), m_txtcaminho(new QLineEdit(this)),
      m_gemeos(new RotulosGemeos(this))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    // Size given in twips and converted by twipsSize.
    setFixedSize(twipsSize(8940, 6750));
    pintaFundoInstalacao(this);
    m_txtcaminho->setObjectName(QStringLiteral("txtcaminho"));
    // Never shown; it only holds the path that destino() returns.
    m_txtcaminho->hide();

    m_gemeos->adiciona(QStringLiteral("Instalar o Programa"), fonteSansSerif(18, true), 3090, 2640,
                       QStringLiteral("Label1"), QStringLiteral("Label2"), [this] { Q_EMIT instalar(); });
    m_gemeos->adiciona(QStringLiteral("Informações Importantes"), fonteSansSerif(13.5, false), 3120, 3450,
                       QStringLiteral("lblInfo"), QStringLiteral("Label3"),
                       [this] { semFalhaEscapando([this] { abreInforma(); }); });
    // Starts with no text and keeps its handle, so defineDestino can later put the path on this
    // caption.
    m_selecionar = m_gemeos->adiciona(QString(), fonteSansSerif(13.5, false), 6780, 2790,
                                      QStringLiteral("Selecionar0"), QStringLiteral("Selecionar1"),
                                      [this] { semFalhaEscapando([this] { abreLocal(); }); });
    m_gemeos->adiciona(QStringLiteral("Sair"), fonteSansSerif(13.5, true), 8130, 6210,
                       QStringLiteral("cmdEnd"), QStringLiteral("Label4"),
                       [this] { semFalhaEscapando([this] { m_menu->close(); }); });
}

QString frmPrincipal::destino() const
{
    return m_txtcaminho->text();
}

void frmPrincipal::defineDestino(const QString& path)
{
    m_txtcaminho->setText(path);
    // Both places change together, so the visible caption always matches what destino() returns.
    m_gemeos->defineTexto(m_selecionar, path);
}

void frmPrincipal::abreInforma()
{
    auto* informa = new frmInforma(m_pastaInstalador);
    m_menu->mostraFilho(informa, twips(15));
}

void frmPrincipal::abreLocal()
{
    // Modal, on the stack, and seeded with the current destination; when cancelled, the
    // destination stays as it was.
    frmLocal dialog(destino(), m_pastaInstalador, window());
    if (dialog.exec() == QDialog::Accepted)
        defineDestino(dialog.caminho());
    // Hands activation back to the top window once the modal dialog has closed.
    window()->activateWindow();
}

frmInforma::frmInforma(const QString& pastaInstalador, QWidget* parent)
    : QWidget(parent), m_itens(carregaLeiaMe(pastaInstalador)), m_lblInfo(new QLabel(this)),
      m_vscroll(new QScrollBar(Qt::Vertical, this))
{
    setObjectName(QStringLiteral("frmInforma"));
    setFixedSize(twipsSize(8940, 6735));
    pintaFundoInstalacao(this);

    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(twipsRect(2880, 1890, 5775, 3435));
    m_lblInfo->setFont(fonteSansSerif(8.25, true));
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblInfo->setTextFormat(Qt::PlainText);
    m_lblInfo->setAutoFillBackground(true);
    m_lblInfo->setStyleSheet(QStringLiteral("color: black; background: #f7f9fc;"));

    m_vscroll->setObjectName(QStringLiteral("VScroll1"));
    m_vscroll->setGeometry(twipsRect(8610, 2070, 255, 3285));
    m_vscroll->setPageStep(3);
    m_vscroll->setSingleStep(1);
    // Item 0 is the empty item, so the range runs over the real items: 20 items give a size of 21
    // and a range of 1 to 20. An unreadable file gives a size of 1, and max keeps the range at 1
    // to 1.
    m_vscroll->setRange(1, std::max<int>(1, int(m_itens.size()) - 1));
    m_vscroll->setValue(1);
    // Both signals show the page that starts at the scroll bar's value.
    const auto mostraPagina = [this](int pagina) { semFalhaEscapando([&] { MostraPagina(pagina); }); };
    connect(m_vscroll, &QScrollBar::valueChanged, this, mostraPagina);
    connect(m_vscroll, &QScrollBar::sliderMoved, this, mostraPagina);

    auto* gemeos = new RotulosGemeos(this);
    gemeos->adiciona(QStringLiteral("Voltar ao Menu Principal"), fonteSansSerif(12, false), 6150, 6210,
                     QStringLiteral("lblVoltar"), QStringLiteral("Label1"), [this] {
                         semFalhaEscapando([this] {
                             // Inside an MDI sub-window, closing the frame removes the whole
                             // child; otherwise the widget closes itself.
                             if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
                                 sub->close();
                             else
                                 close();
                         });
                     });
    auto* cmdEnd = new QLabel(this);
    cmdEnd->setObjectName(QStringLiteral("cmdEnd"));
    // The value was set before the signals were connected, so nothing else shows the first page.
    MostraPagina(1);
}

void frmInforma::MostraPagina(int start)
{
    m_lblInfo->setText(textoPagina(m_itens, start));
}

}  // namespace zev
