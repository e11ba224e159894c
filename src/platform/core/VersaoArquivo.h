// File versions as this platform carries them: four 16-bit parts (major, minor, build, revision).
// Our programs carry theirs in an ELF note that the build writes into each of them (section
// ".note.zev.versao", owner "ZEV", type 1, four little-endian 16-bit parts); a shared library carries
// its version in its file name ("libQt6Core.so.6.4.2" is 6.4.2.0).
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace zev {

using PartesVersao = std::array<std::uint16_t, 4>;

// The version of the note in an ELF file; nothing when the file cannot be read, is not a 64-bit
// little-endian ELF file, or carries no well-formed note.
std::optional<PartesVersao> versaoNaNota(const QString& path);

// The version in a shared library's file name: the decimal parts after ".so." (case ignored) at the
// end of the name, one to four of them, each at most 65535, missing parts 0; nothing otherwise.
std::optional<PartesVersao> versaoNoNome(const QString& fileName);

}  // namespace zev
