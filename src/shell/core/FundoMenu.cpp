/*
 * Chooses a background file name by cascading tests. For example, height 10000 and width 17000
 * fail the first test, so the second test, finding no name set, picks 1280x768.jpg.
 */
#include "shell/core/FundoMenu.h"

namespace zev {

QString escolheFundo(float alturaTwips, float larguraTwips)
{
    QString picture;
    if (alturaTwips < 9500.0f)
        picture = QStringLiteral("800x600.jpg");
    if (alturaTwips < 11900.0f && picture.isEmpty())
        picture = larguraTwips > 16000.0f ? QStringLiteral("1280x768.jpg") : QStringLiteral("1024x768.jpg");
    if (alturaTwips > 11900.0f)
        picture = QStringLiteral("1280x800.jpg");
    return picture;
}

}  // namespace zev
