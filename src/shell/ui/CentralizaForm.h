// Moves a window to the middle of its screen (arithmetic in twips, see centredPosition).
#pragma once

class QWidget;

namespace zev {

void CentralizaForm(QWidget* window);

}  // namespace zev
