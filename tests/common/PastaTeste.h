// Temporary program folders for the tests: the working databases made from the schemas of src/assets,
// the report layout, and helpers to read the tables back.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zev::teste {

QString assetPath(const QString& name);

// A program folder with LOGON32.MDB (empty Configuracao), DADOS32.MDB (Sistema's row, empty
// TEMPORARIO) and ZEV7KQ.rpt, as the build lays them out.
class PastaTeste {
  public:
    PastaTeste();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

    void criaLogon() const;
    void criaDados() const;
    void copiaLayout() const;
    // Runs statements on a database of the folder (fixture set-up only).
    void executa(const QString& name, const QString& sql) const;
    // The texts of one column of every row.
    QStringList coluna(const QString& name, const QString& table, const QString& field) const;

  private:
    QTemporaryDir m_dir;
};

}  // namespace zev::teste
