// The mouse pointer of the whole program: the hourglass while a long step runs, the default otherwise.
// Setting the hourglass twice does not stack, so one call of setDefaultPointer always restores it.
#pragma once

namespace zev {

void setHourglass();
void setDefaultPointer();
bool hourglassShown();

}  // namespace zev
