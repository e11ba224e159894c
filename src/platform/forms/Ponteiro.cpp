/*
 * Keeps the wait cursor as one override on the application's cursor stack, tracked by a flag so
 * repeated calls push or pop it at most once.
 */
#include "platform/forms/Ponteiro.h"

#include <QApplication>
#include <QCursor>

namespace zev {

namespace {
bool g_hourglass = false;
}

void setHourglass()
{
    if (g_hourglass)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_hourglass = true;
}

void setDefaultPointer()
{
    if (!g_hourglass)
        return;
    QApplication::restoreOverrideCursor();
    g_hourglass = false;
}

bool hourglassShown()
{
    return g_hourglass;
}

}  // namespace zev
