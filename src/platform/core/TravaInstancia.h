// One running copy of a program: an exclusive flock held on an open lock file for the life of the
// process. The kernel releases it however the process ends (a normal exit, a crash, a kill), so no
// content of the file and no leftover of an earlier start can keep the next start from taking it;
// only a live holder can. The file itself is never deleted: a lock taken on a file that another start
// is about to delete would let two copies run.
#pragma once

#include <QString>

namespace zev {

class TravaInstancia {
  public:
    enum class Resultado { Adquirida, OutraEmExecucao, Falha };

    TravaInstancia() = default;
    ~TravaInstancia();
    TravaInstancia(const TravaInstancia&) = delete;
    TravaInstancia& operator=(const TravaInstancia&) = delete;

    // Opens (creating it when missing) the lock file at path and tries to take its lock without
    // waiting. Falha when the file cannot be opened or locked; motivo() then says why.
    Resultado adquire(const QString& path);
    bool adquirida() const { return m_fd >= 0; }
    // Releases the lock (the destructor does so too).
    void libera();
    // The system's reason for the last Falha.
    const QString& motivo() const { return m_motivo; }

  private:
    int m_fd = -1;
    QString m_motivo;
};

// The lock file of a program that is not tied to a folder of its own (the installer): under the
// user's run-time folder, or the temporary folder when there is none.
QString arquivoTravaPrograma(const QString& programName);

}  // namespace zev
