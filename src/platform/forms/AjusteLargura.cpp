#include "platform/forms/AjusteLargura.h"

#include <QFontMetrics>
#include <QLabel>

namespace zev {

namespace {

// QLabel's own rule: a negative indent is half an "x" in a framed label, none in a frameless one.
int espacoUtil(const QLabel* rotulo, const QFontMetrics& medidas)
{
    int recuo = rotulo->indent();
    if (recuo < 0)
        recuo = rotulo->frameWidth() > 0 ? medidas.horizontalAdvance(QLatin1Char('x')) / 2 : 0;
    return rotulo->contentsRect().width() - 2 * rotulo->margin() - recuo;
}

bool cabe(const QLabel* rotulo, const QFont& fonte)
{
    const QFontMetrics medidas(fonte);
    return medidas.horizontalAdvance(rotulo->text()) <= espacoUtil(rotulo, medidas);
}

}  // namespace

void ajustaFonteALargura(QLabel* rotulo, const QFont& base)
{
    constexpr int kMenorEstiramento = 75;
    constexpr qreal kMenorTamanho = 6;
    QFont fonte = base;
    for (int estiramento = 95; !cabe(rotulo, fonte) && estiramento >= kMenorEstiramento; estiramento -= 5)
        fonte.setStretch(estiramento);
    for (qreal tamanho = fonte.pointSizeF() - 0.5; !cabe(rotulo, fonte) && tamanho >= kMenorTamanho;
         tamanho -= 0.5)
        fonte.setPointSizeF(tamanho);
    rotulo->setFont(fonte);
}

}  // namespace zev
