/*
 * Builds the finished screen at fixed twip positions, with labels made by rotulo, a tick box that
 * starts ticked and a default close button. Both a click and Enter on the screen end in fechar.
 * fechar hides the screen and its window, starts the command line in Caminho only when the box is
 * ticked, and then emits encerrar.
 */
#include "setup/ui/FrmConcluido.h"
#include "ConfiguracaoCompilacao.h"

#include "platform/forms/AjusteLargura.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Fontes.h"
#include "platform/forms/Twips.h"
#include "setup/comum/RotinasInstalacao.h"
#include "setup/ui/TelasInstalacao.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace zev {

namespace {

// Sizes the label to its text before moving it, so its width follows the given font. The parent
// owns the label.
QLabel* rotulo(QWidget* parent, const char* name, const QString& text, const QFont& font, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    label->adjustSize();
    label->move(twips(left), twips(top));
    return label;
}

}  // namespace

// Only ZEVInstall gets the 7KQ caption; every other program gets the Quilvane one.
QString tituloMenuConcluido(ProgramaConcluido programa)
{
    return programa == ProgramaConcluido::ZEVInstall ? QStringLiteral("Instalação do ZEV 7KQ")
                                                     : QStringLiteral("Instalação do ZEV Quilvane");
}

frmConcuido::frmConcuido(ProgramaConcluido programa, QWidget* parent)
    : QWidget(parent), m_check1(new QCheckBox(this)), m_fechar(new QPushButton(this))
{
    setObjectName(QStringLiteral("frmConcuido"));
    setFixedSize(twipsSize(8940, 6735));
    pintaFundoInstalacao(this);

    rotulo(this, "cmdEnd", QStringLiteral("Parabéns"), fonteSansSerif(13.5, true), 3090, 2130);
    const bool instalador = programa == ProgramaConcluido::ZEVInstall;
    QLabel* pronto = rotulo(this, "Label1_0",
                            instalador ? QStringLiteral("O ZEV 7KQ já está pronto para ser utilizado.")
                                       : QStringLiteral("O ZEV Quilvane já está pronto para ser utilizado."),
                            fonteSansSerif(9.75), 3120, 2700);
    // Widens the line to at least 3885 or 5625 twips, and keeps it wider when its text needs more.
    pronto->resize(std::max(pronto->width(), twips(instalador ? 3885 : 5625)), pronto->height());

    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twipsRect(3120, 3000, 195, 195));
    m_check1->setChecked(true);
    rotulo(this, "Label2", QStringLiteral("Executar o Programa ao Sair da Instalação."), fonteSansSerif(8.25),
           3390, 3000);
    // The site's address ends before the button: the fonts found here can be wider than the named one.
    QLabel* site = rotulo(this, "Label1_2", QString::fromUtf8(compilacao::kEnderecoSite),
                          fonteSansSerif(9.75, true), 5280, 6270);
    // Ends 60 twips before the button's left edge at 7170, so the label is 1830 twips wide.
    site->resize(twips(7170 - 60 - 5280), site->height());
    ajustaFonteALargura(site, fonteSansSerif(9.75, true));

    m_fechar->setObjectName(QStringLiteral("Fechar"));
    m_fechar->setText(QStringLiteral("Sair da Instalação"));
    m_fechar->setGeometry(twipsRect(7170, 6210, 1635, 345));
    m_fechar->setDefault(true);
    // Routes the button's click into fechar.
    connect(m_fechar, &QPushButton::clicked, this, [this] { semFalhaEscapando([this] { fechar(); }); });
    m_fechar->setFocus();
}

void frmConcuido::keyPressEvent(QKeyEvent* event)
{
    // The default button: Enter anywhere on the screen presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, so Enter follows the same path to fechar as the mouse.
        m_fechar->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmConcuido::fechar()
{
    // Hides the screen and its window before the optional start, so they are not left on screen
    // while the installed program runs.
    window()->hide();
    hide();
    if (m_check1->isChecked())
        ExecutaEAguarda(Caminho, 0, true, false);  // a program that cannot start returns at once
    // Emitted whether or not a program was started.
    Q_EMIT encerrar();
}

}  // namespace zev
