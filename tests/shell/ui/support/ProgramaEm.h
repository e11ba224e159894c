// Points the program folder and the data folder at a test folder.
#pragma once

#include <QString>

namespace zev::teste {

// Sets zev::PastaPrograma and CaminhoDados to the folder for the life of the object.
class ProgramaEm {
  public:
    explicit ProgramaEm(const QString& folder);
    ~ProgramaEm();

  private:
    QString m_pasta;
    QString m_dados;
};

}  // namespace zev::teste
