// The installer's destination checks. Fields: a typed destination, a second path, a folder below a
// temporary root for the creation of the destination chain.
//
// Invariants: an empty text is refused as empty, a relative one as incomplete, and only a refused
// path has a message; the folder chosen for a proposed destination is the folder the user picked;
// a drive's root is an absolute path that holds the path and is its own root; a path is on its own
// drive; a created chain exists as a folder, and no folder is made outside the typed folder's chain
// (none at all for a path with a "." or ".." folder).
#include "comum/Fuzz.h"
#include "setup/installer/Destino.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace zev;
using namespace zev::fuzz;

namespace {

QString g_raiz;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_raiz = preparaAmbiente() + QStringLiteral("/destinos");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const QString destino = campos.texto(0);
    const QString outro = campos.texto(1);

    const ChecagemDestino checagem = checaDestino(destino);
    ZEV_FUZZ_EXIGE((checagem == ChecagemDestino::Vazio) == destino.isEmpty(), destino);
    ZEV_FUZZ_EXIGE((checagem == ChecagemDestino::Valido) ==
                       (!destino.isEmpty() && QDir::isAbsolutePath(destino)),
                   destino);
    ZEV_FUZZ_EXIGE(mensagemDestino(checagem).isEmpty() == (checagem == ChecagemDestino::Valido), destino);
    ZEV_FUZZ_EXIGE(perguntaCriarPasta(destino).contains(destino), destino);
    ZEV_FUZZ_EXIGE(mensagemFalhaCriacao(destino).contains(destino), destino);

    const QString proposto = destinoNaPasta(destino);
    const QString escolhida = pastaDaEscolha(proposto);
    ZEV_FUZZ_EXIGE(escolhida == destino || escolhida == destino + u'/',
                   QStringLiteral("[%1]").arg(escolhida));
    ZEV_FUZZ_EXIGE(destinoNaPasta(escolhida) == proposto, proposto);

    for (const QString& caminho : {destino, outro}) {
        if (!QDir::isAbsolutePath(caminho))
            continue;
        const QString raiz = raizDaUnidade(caminho);
        ZEV_FUZZ_EXIGE(QDir::isAbsolutePath(raiz), raiz);
        const QString limpo = QDir::cleanPath(caminho);
        ZEV_FUZZ_EXIGE(raiz == QStringLiteral("/") || limpo == raiz || limpo.startsWith(raiz + u'/'),
                       QStringLiteral("[%1] em [%2]").arg(limpo, raiz));
        ZEV_FUZZ_EXIGE(raizDaUnidade(raiz) == raiz, raiz);
        ZEV_FUZZ_EXIGE(mesmaUnidade(caminho, caminho), caminho);
    }

    // The chain is made below the temporary root: only the typed folder and the folders above it, and
    // nothing at all for a path with a "." or ".." folder.
    const QString abaixo = campos.texto(2);
    if (abaixo.isEmpty() || abaixo.contains(QChar(0)) || abaixo.size() > 200)
        return 0;
    const QString pasta = g_raiz + u'/' + abaixo;
    const QStringList nomes = pasta.split(u'/');
    const bool comPontos = nomes.contains(QStringLiteral(".")) || nomes.contains(QStringLiteral(".."));
    const bool criada = CriaPastaDestino(pasta);
    if (criada)
        ZEV_FUZZ_EXIGE(QFileInfo(pasta).isDir(), pasta);
    ZEV_FUZZ_EXIGE(!(comPontos && criada), pasta);
    if (comPontos)
        ZEV_FUZZ_EXIGE(!QFileInfo::exists(g_raiz), pasta);
    const QString cadeia = QDir::cleanPath(pasta);
    for (QDirIterator it(g_raiz, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString feita = it.next();
        ZEV_FUZZ_EXIGE(cadeia == feita || cadeia.startsWith(feita + u'/'),
                       QStringLiteral("[%1] fora de [%2]").arg(feita, cadeia));
    }
    QDir(g_raiz).removeRecursively();
    return 0;
}
