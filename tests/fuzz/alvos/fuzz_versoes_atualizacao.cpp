// The comparison of the server's version list with the local versions, and the local report stamp
// file. Fields: the answer's version list ("mm!yyyy" entries separated by "@"), the program's stamp,
// the report layout's stamp, the sixteen tables' stamps, then the first line of ATUALIZACAO.TXT.
//
// Invariants: the list either compares or gives the reason it does not; where it compares, a file is
// newer exactly when the server's entry names a month of the year (01 to 12) and the whole part of its
// local stamp is below the server's; the report stamp kept in the folder is the file's first line
// without its line end, or "201400" when the file was missing or its first line blank.
#include "comum/Fuzz.h"
#include "platform/core/Numeros.h"
#include "update/core/ProtocoloAtualizacao.h"
#include "update/core/VersoesLocais.h"

#include <QDir>
#include <QFile>
#include <cmath>

using namespace zev;
using namespace zev::fuzz;

namespace {

QString g_pastaPrograma;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    g_pastaPrograma = preparaAmbiente() + QStringLiteral("/programa");
    QDir().mkpath(g_pastaPrograma);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Campos campos(data, size);
    const QString dados = campos.texto(0);
    VersoesLocais locais;
    locais.programa = campos.texto(1);
    locais.relatorio = campos.texto(2);
    for (int i = 0; i < 16; ++i)
        locais.tabelas[static_cast<std::size_t>(i)] = campos.texto(3 + i);

    const Comparacao c = comparaVersoes(dados, locais, kBrasil);
    ZEV_FUZZ_EXIGE(c.novidades.has_value() == c.erro.isEmpty(), c.erro);
    if (c.novidades) {
        const QStringList entradas = dados.split(u'@');
        const auto novo = [&](int i, const QString& local) {
            const int mes = entradas.at(i).left(2).toInt();
            const double servidor = double(versaoServidor(entradas.at(i)).value());
            return mes >= 1 && mes <= 12 &&
                   std::trunc(readNumber(local.trimmed(), kBrasil).value()) < servidor;
        };
        ZEV_FUZZ_EXIGE(c.novidades->programa == novo(0, locais.programa), locais.programa);
        ZEV_FUZZ_EXIGE(c.novidades->relatorio == novo(1, locais.relatorio), locais.relatorio);
        for (int i = 0; i < 16; ++i)
            ZEV_FUZZ_EXIGE(c.novidades->tabelas[std::size_t(i)] ==
                               novo(2 + i, locais.tabelas[std::size_t(i)]),
                           locais.tabelas[std::size_t(i)]);
    }

    // ATUALIZACAO.TXT holding the last field (and what follows it) as its text.
    const QString arquivo = g_pastaPrograma + u'/' + kArquivoVersao;
    QFile::remove(arquivo);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    qsizetype inicio = 0;
    for (int i = 0; i < 19 && inicio >= 0; ++i)
        inicio = bytes.indexOf('\n', inicio) < 0 ? -1 : bytes.indexOf('\n', inicio) + 1;
    if (inicio >= 0) {
        QFile f(arquivo);
        ZEV_FUZZ_EXIGE(f.open(QIODevice::WriteOnly) && f.write(bytes.mid(inicio)) >= 0, arquivo);
    }
    const QString versao = preparaVersaoRelatorio(g_pastaPrograma);
    ZEV_FUZZ_EXIGE(!versao.trimmed().isEmpty(), QStringLiteral("[%1]").arg(versao));
    ZEV_FUZZ_EXIGE(!versao.contains(u'\n') && !versao.endsWith(u'\r'), versao);
    if (inicio < 0)
        ZEV_FUZZ_EXIGE(versao == kVersaoPrograma, versao);
    return 0;
}
