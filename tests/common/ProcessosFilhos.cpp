/*
 * Forks children for tests: one runs a body and reports its exit code, the other stops itself with
 * SIGSTOP at the rename hook so the parent can kill it at exactly that point.
 */
#include "common/ProcessosFilhos.h"

#include "platform/core/Arquivos.h"

#include <csignal>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zev::teste {

namespace {

constexpr uid_t kNinguem = 65534;

}  // namespace

int codigoDoFilho(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool semPrivilegios()
{
    if (::geteuid() != 0)
        return true;
    // Groups are dropped first and the group is set before the user, because once setuid has run
    // the process can no longer change them.
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNinguem) == 0 && ::setuid(kNinguem) == 0;
}

FilhoParadoAntesDeRenomear::FilhoParadoAntesDeRenomear(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        defineGanchoAntesDeRenomear([](const QString&) { ::raise(SIGSTOP); });
        body();
        ::_exit(1);  // it ran past the rename
    }
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops. m_pid is set only then, so a child that
    // exited or failed to fork leaves parado() false.
    if (child > 0 && ::waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status))
        m_pid = child;
}

FilhoParadoAntesDeRenomear::~FilhoParadoAntesDeRenomear()
{
    mata();
}

bool FilhoParadoAntesDeRenomear::mata()
{
    if (m_pid <= 0)
        return false;
    const pid_t child = m_pid;
    // Cleared first, so the destructor does nothing after an explicit mata().
    m_pid = -1;
    return ::kill(child, SIGKILL) == 0 && ::waitpid(child, nullptr, 0) == child;
}

}  // namespace zev::teste
