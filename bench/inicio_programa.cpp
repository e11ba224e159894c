// Start-up comparison: the time from the start of a process to the first mapping of one of its
// windows, and its resident memory then, for several programs started in turn on the X display of
// DISPLAY. Rounds alternate the order of the programs, so a load that changes during the run weighs on
// each alike; each program is ended (SIGTERM) before the next starts.
//
// Usage: zev_inicio_bench <rounds> <name>=<program> [<name>=<program> ...]
// Prints the median and the minimum of each program, and each one's ratio to the first.
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One program under comparison: the name before '=', the executable path after it, and one sample
// per round in each vector; main appends to both vectors in the same step, so they always have the
// same length.
struct Programa {
    std::string nome;
    std::string caminho;
    std::vector<double> milissegundos;
    std::vector<double> residenteKb;
};

// One start's result: milliseconds from just before fork until the window was seen, and the VmRSS
// in kB read at that moment.
struct Medida {
    double milissegundos;
    double residenteKb;
};

// Holds one X connection for the whole run; watching substructure notifications on the root window
// makes the map events of top-level windows from any client arrive here, and the _NET_WM_PID atom
// ties such a window to a process.
class Display {
  public:
    Display()
    {
        // A null display name makes xcb use DISPLAY; failing to connect ends the program with
        // status 2, the same status as a usage error.
        m_connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_connection)) {
            std::fprintf(stderr, "no X display (DISPLAY=%s)\n",
                         std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
            std::exit(2);
        }
        // Only the first screen's root window is watched.
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        // A missing reply leaves the atom as XCB_ATOM_NONE.
        m_pidAtom = atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(atom);
        xcb_flush(m_connection);
    }
    ~Display() { xcb_disconnect(m_connection); }

    // Waits for a window of process pid to be mapped; false after the time limit or when it ends.
    bool esperaJanela(pid_t pid, std::chrono::seconds limite)
    {
        const auto fim = Clock::now() + limite;
        pollfd fd{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        while (Clock::now() < fim) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                // Masking with 0x7f clears the bit that marks events sent with SendEvent, so
                // synthetic map notifications count as well.
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window =
                    mapped ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window : 0;
                // Events returned by xcb_poll_for_event are malloc'd and must be freed by the
                // caller, even the ones that are ignored.
                std::free(event);
                // An empty optional never equals pid, so windows without _NET_WM_PID, or belonging
                // to other processes, are skipped.
                if (mapped && pidOf(window) == pid)
                    return true;
            }
            // A child that has already exited, for example with 127 after a failed exec, ends the
            // wait at once instead of waiting out the limit.
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            // Waits at most 20 ms for data on the connection, so the deadline and the child's
            // state are checked again even while no events arrive.
            poll(&fd, 1, 20);
        }
        return false;
    }

  private:
    // Asks for one 32-bit CARDINAL of _NET_WM_PID; the value length is in bytes, so 4 means
    // exactly one value, and anything else gives no pid.
    std::optional<pid_t> pidOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr);
        std::optional<pid_t> pid;
        if (reply && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<uint32_t*>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
};

// atof skips the blanks after "VmRSS:" and stops at " kB", so "VmRSS:   51234 kB" gives 51234; a
// missing file or line gives 0.
double residenteKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

std::optional<Medida> mede(Display& display, const std::string& caminho)
{
    // The clock starts before fork, so the costs of fork and exec are part of the time.
    const auto inicio = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execl(caminho.c_str(), caminho.c_str(), static_cast<char*>(nullptr));
        // _exit keeps the child from running the parent's exit handlers and flushing its copied
        // stdio buffers.
        _exit(127);
    }
    if (pid < 0)
        return std::nullopt;
    const bool mapped = display.esperaJanela(pid, std::chrono::seconds(60));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - inicio).count();
    // Memory is read while the process is still alive, before SIGTERM.
    const double kb = mapped ? residenteKb(pid) : 0;
    kill(pid, SIGTERM);
    // Reaping here means that each program has ended before the next one starts, as the round
    // order needs.
    waitpid(pid, nullptr, 0);
    if (!mapped)
        return std::nullopt;
    return Medida{ms, kb};
}

// Works on a copy; an even count averages the two middle values: {40,10,30,20} sorts to
// 10,20,30,40 and gives 25.
double mediana(std::vector<double> valores)
{
    std::sort(valores.begin(), valores.end());
    const size_t n = valores.size();
    return n % 2 ? valores[n / 2] : (valores[n / 2 - 1] + valores[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <rounds> <name>=<program> [<name>=<program> ...]\n", argv[0]);
        return 2;
    }
    // A count that is not numeric reads as 0 and is raised to one round.
    const int rodadas = std::max(1, std::atoi(argv[1]));
    std::vector<Programa> programas;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const size_t igual = arg.find('=');
        if (igual == std::string::npos || access(arg.c_str() + igual + 1, X_OK) != 0) {
            std::fprintf(stderr, "not <name>=<executable program>: %s\n", argv[i]);
            return 2;
        }
        programas.push_back({arg.substr(0, igual), arg.substr(igual + 1), {}, {}});
    }
    Display display;
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        for (size_t k = 0; k < programas.size(); ++k) {
            // Odd rounds run the list backwards: with A, B and C, round 0 runs A, B, C and round 1
            // runs C, B, A.
            Programa& programa = programas[rodada % 2 ? programas.size() - 1 - k : k];
            const std::optional<Medida> medida = mede(display, programa.caminho);
            // Any failed start ends the whole comparison with status 1, and no table is printed.
            if (!medida) {
                std::fprintf(stderr, "%s: no window mapped\n", programa.nome.c_str());
                return 1;
            }
            programa.milissegundos.push_back(medida->milissegundos);
            programa.residenteKb.push_back(medida->residenteKb);
        }
    }
    // The first program on the command line is the base of both ratios, so its own row shows 1.00.
    const double baseTempo = mediana(programas.front().milissegundos);
    const double baseMemoria = mediana(programas.front().residenteKb);
    std::printf("%-12s %12s %12s %8s %12s %8s\n", "program", "median ms", "min ms", "ratio", "RSS MiB",
                "ratio");
    for (const Programa& p : programas) {
        const double tempo = mediana(p.milissegundos);
        const double memoria = mediana(p.residenteKb);
        std::printf("%-12s %12.1f %12.1f %8.2f %12.1f %8.2f\n", p.nome.c_str(), tempo,
                    *std::min_element(p.milissegundos.begin(), p.milissegundos.end()), tempo / baseTempo,
                    memoria / 1024, memoria / baseMemoria);
    }
    return 0;
}
