// The installer's windows, borderless children of the MDI parent Menu: the main screen frmPrincipal and
// the read-me viewer frmInforma. The destination dialog is frmLocal.
#pragma once

#include "setup/ui/MenuInstalacao.h"

#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace zev {

class RotuloClicavel;
class RotulosGemeos;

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
