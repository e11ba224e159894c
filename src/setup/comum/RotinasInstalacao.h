// The routines that the setup programs share (installer, finish screen, uninstaller). None shows a
// message: each gives its outcome back as a result.
//
// Registry: a key is a small handle (Chave), 0 meaning "never opened". The predefined roots are
// handles of their own; every other handle stands for a key opened below a root, until FechaChave.
// Values are text (REG_SZ) in the registry store of the system root (RegistroSistema).
//
// Folders: the Windows folder and the system folder are folders under the system root
// (RaizesSistema.h), named without a trailing separator.
//
// Versions: our programs carry the version that the build writes into them, a shared library the one
// in its file name (VersaoArquivo.h).
//
// Starting a program: the command line is split into a program and its arguments (quotes group, see
// divideLinhaComando) and started without a shell; "idle for input" means the program has shown its
// first window (EsperaJanela.h) or has ended.
#pragma once

#include "platform/core/Resultado.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace zev {

using Chave = std::uint32_t;
inline constexpr Chave HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr Chave HKEY_CURRENT_USER = 0x80000001u;
inline constexpr Chave HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr Chave HKEY_USERS = 0x80000003u;

struct InfoVersao {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;
    std::uint16_t revision = 0;
};

// Values the installer sets at its start and its install sequence reads.
struct ValoresInstalador {
    int TotalDeArquivos = 286;  // copied files that fill 95 % of the progress bar
    QString CaminhoSistema;
    QString CaminhoWindows;
    QString CaminhoDAO;
};

// --- Registry -----------------------------------------------------------------------------------

// Opens the existing key path below key; never creates. The opened handle goes to opened; on failure
// opened is left unchanged (as is created below).
bool AbreChave(Chave key, const QString& path, Chave& opened);
// Opens path (followed by "\" and subPath when subPath is not empty; one leading "\" of subPath is
// dropped) below key, creating it and every missing key above it. False at once for an empty path.
bool CriaChave(Chave key, const QString& path, const QString& subPath, Chave& created);
// The text value name of key; false when it is missing, and text is then left unchanged.
bool LeValorChave(Chave key, const QString& name, QString& text);
// Writes the text value name of key; false at once for key 0.
bool GravaValorChave(Chave key, const QString& name, const QString& text);
// Releases the handle; false for 0 or a handle that is not open.
bool FechaChave(Chave key);
// Deletes the key subKey below key with every key below it; false when it is missing, when subKey is
// empty or when key is not open.
bool ApagaChave(Chave key, const QString& subKey);

// --- Folders, platform and texts ----------------------------------------------------------------

QString PastaDoWindows();
QString PastaDoSistema();
// The Windows and system folders exist wherever the setup programs run: here they are folders under
// the system root, made when missing (the installer's start-up). True when both exist afterwards.
bool CriaPastasDoSistema();
QString ChaveVersaoAtual();
// The text up to, not including, its first NUL; the whole text when it has none.
QString CortaNoNulo(const QString& text);

// --- Files and versions -------------------------------------------------------------------------

// Whether path (one trailing separator dropped) is a file that opens for reading. A folder is not.
bool ArquivoExiste(const QString& path);
bool LeInfoVersao(const QString& path, InfoVersao& info);
// "major.minor.build.revision" in decimal, each part 0 to 65535; "" without a version.
QString VersaoDoArquivo(const QString& path);

// --- Installer only -----------------------------------------------------------------------------

// The registered path of DAO350.DLL when it has 16 characters or more; otherwise the computed DAO
// folder (ending in a separator), registered with "DAO350.DLL" added. caminhoWindows is the
// installer's CaminhoWindows.
QString PastaDAO(const QString& caminhoWindows);
// Whether the installer can go on with the DAO path caminhoDAO: a Recusa with the message that keeps it
// from going on when its folder cannot be a library path (RaizesSistema.h).
Resultado<void> conferePastaDAO(const QString& caminhoDAO);

// --- Starting a program -------------------------------------------------------------------------

// Quotes a program path or argument so that divideLinhaComando gives it back whole.
QString CitaArgumento(const QString& argument);
// Starts the command line; the process id, 0 when it was not started. hidden has no effect here:
// nothing on this platform hides another program's windows.
qint64 IniciaProcesso(const QString& commandLine, bool hidden);
// Starts the command line and waits (timeoutMs > 0: at most that long) until the program is idle for
// input (waitForIdle) or has ended; true when the wait ended that way, not by the limit.
bool ExecutaEAguarda(const QString& commandLine, int timeoutMs, bool waitForIdle, bool hidden);

}  // namespace zev
