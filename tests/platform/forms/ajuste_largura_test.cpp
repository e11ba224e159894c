// Captions narrowed to fit their label, and left alone when they fit.
#include "platform/forms/AjusteLargura.h"

#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>

namespace zev {
namespace {

TEST(AjustaFonteALargura, NarrowsAWideCaptionUntilItFitsInsideTheFrame)
{
    const QFont base(QStringLiteral("MS Sans Serif"), 12);
    QLabel rotulo;
    rotulo.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    rotulo.setLineWidth(1);
    rotulo.setMargin(2);
    struct Caso {
        const char* texto;
        int largura;
    };
    for (const Caso& c : {Caso{"99.899.999.999.999.000,00", 127}, Caso{"999.999.999.999.989.000,0", 127},
                          Caso{"Quero descobrir qual é o Valor à vista ou valor real financiado", 469}}) {
        rotulo.setGeometry(0, 0, c.largura, 28);
        rotulo.setText(QString::fromUtf8(c.texto));
        ASSERT_GT(QFontMetrics(base).horizontalAdvance(rotulo.text()), c.largura) << c.texto;
        ajustaFonteALargura(&rotulo, base);
        const QFontMetrics medidas(rotulo.font());
        const int recuo = medidas.horizontalAdvance(QLatin1Char('x')) / 2;
        // The frame (1 pixel each side), the margin (2 each side) and the indent.
        EXPECT_LE(medidas.horizontalAdvance(rotulo.text()), c.largura - 2 - 4 - recuo) << c.texto;
        EXPECT_GE(rotulo.font().pointSizeF(), 6) << c.texto;
    }
}

TEST(AjustaFonteALargura, KeepsTheBaseFontOfACaptionThatFits)
{
    const QFont base(QStringLiteral("MS Sans Serif"), 12);
    QLabel rotulo(QStringLiteral("1.000,01"));
    rotulo.setGeometry(0, 0, 127, 28);
    rotulo.setFont(QFont(QStringLiteral("MS Sans Serif"), 7));  // narrowed for an earlier caption
    ajustaFonteALargura(&rotulo, base);
    EXPECT_EQ(rotulo.font(), base);
}

}  // namespace
}  // namespace zev
