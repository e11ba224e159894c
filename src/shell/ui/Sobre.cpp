/*
 * Builds the about box: a fixed-size dialog whose frame holds the logo, the product labels, two
 * rules and a row of four buttons, all placed in twips and converted to pixels. The buttons open
 * the support and site addresses, start the system-information tool, or unload the box. OK does
 * not close the dialog; it hides it and emits descarregada, so the same object can be shown again.
 * Each showing reactivates the window and restores the default pointer.
 */
#include "shell/ui/Sobre.h"

#include "platform/core/Arquivos.h"
#include "platform/core/RegistroSistema.h"
#include "platform/forms/AbreNoSistema.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/AtivacaoJanela.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"
#include "shell/core/InfoSistema.h"
#include "shell/ui/CentralizaForm.h"
#include "shell/ui/Enderecos.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace zev {

namespace {

// QFont tries the listed families in order and uses the first one it can match, so the layout
// keeps its metrics on systems that lack the first family.
QFont arial(double points, bool bold)
{
    QFont font;
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The label is parented, so the parent's widget tree owns and deletes it. Its geometry is fixed
// and relative to the parent.
QLabel* label(QWidget* parent, const char* name, const QString& text, QRect geometry, Qt::Alignment alignment)
{
    auto* result = new QLabel(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(geometry);
    result->setAlignment(alignment);
    return result;
}

// Every button shares the same top, width and height; only the left edge differs. The lefts used
// below are 180, 1935, 3690 and 5445, a step of 1755, which is the 1485 width plus a 270 gap.
QPushButton* button(QWidget* parent, const char* name, const QString& text, int left)
{
    auto* result = new QPushButton(text, parent);
    result->setObjectName(QLatin1String(name));
    result->setGeometry(twipsRect(left, 3960, 1485, 315));
    return result;
}

}  // namespace

// CustomizeWindowHint together with WindowTitleHint alone gives a title bar with no close button.
// Because reject() does nothing, Escape does not close the box either.
Sobre::Sobre(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Sobre"));
    new AtivacaoJanela(this);
    setWindowTitle(QStringLiteral("Sobre o ZEV 7KQ"));
    // A fixed size keeps the twips layout of the children intact: the user cannot resize the box.
    setFixedSize(twipsSize(7380, 4785));

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(twipsRect(90, 60, 7200, 4665));

    // With scaled contents, the logo is stretched to the 1440×1440-twip square whatever its real
    // size. A missing Logo.jpg gives a null pixmap and an empty square.
    imgLogo = label(frame, "imgLogo", QString(), twipsRect(150, 390, 1440, 1440), Qt::AlignCenter);
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(QPixmap(caminhoEm(PastaPrograma, QStringLiteral("Logo.jpg"))));
    lblLicenseTo = label(frame, "lblLicenseTo", QStringLiteral("ZEV - Softwares"),
                         twipsRect(150, 90, 6900, 285), Qt::AlignCenter);
    lblProductName = label(frame, "lblProductName", QStringLiteral("ZEV 7KQ"),
                           twipsRect(1800, 420, 5250, 840), Qt::AlignLeft | Qt::AlignVCenter);
    lblProductName->setFont(arial(32.25, true));
    auto* line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Line1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(2);
    line->setGeometry(twipsRect(1800, 1290, 5250, 60));
    lblCompanyProduct = label(frame, "lblCompanyProduct", QStringLiteral("Calculadora Financeira"),
                              twipsRect(1800, 1440, 5250, 450), Qt::AlignLeft | Qt::AlignVCenter);
    lblCompanyProduct->setFont(arial(15.75, true));
    lblPlatform = label(frame, "lblPlatform", QStringLiteral("Versão 2014"), twipsRect(1800, 2010, 3300, 450),
                        Qt::AlignLeft | Qt::AlignVCenter);
    lblPlatform->setFont(arial(15.75, true));
    lblVersion = label(frame, "lblVersion", QStringLiteral("Release 0"), twipsRect(1800, 2580, 3300, 360),
                       Qt::AlignLeft | Qt::AlignVCenter);
    lblVersion->setFont(arial(12, true));

    // This sunken rule sits at 3660 twips, just above the button row at 3960.
    auto* rule = new QFrame(frame);
    rule->setObjectName(QStringLiteral("SSPanel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(twipsRect(150, 3660, 6900, 60));

    EMAIL_ZEV = button(frame, "EMAIL_ZEV", QStringLiteral("&EMail"), 180);
    HPAGE_ZEV = button(frame, "HPAGE_ZEV", QStringLiteral("&Home Page"), 1935);
    INFO_SISTEMA = button(frame, "INFO_SISTEMA", QStringLiteral("&Info Sistema"), 3690);
    OK = button(frame, "OK", QStringLiteral("&OK"), 5445);
    // The tab chain starts at OK. Because push buttons in a QDialog are autoDefault, the focused
    // OK answers Enter when the box opens.
    setTabOrder(OK, EMAIL_ZEV);
    setTabOrder(EMAIL_ZEV, HPAGE_ZEV);
    setTabOrder(HPAGE_ZEV, INFO_SISTEMA);
    OK->setFocus(Qt::OtherFocusReason);

    // Only OK unloads the box, and it does so through descarrega rather than accept(), so the
    // dialog object survives for the next showing.
    connect(OK, &QPushButton::clicked, this, &Sobre::descarrega);
    connect(EMAIL_ZEV, &QPushButton::clicked, this, [] { abreNoSistema(EnderecoSuporte()); });
    connect(HPAGE_ZEV, &QPushButton::clicked, this, [] { abreNoSistema(EnderecoSite()); });
    // The connection's context object is this, so the lambdas are disconnected when the dialog is
    // destroyed.
    connect(INFO_SISTEMA, &QPushButton::clicked, this,
            [this] { semFalhaEscapando([this] { StartSysInfo(); }); });

    // Load.
    CentralizaForm(this);
}

// When the tool cannot be started, the message is shown over this box with no icon and an empty
// title.
void Sobre::StartSysInfo()
{
    if (!iniciaInfoSistema(RegistroSistema()))
        mostraMensagem(this, {IconeMensagem::Nenhum, QString(), kInfoSistemaIndisponivel, false});
}

// The base handler runs first. activateWindow is needed because the same hidden box is shown again
// and must take focus each time. The pointer is reset here because descarrega leaves the hourglass
// set.
void Sobre::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    setDefaultPointer();
}

// The hourglass is set before hiding, and the signal is emitted last, so receivers see the box
// already hidden.
void Sobre::descarrega()
{
    setHourglass();
    hide();
    Q_EMIT descarregada();
}

}  // namespace zev
