// A lock held on an open file by flock for as long as the holder lives: the kernel releases it however
// the process ends, so no stale lock is ever left behind.
#pragma once

#include <QString>

namespace zev {

class TravaArquivo {
  public:
    TravaArquivo() = default;
    ~TravaArquivo();
    TravaArquivo(const TravaArquivo&) = delete;
    TravaArquivo& operator=(const TravaArquivo&) = delete;

    // Takes the lock of file (created when missing, with its folder); false when another holder has it
    // or the file cannot be opened.
    bool adquire(const QString& file);

  private:
    int m_fd = -1;
};

// The lock file of a single-instance program: under the user's run-time folder (the temporary folder
// when there is none).
QString arquivoTravaPrograma(const QString& programName);

}  // namespace zev
