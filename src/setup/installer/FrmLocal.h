// The destination dialog: a drive list, a folder list and the typed path, checked on OK. A drive is a
// mounted file system or the home folder (see Destino.h); the installer's own drive is refused.
#pragma once

#include <QDialog>
#include <QListWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zev {

// The folder list: the subfolders of its folder, with ".." first to go up; activating an item moves
// the list into that folder.
class ListaPastas : public QListWidget {
    Q_OBJECT
  public:
    explicit ListaPastas(QWidget* parent = nullptr);
    QString pasta() const { return m_pasta; }
    // False, leaving the list where it was, when the folder does not exist.
    bool definePasta(const QString& folder);

  Q_SIGNALS:
    void pastaMudou();

  private:
    QString m_pasta;
};

class frmLocal : public QDialog {
    Q_OBJECT
  public:
    frmLocal(const QString& destino, const QString& pastaInstalador, QWidget* parent = nullptr);

    // The path typed or chosen (txtcaminho).
    QString caminho() const;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void pastaMudou();
    void unidadeMudou();
    void ok();
    void escolheUnidade(const QString& root);

    QString m_destinoInicial;
    QString m_pastaInstalador;
    bool m_ocupado = true;  // Ocupado: the lists' change events do nothing while set
    bool m_ativado = false;
    QComboBox* m_drive;
    ListaPastas* m_dir;
    QLineEdit* m_txtcaminho;
};

}  // namespace zev
