// The windows the main window opens, registered by menu item name.
#pragma once

namespace zev {
class MenuPrincipal;
void registraJanelas(MenuPrincipal& menu);
}  // namespace zev
