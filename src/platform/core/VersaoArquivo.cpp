#include "platform/core/VersaoArquivo.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>
#include <elf.h>

namespace zev {

namespace {

constexpr char kNomeSecao[] = ".note.zev.versao";
constexpr char kDono[] = "ZEV";
constexpr std::uint32_t kTipoNota = 1;

template <typename T> std::optional<T> leEm(QFile& file, qint64 offset)
{
    T value;
    if (offset < 0 || !file.seek(offset) ||
        file.read(reinterpret_cast<char*>(&value), sizeof value) != sizeof value)
        return std::nullopt;
    return value;
}

std::uint32_t alinha4(std::uint32_t n)
{
    return (n + 3u) & ~3u;
}

// Every offset and size read from the file is checked against the file's size before it is used.
std::optional<PartesVersao> leNota(QFile& file)
{
    const qint64 tamanho = file.size();
    const auto cabecalho = leEm<Elf64_Ehdr>(file, 0);
    if (!cabecalho || std::memcmp(cabecalho->e_ident, ELFMAG, SELFMAG) != 0 ||
        cabecalho->e_ident[EI_CLASS] != ELFCLASS64 || cabecalho->e_ident[EI_DATA] != ELFDATA2LSB ||
        cabecalho->e_shentsize != sizeof(Elf64_Shdr) || cabecalho->e_shstrndx >= cabecalho->e_shnum)
        return std::nullopt;
    const auto secao = [&](unsigned index) -> std::optional<Elf64_Shdr> {
        const std::uint64_t offset = cabecalho->e_shoff + std::uint64_t{index} * sizeof(Elf64_Shdr);
        if (cabecalho->e_shoff > std::uint64_t(tamanho) ||
            offset + sizeof(Elf64_Shdr) > std::uint64_t(tamanho))
            return std::nullopt;
        return leEm<Elf64_Shdr>(file, qint64(offset));
    };
    const auto nomes = secao(cabecalho->e_shstrndx);
    if (!nomes || nomes->sh_offset > std::uint64_t(tamanho) ||
        nomes->sh_size > std::uint64_t(tamanho) - nomes->sh_offset)
        return std::nullopt;
    for (unsigned i = 0; i < cabecalho->e_shnum; ++i) {
        const auto s = secao(i);
        if (!s)
            return std::nullopt;
        if (s->sh_name >= nomes->sh_size || nomes->sh_size - s->sh_name < sizeof kNomeSecao)
            continue;
        char nome[sizeof kNomeSecao];
        if (!file.seek(qint64(nomes->sh_offset + s->sh_name)) ||
            file.read(nome, sizeof nome) != sizeof nome || std::memcmp(nome, kNomeSecao, sizeof nome) != 0)
            continue;
        const auto nota = leEm<Elf64_Nhdr>(file, qint64(s->sh_offset));
        if (!nota || s->sh_offset > std::uint64_t(tamanho) || nota->n_type != kTipoNota ||
            nota->n_namesz != sizeof kDono || nota->n_descsz != 8 ||
            sizeof(Elf64_Nhdr) + alinha4(nota->n_namesz) + 8 > s->sh_size)
            return std::nullopt;
        char dono[sizeof kDono];
        const qint64 inicioDono = qint64(s->sh_offset + sizeof(Elf64_Nhdr));
        if (!file.seek(inicioDono) || file.read(dono, sizeof dono) != sizeof dono ||
            std::memcmp(dono, kDono, sizeof dono) != 0)
            return std::nullopt;
        const auto partes = leEm<PartesVersao>(file, inicioDono + alinha4(nota->n_namesz));
        if (!partes || (s->sh_offset + s->sh_size) > std::uint64_t(tamanho))
            return std::nullopt;
        return partes;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PartesVersao> versaoNaNota(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return leNota(file);
}

std::optional<PartesVersao> versaoNoNome(const QString& fileName)
{
    const QString nome = QFileInfo(fileName).fileName();
    const qsizetype marca = nome.lastIndexOf(QLatin1String(".so."), -1, Qt::CaseInsensitive);
    if (marca < 0)
        return std::nullopt;
    const QStringList textos = nome.mid(marca + 4).split(u'.');
    if (textos.size() > 4)
        return std::nullopt;
    PartesVersao partes{};
    for (qsizetype i = 0; i < textos.size(); ++i) {
        const QString& texto = textos[i];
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
