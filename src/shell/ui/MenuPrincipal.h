// MenuPrincipal: the main window. Its menus open the calculator windows, the update window and the
// about box, open the manual and the vendor's site, and run the file reorganisation; unloading it ends
// the program.
//
// It knows no calculator: the program registers a window factory per menu item name
// (registraJanela("mnuPrestAtraso", ...)). An item without a factory stays in the menu, disabled.
// A calculator item shows its window modally and releases it when it closes; "mnuNovoAOL" keeps its
// window between openings.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLabel;

namespace zev {

class Sobre;

class MenuPrincipal : public QMainWindow {
    Q_OBJECT
  public:
    using FabricaJanela = std::function<QDialog*(QWidget* parent)>;

    // Load: builds the menus and loads the background picture chosen from the screen's size.
    explicit MenuPrincipal(QWidget* parent = nullptr);
    ~MenuPrincipal() override;

    // Enables the item and makes it open windows from the factory.
    void registraJanela(const QString& item, FabricaJanela fabrica);
    // A menu item by its name (mnuAluguel, mnuArquivosSai...).
    QAction* item(const QString& name) const;

    QLabel* Image1;
    // The background picture loaded at load (empty when none).
    const QString& fundo() const { return m_fundo; }
    Sobre* sobre() const { return m_sobre; }

    // The menu commands.
    void abreJanela(const QString& item);
    void abreManual();
    void conectaSite();
    void reorganiza();
    void mostraSobre();

  Q_SIGNALS:
    // The window was unloaded; the program ends.
    void descarregada();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void carregaFundo(const QString& path);
    void ativa();
    QAction* addItem(QMenu* menu, const char* name, const QString& caption);

    QHash<QString, QAction*> m_items;
    QHash<QString, FabricaJanela> m_fabricas;
    std::unique_ptr<QDialog> m_atualizacao;  // the update window, never released
    Sobre* m_sobre = nullptr;
    QString m_fundo;
};

}  // namespace zev
