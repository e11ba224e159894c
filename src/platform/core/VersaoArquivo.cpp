/*
 * Finds a program's version in its ELF file by reading the ELF header, the section headers and the
 * section-name table with seeks on a device, and checks every offset against a size bound. leNota
 * does all the parsing; versaoNaNota, notaPrograma and confereExecutavel differ only in the bound
 * they pass and in what they do with the note. versaoNoNome takes the version from a library's
 * file name instead.
 */
#include "platform/core/VersaoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>
#include <cstring>
#include <elf.h>

namespace zev {

namespace {

constexpr char kNomeSecao[] = ".note.zev.versao";
constexpr char kDono[] = "ZEV";
constexpr std::uint32_t kTipoNota = 1;

// The longest program name a note may carry.
constexpr std::uint32_t kTamanhoMaximoNome = 256;

#if defined(__x86_64__)
constexpr std::uint16_t kMaquina = EM_X86_64;
#elif defined(__aarch64__)
constexpr std::uint16_t kMaquina = EM_AARCH64;
#elif defined(__riscv) && __riscv_xlen == 64
constexpr std::uint16_t kMaquina = EM_RISCV;
#elif defined(__powerpc64__)
constexpr std::uint16_t kMaquina = EM_PPC64;
#elif defined(__s390x__)
constexpr std::uint16_t kMaquina = EM_S390;
#else
#error "the machine of this platform's programs is not known here"
#endif

// Reads the bytes of T as they stand at offset; nothing for a negative offset, a failed seek or a
// short read.
template <typename T> std::optional<T> leEm(QIODevice& file, qint64 offset)
{
    T value;
    if (offset < 0 || !file.seek(offset) ||
        file.read(reinterpret_cast<char*>(&value), sizeof value) != sizeof value)
        return std::nullopt;
    return value;
}

// Rounds up to a multiple of four: 4 stays 4, 5 becomes 8.
std::uint32_t alinha4(std::uint32_t n)
{
    return (n + 3u) & ~3u;
}

// Every offset and size read from the file is checked against the file's size before it is used.
std::optional<NotaPrograma> leNota(QIODevice& file, qint64 tamanho, Elf64_Ehdr* cabecalhoLido = nullptr)
{
    const auto cabecalho = leEm<Elf64_Ehdr>(file, 0);
    // Only a 64-bit little-endian ELF file whose section headers have the ELF64 size and whose
    // name-table index lies within the section count is read; anything else has no note.
    if (!cabecalho || std::memcmp(cabecalho->e_ident, ELFMAG, SELFMAG) != 0 ||
        cabecalho->e_ident[EI_CLASS] != ELFCLASS64 || cabecalho->e_ident[EI_DATA] != ELFDATA2LSB ||
        cabecalho->e_shentsize != sizeof(Elf64_Shdr) || cabecalho->e_shstrndx >= cabecalho->e_shnum)
        return std::nullopt;
    // The header is handed out only after these checks, so confereExecutavel can then test its
    // machine, type and entry.
    if (cabecalhoLido)
        *cabecalhoLido = *cabecalho;
    // Example: e_shoff 1000 and index 2 give offset 1128, which needs a bound of at least 1192.
    const auto secao = [&](unsigned index) -> std::optional<Elf64_Shdr> {
        const std::uint64_t offset = cabecalho->e_shoff + std::uint64_t{index} * sizeof(Elf64_Shdr);
        if (cabecalho->e_shoff > std::uint64_t(tamanho) ||
            offset + sizeof(Elf64_Shdr) > std::uint64_t(tamanho))
            return std::nullopt;
        return leEm<Elf64_Shdr>(file, qint64(offset));
    };
    const auto nomes = secao(cabecalho->e_shstrndx);
    // Testing the size against what is left after the offset avoids overflowing offset plus size.
    if (!nomes || nomes->sh_offset > std::uint64_t(tamanho) ||
        nomes->sh_size > std::uint64_t(tamanho) - nomes->sh_offset)
        return std::nullopt;
    for (unsigned i = 0; i < cabecalho->e_shnum; ++i) {
        const auto s = secao(i);
        if (!s)
            return std::nullopt;
        // sizeof kNomeSecao counts the terminating NUL, so only the exact name matches and a
        // longer name sharing its start is skipped.
        if (s->sh_name >= nomes->sh_size || nomes->sh_size - s->sh_name < sizeof kNomeSecao)
            continue;
        char nome[sizeof kNomeSecao];
        if (!file.seek(qint64(nomes->sh_offset + s->sh_name)) ||
            file.read(nome, sizeof nome) != sizeof nome || std::memcmp(nome, kNomeSecao, sizeof nome) != 0)
            continue;
        // The section must lie within the bound, the owner must be four bytes ("ZEV" and its NUL),
        // and the descriptor must hold 8 to 264 bytes, and header, padded owner and descriptor
        // must fit inside the section. A note that has the parts alone needs 12 + 4 + 8 = 24
        // bytes.
        const auto nota = leEm<Elf64_Nhdr>(file, qint64(s->sh_offset));
        if (!nota || s->sh_offset > std::uint64_t(tamanho) ||
            s->sh_size > std::uint64_t(tamanho) - s->sh_offset || nota->n_type != kTipoNota ||
            nota->n_namesz != sizeof kDono || nota->n_descsz < 8 || nota->n_descsz > 8 + kTamanhoMaximoNome ||
            sizeof(Elf64_Nhdr) + alinha4(nota->n_namesz) + nota->n_descsz > s->sh_size)
            return std::nullopt;
        char dono[sizeof kDono];
        const qint64 inicioDono = qint64(s->sh_offset + sizeof(Elf64_Nhdr));
        if (!file.seek(inicioDono) || file.read(dono, sizeof dono) != sizeof dono ||
            std::memcmp(dono, kDono, sizeof dono) != 0)
            return std::nullopt;
        // With a four-byte owner no padding follows it, so the data starts 16 bytes into the
        // section.
        const qint64 inicioDados = inicioDono + alinha4(nota->n_namesz);
        // The eight bytes are taken as the four parts just as they lie in the file.
        const auto partes = leEm<PartesVersao>(file, inicioDados);
        if (!partes)
            return std::nullopt;
        NotaPrograma lida{*partes, {}};
        // The name follows the parts, where the read has left the position; the padding after its
        // NUL is dropped.
        if (nota->n_descsz > 8) {
            const qint64 tamanhoNome = qint64(nota->n_descsz) - 8;
            const QByteArray programa = file.read(tamanhoNome);
            // The name ends at its NUL, which it must have.
            const qsizetype fim = programa.indexOf('\0');
            if (programa.size() != tamanhoNome || fim < 0)
                return std::nullopt;
            lida.programa = QString::fromUtf8(programa.left(fim));
        }
        return lida;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PartesVersao> versaoNaNota(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Here the bound is the whole file.
    const auto nota = leNota(file, file.size());
    if (!nota)
        return std::nullopt;
    return nota->versao;
}

std::optional<NotaPrograma> notaPrograma(QIODevice& arquivo, qint64 tamanho)
{
    // The bound may cover just the first bytes of a longer device, but never more than it holds.
    if (tamanho < 0 || tamanho > arquivo.size())
        return std::nullopt;
    return leNota(arquivo, tamanho);
}

QString textoVersao(const PartesVersao& versao)
{
    return QStringLiteral("%1.%2.%3.%4").arg(versao[0]).arg(versao[1]).arg(versao[2]).arg(versao[3]);
}

std::optional<QString> confereExecutavel(QIODevice& arquivo, qint64 tamanho, const QString& programa,
                                         const PartesVersao& minima)
{
    const auto naoEPrograma = [&] {
        return QStringLiteral("não é o programa %1 para este computador").arg(programa);
    };
    if (tamanho < 0 || tamanho > arquivo.size())
        return naoEPrograma();
    Elf64_Ehdr cabecalho{};
    const auto nota = leNota(arquivo, tamanho, &cabecalho);
    if (!nota)
        return naoEPrograma();
    // A library (entry 0) or a file built for another machine is refused even when its note is
    // sound.
    if (cabecalho.e_machine != kMaquina || (cabecalho.e_type != ET_EXEC && cabecalho.e_type != ET_DYN) ||
        cabecalho.e_entry == 0)
        return naoEPrograma();
    // A note of another program names both programs; a note without a name gets the general
    // reason.
    if (nota->programa != programa)
        return nota->programa.isEmpty()
                   ? naoEPrograma()
                   : QStringLiteral("é o programa %1, não o programa %2").arg(nota->programa, programa);
    // The parts compare in order, major first: 2014.1.9.9 is older than 2014.2.0.0, and an equal
    // version passes.
    if (nota->versao < minima)
        return QStringLiteral("a versão %1 é anterior à versão %2 instalada")
            .arg(textoVersao(nota->versao), textoVersao(minima));
    return std::nullopt;
}

std::optional<PartesVersao> versaoNoNome(const QString& fileName)
{
    const QString nome = QFileInfo(fileName).fileName();
    // The last ".so." counts: "libx.so.1.so.2" gives 2.0.0.0.
    const qsizetype marca = nome.lastIndexOf(QLatin1String(".so."), -1, Qt::CaseInsensitive);
    if (marca < 0)
        return std::nullopt;
    const QStringList textos = nome.mid(marca + 4).split(u'.');
    // More than four parts, as in "libx.so.1.2.3.4.5", give nothing.
    if (textos.size() > 4)
        return std::nullopt;
    PartesVersao partes{};
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString& texto = textos[i];
        // Only one to five ASCII digits are taken, so a sign, a space or an empty part such as the
        // one after a trailing ".so." fails before toUInt.
        bool ok = !texto.isEmpty() && texto.size() <= 5;
        for (const QChar c : texto)
            ok = ok && c >= u'0' && c <= u'9';
        const uint valor = ok ? texto.toUInt(&ok) : 0;
        if (!ok || valor > 65535)
            return std::nullopt;
        partes[std::size_t(i)] = std::uint16_t(valor);
    }
    return partes;
}

}  // namespace zev
