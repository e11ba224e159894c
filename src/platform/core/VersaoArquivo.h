// File versions as this platform carries them: four 16-bit parts (major, minor, build, revision).
// Our programs carry theirs in an ELF note that the build writes into each of them (section
// ".note.zev.versao", owner "ZEV", type 1, four little-endian 16-bit parts, then the program's name,
// NUL-terminated and padded to four bytes); the medium's copies of the libraries carry the parts alone.
// A shared library without a note carries its version in its file name ("libQt6Core.so.6.4.2" is
// 6.4.2.0).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

using PartesVersao = std::array<std::uint16_t, 4>;

class QIODevice;

namespace zev {

struct NotaPrograma {
    PartesVersao versao{};
    QString programa;  // empty in a note without a name (a library's)
};

// The version of the note in an ELF file; nothing when the file cannot be read, is not a 64-bit
// little-endian ELF file, or carries no well-formed note.
std::optional<PartesVersao> versaoNaNota(const QString& path);

// The whole note of the first tamanho bytes of the device (open for reading and random access): an ELF
// file as above. Every offset the file gives is checked against tamanho.
std::optional<NotaPrograma> notaPrograma(QIODevice& arquivo, qint64 tamanho);

// Whether the first tamanho bytes of the device are a program of this platform (an ELF executable or
// position-independent executable for this machine) whose note names it `programa` with a version no
// older than `minima`; the reason, in Portuguese, when not.
std::optional<QString> confereExecutavel(QIODevice& arquivo, qint64 tamanho, const QString& programa,
                                         const PartesVersao& minima);

// "2014.0.0.0".
QString textoVersao(const PartesVersao& versao);

// The version in a shared library's file name: the decimal parts after ".so." (case ignored) at the
// end of the name, one to four of them, each at most 65535, missing parts 0; nothing otherwise.
std::optional<PartesVersao> versaoNoNome(const QString& fileName);

}  // namespace zev
