// The file reorganisation: the work files TEMPO0*.* of the data folder are deleted. No database is
// touched.
#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace zev {

class ErroReorganizacao : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Deletes every file of the data folder whose name begins with TEMPO0 (case ignored, any extension)
// until none is left, and returns their names. A data folder that cannot be read, or a work file that
// is read-only or cannot be deleted, throws ErroReorganizacao; files deleted before stay deleted.
QStringList apagaArquivosTrabalho(const QString& caminhoDados);

inline const QString kTituloReorganizacao = QStringLiteral("Reorganização de Arquivos");
QString textoConfirmaReorganizacao();
inline const QString kTextoReorganizacaoConcluida = QStringLiteral("Operação Completada com Sucesso ...");
inline const QString kTituloErroReorganizacao = QStringLiteral("Erro durante o processamento !!!! ");
inline const QString kTextoErroReorganizacao =
    QStringLiteral("Verifique se algum usuário está usando o Programa ...");

}  // namespace zev
