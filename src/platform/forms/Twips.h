// Positions and sizes in twips, the unit the window layouts are written in: 15 twips make one
// device-independent pixel (Qt's high-DPI scaling does the rest).
#pragma once

#include <QRect>
#include <QSize>

namespace zev {

constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value)
{
    return value / kTwipsPerPixel;
}
constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// A rectangle given as left, top, width, height in twips.
constexpr QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}
constexpr QSize twipsSize(int width, int height)
{
    return QSize(twips(width), twips(height));
}

}  // namespace zev
