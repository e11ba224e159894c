/*
 * Builds the progress screen at a fixed twips size, with every control placed by twips
 * coordinates, and updates it through the AcompanhamentoInstalacao calls that the install sequence
 * makes. MostraProgresso writes the same percent text into two labels that lie over each other,
 * widens the navy top one by 58 twips per percent and passes the percent to AtualizaVitrine.
 * AtualizaVitrine shows the kVitrines picture, title and text of the percent's 20 % band, and
 * copies the title into a white caption set 30 twips off the black one.
 */
#include "setup/installer/FrmImagens.h"
#include "ConfiguracaoCompilacao.h"

#include "platform/core/Arquivos.h"
#include "platform/forms/AjusteLargura.h"
#include "platform/forms/Fontes.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

namespace zev {

namespace {

const QColor kMarinho(0x00, 0x00, 0x80);

// One showcase entry. Stretched pictures are drawn to fill their frame, and the others are scaled
// once to fit it with their aspect ratio kept, then centred.
struct Vitrine {
    const char* picture;  // in the medium's App folder
    const char* title;
    const char* text;
    QRect frame;  // twips
    bool stretched;
};

// The suite's areas, one per band of 20 %.
const Vitrine kVitrines[] = {
    {"Logo.jpg", "Reajuste de Aluguel",
     "Reajusta o aluguel pelos índices econômicos\ndo período, com o fator de cada índice\ne o relatório "
     "pronto para imprimir.",
     twipsRect(3060, 2340, 1335, 1785), false},
    {"BannerCalculadora.jpg", "Devolução de Caução",
     "Atualiza o depósito de caução pelo índice\nescolhido e soma os juros do período\npara a devolução.",
     twipsRect(3090, 2340, 1335, 1785), false},
    {"FundoCalculadora.jpg", "Prestações em Atraso e Antecipadas",
     "Calcula multa, juros e atualização das\nprestações pagas em atraso e o desconto\ndas pagas antes do "
     "vencimento.",
     twipsRect(3090, 2310, 1335, 1785), false},
    {"RodapeCalculadora.jpg", "Financiamento de Veículos",
     "Simula o financiamento do veículo:\nprestação, taxa de juros e\nvalor financiado.",
     twipsRect(3000, 2280, 1500, 1905), true},
    {"1024x768.jpg", "Atualização On-line",
     "Os índices econômicos e o próprio\nprograma se atualizam pela Internet,\ndireto da janela de "
     "atualização.",
     twipsRect(3060, 2280, 1395, 1845), true},
};

// Maps a percent to an index into kVitrines: 0 to 19 gives 0, 45 gives 2, and 80 or more gives 4.
// A negative percent gives 0.
int faixa(int percent)
{
    if (percent < 20)
        return 0;
    if (percent < 40)
        return 1;
    if (percent < 60)
        return 2;
    if (percent < 80)
        return 3;
    return 4;
}

// The right margin of the window's texts.
constexpr int kMargemDireita = twips(8940 - 120);

// A one-line caption from its place to the right margin, its font narrowed when the text needs it.
void ajustaLinha(QLabel* label, const QFont& font)
{
    label->setFont(font);
    // The width runs from the label's left edge to the right margin, so the font fit below works
    // against the room that is actually left.
    label->resize(kMargemDireita - label->x(), label->sizeHint().height());
    ajustaFonteALargura(label, font);
}

// A background is set only when a valid colour is given, and autofill is turned on with it because
// a QLabel paints no background otherwise.
void pinta(QLabel* label, const QColor& text, const QColor& background = QColor())
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    if (background.isValid()) {
        palette.setColor(QPalette::Window, background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
}

}  // namespace

frmImagens::frmImagens(const QString& pastaInstalador, int totalDeArquivos, QWidget* parent)
    : QWidget(parent), m_totalDeArquivos(totalDeArquivos)
{
    setObjectName(QStringLiteral("frmImagens"));
    setFixedSize(twipsSize(8940, 6735));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(palette);

    // The showcase header, drawn three times for its relief.
    const std::pair<QColor, QPoint> header[] = {{QColor(0x80, 0x80, 0x80), QPoint(3000, 360)},
                                                {QColor(0xC0, 0xC0, 0xC0), QPoint(2940, 390)},
                                                {QColor(0xE0, 0xE0, 0xE0), QPoint(2940, 420)}};
    // The copies sit a few tens of twips apart and each later one is drawn over the earlier ones,
    // so dark and light grey edges show around the top copy.
    for (int i = 0; i < 3; ++i) {
        QLabel* label =
            rotulo(QStringLiteral("Label2_%1").arg(i), 24, header[i].second.x(), header[i].second.y());
        pinta(label, header[i].first);
        label->setText(QStringLiteral("Outros Programas ZEV"));
        ajustaLinha(label, fonteSansSerif(24, true));
    }

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setGeometry(twipsRect(2970, 2310, 1485, 1815));
    m_lblInfo->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Created before the pictures, so the pictures stack above this white, framed box.
    pinta(m_lblInfo, Qt::black, Qt::white);

    const QString app = pastaInstalador + QStringLiteral("/App");
    for (int i = 0; i < 5; ++i) {
        const Vitrine& vitrine = kVitrines[i];
        QLabel* picture = new QLabel(this);
        picture->setObjectName(QStringLiteral("imgVitrine%1").arg(i + 1));
        picture->setGeometry(vitrine.frame);
        picture->setAlignment(Qt::AlignCenter);
        const QPixmap pixmap(arquivoNaPasta(app, QString::fromLatin1(vitrine.picture)));
        // A missing or unreadable picture leaves its label empty, and the rest of the screen still
        // builds.
        if (!pixmap.isNull()) {
            picture->setScaledContents(vitrine.stretched);
            picture->setPixmap(vitrine.stretched ? pixmap
                                                 : pixmap.scaled(vitrine.frame.size(), Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
        }
        picture->hide();
        m_vitrine[i] = picture;
    }

    m_titulo = rotulo(QStringLiteral("Titulo"), 18, 3000, 1800);
    m_titulo->setFont(fonteSansSerif(18, true));
    pinta(m_titulo, Qt::black);
    // Set 30 twips right of and below the title and created after it, so its white text lies over
    // the black title. AtualizaVitrine keeps the two equal.
    m_label1 = rotulo(QStringLiteral("Label1"), 18, 3030, 1830);
    m_label1->setFont(fonteSansSerif(18, true));
    pinta(m_label1, Qt::white);
    m_texto = rotulo(QStringLiteral("Texto"), 8.25, 4590, 2640);
    m_texto->setFont(fonteSansSerif(8.25, true));
    pinta(m_texto, Qt::black);

    m_lblZev = rotulo(QStringLiteral("lblZev"), 13.5, 2940, 4410);
    m_lblZev->setFont(fonteSansSerif(13.5, true));
    pinta(m_lblZev, kMarinho);

    m_lblProgresso = new QLabel(this);
    m_lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    m_lblProgresso->setGeometry(twipsRect(2940, 4830, 5805, 315));
    m_lblProgresso->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblProgresso->setFont(fonteSansSerif(9.75, true));
    m_lblProgresso->setTextFormat(Qt::PlainText);
    pinta(m_lblProgresso, palette.color(QPalette::Text), palette.color(QPalette::Base));

    m_lblProgresso2 = new QLabel(this);
    m_lblProgresso2->setObjectName(QStringLiteral("lblProgresso2"));
    m_lblProgresso2->setGeometry(twipsRect(2940, 4830, 0, 315));
    m_lblProgresso2->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_lblProgresso2->setFont(fonteSansSerif(9.75, true));
    m_lblProgresso2->setTextFormat(Qt::PlainText);
    pinta(m_lblProgresso2, Qt::white, kMarinho);
    // Both bars hold the same text, so the part of the text under the navy fill shows white.
    m_lblProgresso2->raise();

    QLabel* cabecalho = new QLabel(QString::fromUtf8(compilacao::kEnderecoSite), this);
    cabecalho->setObjectName(QStringLiteral("Cabecalho"));
    cabecalho->setFont(fonteSansSerif(13.5, true));
    cabecalho->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cabecalho->adjustSize();
    // Right-aligned: it ends at the window's right margin, starting at 6360 twips or further left as
    // the address needs.
    cabecalho->move(std::min(twips(6360), kMargemDireita - cabecalho->width()), twips(6240));
    // Stretching the label from its x to the margin makes its right-aligned text end on the margin
    // even when x stayed at 6360.
    cabecalho->resize(kMargemDireita - cabecalho->x(), cabecalho->height());
}

QLabel* frmImagens::rotulo(const QString& name, double points, int left, int top)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setFont(fonteSansSerif(points));
    label->setTextFormat(Qt::PlainText);
    // left and top are in twips. Plain text keeps titles and step texts from being read as rich
    // text.
    label->move(twips(left), twips(top));
    return label;
}

void frmImagens::MostraProgresso(int percent, const QString& step)
{
    // For 45 the text is 30 spaces followed by "45 %  c o n c l u í d o".
    const QString text =
        QString(30, u' ') + QString::number(percent) + QStringLiteral(" %  c o n c l u í d o");
    m_lblProgresso->setText(text);
    m_lblProgresso2->setText(text);
    // The fill is 2610 twips wide at 45 % and 5800 at 100 %, just short of the bar's 5805.
    m_lblProgresso2->resize(twips(percent * 58), m_lblProgresso2->height());
    m_lblZev->setText(step);
    m_lblZev->adjustSize();
    AtualizaVitrine(percent);
}

void frmImagens::MostraProgressoPorArquivos(int count, const QString& step)
{
    // The file count becomes a percent through percentualPorArquivos, measured against the total
    // given at construction.
    MostraProgresso(percentualPorArquivos(count, m_totalDeArquivos), step);
}

void frmImagens::AtualizaVitrine(int percent)
{
    const int band = faixa(percent);
    // Runs only on entering a new band: the lower bands' pictures are hidden, this band's picture
    // is shown, and the title and text are replaced.
    if (m_vitrine[band]->isHidden()) {
        for (int i = 0; i < band; ++i)
            m_vitrine[i]->hide();
        m_vitrine[band]->show();
        m_titulo->setText(QString::fromUtf8(kVitrines[band].title));
        ajustaLinha(m_titulo, fonteSansSerif(18, true));
        m_texto->setText(QString::fromUtf8(kVitrines[band].text));
        m_texto->adjustSize();
    }
    // Runs on every call, so the white caption always matches the title's text, font and size.
    m_label1->setText(m_titulo->text());
    m_label1->setFont(m_titulo->font());
    m_label1->resize(m_titulo->size());
}

void frmImagens::processaEventos()
{
    QCoreApplication::processEvents();
}

void frmImagens::mostraMensagem(const QString& text)
{
    Mensagem mensagem;
    mensagem.titulo = QStringLiteral("Instalador");
    mensagem.texto = text;
    zev::mostraMensagem(this, mensagem);
}

void frmImagens::bipe()
{
    QApplication::beep();
}

}  // namespace zev
