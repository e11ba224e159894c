// Child processes for the tests of what a process leaves behind when it is stopped or killed, or when
// it runs with limits the test process must keep clear of.
#pragma once

#include <functional>
#include <sys/types.h>

namespace zev::teste {

// Runs body in a child process and gives its exit code; -1 when the child could not start or did not
// exit by itself.
int codigoDoFilho(const std::function<int()>& body);

// For a child: drops root's privileges (to the user and group "nobody"), so that permission bits
// apply to it; true when the process has none to drop or dropped them.
bool semPrivilegios();

// A child process stopped right before the rename of an atomic replacement that body makes; killed
// (SIGKILL, no code of it runs) by mata() or at the latest with this object.
class FilhoParadoAntesDeRenomear {
  public:
    explicit FilhoParadoAntesDeRenomear(const std::function<void()>& body);
    ~FilhoParadoAntesDeRenomear();
    FilhoParadoAntesDeRenomear(const FilhoParadoAntesDeRenomear&) = delete;
    FilhoParadoAntesDeRenomear& operator=(const FilhoParadoAntesDeRenomear&) = delete;

    // The child reached the rename and is stopped there.
    bool parado() const { return m_pid > 0; }
    // Kills the stopped child and waits for its end; true when it is gone.
    bool mata();

  private:
    pid_t m_pid = -1;
};

}  // namespace zev::teste
