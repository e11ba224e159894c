// One line per window: menu.registraJanela("<menu item>", [](QWidget* parent) { return new <Window>(parent); });
// Items not listed here stay in the menu, disabled.
#include "app/Janelas.h"

#include "shell/ui/MenuPrincipal.h"

namespace zev {

void registraJanelas(MenuPrincipal& menu)
{
    (void)menu;
}

}  // namespace zev
