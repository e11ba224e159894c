// The installer's windows: the MDI parent Menu with its borderless children, the main screen
// frmPrincipal and the read-me viewer frmInforma. The destination dialog is frmLocal.
#pragma once

#include "platform/forms/TelasInstalacao.h"

#include <QMainWindow>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QScrollBar;

namespace zev {

class RotuloClicavel;
class RotulosGemeos;

class Menu : public QMainWindow {
    Q_OBJECT
  public:
    explicit Menu(const QString& caption = QStringLiteral("Instalação do ZEV 7KQ"),
                  QWidget* parent = nullptr);
    // Shows a window as a borderless child at 0, 0 (plus dy pixels), filling the parent.
    QMdiSubWindow* mostraFilho(QWidget* child, int dy = 0);
    QMdiArea* area() const { return m_area; }

  private:
    QMdiArea* m_area;
};

class frmPrincipal : public QWidget {
    Q_OBJECT
  public:
    // pastaInstalador: the installer's own folder (the medium's root).
    frmPrincipal(Menu* menu, const QString& pastaInstalador);

    QString destino() const;
    // The destination folder and the two captions that show it.
    void defineDestino(const QString& path);

  Q_SIGNALS:
    // "Instalar o Programa": the install sequence.
    void instalar();

  private:
    void abreInforma();
    void abreLocal();

    Menu* m_menu;
    QString m_pastaInstalador;
    QLineEdit* m_txtcaminho;
    RotulosGemeos* m_gemeos;
    RotuloClicavel* m_selecionar;
};

class frmInforma : public QWidget {
    Q_OBJECT
  public:
    frmInforma(const QString& pastaInstalador, QWidget* parent = nullptr);

    const QStringList& itens() const { return m_itens; }
    void MostraPagina(int start);

  private:
    QStringList m_itens;  // ItensLeiaMe
    QLabel* m_lblInfo;
    QScrollBar* m_vscroll;
};

}  // namespace zev
