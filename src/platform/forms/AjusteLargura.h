// One-line captions that must show whole (a figure cut at the panel's edge would read as another
// figure): the font is narrowed until the text fits the label. The fonts the windows name are
// replaced on this system by wider ones, so a caption laid out for them may not fit as it stands.
#pragma once

class QFont;
class QLabel;

namespace zev {

// Gives `rotulo` the font `base`, narrowed when the label's text, on one line, is wider than the room
// inside its frame, margin and indent: first condensed (stretch down to 75 %), then smaller (half a
// point at a time, down to 6 points). A text that fits keeps `base` unchanged.
void ajustaFonteALargura(QLabel* rotulo, const QFont& base);

}  // namespace zev
