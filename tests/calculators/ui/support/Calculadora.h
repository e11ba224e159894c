// Helpers of the calculator window tests: showing a window until it is active, typing into a box as a
// user does, and printing into a temporary program folder with the report captured.
#pragma once

#include "common/PastaTeste.h"
#include "platform/forms/MotorRelatorio.h"
#include "shell/ui/MenuPrincipal.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

class QDialog;
class QLineEdit;

namespace zev::teste {

// Shows the window and activates it; true once it is the active window.
bool mostraAtiva(QWidget* janela);

// The user tabs into the box (so it selects as it does on a Tab), types the text over what it holds
// and leaves it with Tab; the queued leave handlers then run.
void preencheESai(QLineEdit* caixa, const QString& texto);

// A key to the control that holds the focus, then the queued leave handlers.
void tecla(Qt::Key key);

// Enter pressed once for each control of `ordem`: the focus reaches each in turn.
void verificaOrdemEnter(const QList<QWidget*>& ordem);

// The main window with one calculator item registered: triggers the item and, once the modal window
// is active, hands it to `conduz`; returns when the window has closed.
void abrePeloMenu(MenuPrincipal& menu, const QString& item, const MenuPrincipal::FabricaJanela& fabrica,
                  const std::function<void(QDialog&)>& conduz);

// Printing: a temporary program folder (its print buffer holding a leftover row), ConfigRel confirmed
// at once, the ready report captured instead of shown, every message recorded.
class ImpressaoCalculadora : public testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Campo_Memo1 of every row of TEMPORARIO.
    QStringList buffer() const;
    // The report was printed once, under `titulo`.
    void esperaUmRelatorioSob(const QString& titulo) const;

    PastaTeste pasta;
    QStringList mensagens;
    QList<RelatorioPronto> relatorios;

  private:
    QString m_pastaAnterior;
};

}  // namespace zev::teste
