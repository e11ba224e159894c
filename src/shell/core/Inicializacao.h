// The start-up steps of the main program that need no window: the single instance, the data folder
// read from LOGON32.MDB, the maintenance of LOGON32.MDB and the test of the short-date format. The
// window side (messages, the main window) runs them in order in IniciaPrograma.
#pragma once

#include "platform/core/TravaInstancia.h"

#include <QString>
#include <stdexcept>

namespace zev {

// A start-up step that failed; the text is the message for the user.
class ErroInicio : public std::runtime_error {
  public:
    explicit ErroInicio(const QString& texto);
    const QString& texto() const { return m_texto; }

  private:
    QString m_texto;
};

// The single instance: the lock of ZEV7KQ.lck in the program folder, held for the life of the program.
class InstanciaUnica {
  public:
    enum class Resultado { Primeira, OutraEmExecucao, Falha };
    // Tries to take the lock of the program folder.
    Resultado adquire(const QString& pastaPrograma);
    // Why the lock could not be taken (Falha), as the message's text.
    QString motivo() const { return m_motivo; }

  private:
    TravaInstancia m_trava;
    QString m_motivo;
};

QString caminhoLogon(const QString& pastaPrograma);      // LOGON32.MDB
QString caminhoLogonNovo(const QString& pastaPrograma);  // LOGONNEW.MDB
QString caminhoBancoDados(const QString& pasta);         // DADOS32.MDB

// The data folder: opens table Configuracao of LOGON32.MDB; an empty table gets one row whose
// Caminho is the program folder, which is then the data folder; otherwise Caminho of the first row (a
// null reads as the empty text). Throws ErroInicio.
QString leCaminhoDados(const QString& pastaPrograma);

// The warning's text when the data folder has no DADOS32.MDB: that file's path.
QString textoBancoNaoEncontrado(const QString& caminhoDados);
inline const QString kTituloBancoNaoEncontrado = QStringLiteral("ATENÇÃO! ARQUIVO NÃO ENCONTRADO");

// Repairs LOGON32.MDB, deletes a LOGONNEW.MDB left by an interrupted start, compacts
// LOGON32.MDB into LOGONNEW.MDB and puts that in place of LOGON32.MDB with one atomic rename, so that
// LOGON32.MDB is whole at every moment. A LOGON32.MDB that is a symbolic link stays one: the file it
// leads to is compacted in its own folder and replaced. Throws ErroInicio; LOGON32.MDB is then
// untouched.
void mantemBancoConfiguracao(const QString& pastaPrograma);

// Today's date as text under the short-date setting is well formed when it has ten
// characters, "/" at places 3 and 6 and digits elsewhere.
bool formatoDataValido(const QString& hojeTexto);
// Today's date under the system's short-date setting.
QString hojeFormatoCurto();
// The warning about the short-date format: its five texts joined by carriage returns alone.
QString textoFormatoDataInvalido();
inline const QString kTituloFormatoDataInvalido = QStringLiteral("Atenção: Configuração de Data Inválida!");

}  // namespace zev
