// One line per window: menu.registraJanela("<menu item>", [](QWidget* parent) { return new <Window>(parent);
// }); Items not listed here stay in the menu, disabled.
#include "app/Janelas.h"

#include "calculators/ui/Calc_Antecip.h"
#include "calculators/ui/Calc_Atual.h"
#include "calculators/ui/Calc_ConvTaxa.h"
#include "calculators/ui/Calc_Data.h"
#include "calculators/ui/Calc_DataAdd.h"
#include "calculators/ui/Calc_Financ.h"
#include "calculators/ui/Calc_PA.h"
#include "calculators/ui/Calc_TaxaEF.h"
#include "calculators/ui/Calc_Veiculo.h"
#include "indices/ui/Calc_Aluguel.h"
#include "indices/ui/Calc_Caucao.h"
#include "shell/ui/MenuPrincipal.h"
#include "update/ui/Form50.h"

namespace zev {

// Each call pairs a menu item's object name with a lambda that creates that window with the given
// parent; what registraJanela does with it is up to MenuPrincipal.
void registraJanelas(MenuPrincipal& menu)
{
    // The item names do not follow the class names (mnuNovoAOL opens Form50, mnuAtuTxFixa opens
    // Calc_Atual), so each pair has to match the menu's real item name, checked against the menu
    // rather than inferred.
    menu.registraJanela("mnuAluguel", [](QWidget* parent) { return new Calc_Aluguel(parent); });
    menu.registraJanela("mnuPrestAtraso", [](QWidget* parent) { return new Calc_PA(parent); });
    menu.registraJanela("mnuAtuTxFixa", [](QWidget* parent) { return new Calc_Atual(parent); });
    menu.registraJanela("mnuConvTx", [](QWidget* parent) { return new Calc_ConvTaxa(parent); });
    menu.registraJanela("mnuCalcao", [](QWidget* parent) { return new Calc_Caucao(parent); });
    menu.registraJanela("mnuCalcFin", [](QWidget* parent) { return new Calc_Financ(parent); });
    menu.registraJanela("mnuVeiculos", [](QWidget* parent) { return new Calc_Veiculo(parent); });
    menu.registraJanela("mnuAntecipado", [](QWidget* parent) { return new Calc_Antecip(parent); });
    menu.registraJanela("mnuTxEfetiva", [](QWidget* parent) { return new Calc_TaxaEF(parent); });
    menu.registraJanela("mnuCalc_Data", [](QWidget* parent) { return new Calc_Data(parent); });
    menu.registraJanela("mnuDataAdicao", [](QWidget* parent) { return new Calc_DataAdd(parent); });
    menu.registraJanela("mnuNovoAOL", [](QWidget* parent) { return new Form50(parent); });
}

}  // namespace zev
