// "Personalização do Relatório": the window in which the user edits the report's two header lines and
// two footer lines (the one row of table Sistema in DADOS32.MDB of the program folder) just before a
// print. It holds the database and the row from its load to its unload; OK (Grava) stores the four
// lines and unloads it, the close box unloads it storing nothing.
#pragma once

#include "platform/core/BancoDados.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace zev {

class ConfigRel : public QDialog {
    Q_OBJECT
  public:
    // Load: centres the window, opens the database and reads the row into the boxes. Throws
    // DatabaseError when the database, the table or its row is missing.
    explicit ConfigRel(QWidget* parent = nullptr);
    ~ConfigRel() override;

    QLineEdit* Cabecalho1;
    QLineEdit* Cabecalho2;
    QLineEdit* Rodape1;
    QLineEdit* Rodape2;
    QPushButton* Grava;

    // True from the load to the unload (the database is held meanwhile).
    bool carregada() const { return m_database.has_value(); }

    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void grava();
    void descarrega();

    std::optional<Database> m_database;
    std::optional<Recordset> m_sistema;
};

}  // namespace zev
