// The installer's read-me list: the whole input is App/LeiaMe.txt.
//
// Invariants: item 0 is empty; the pages from item 1 on, one after another, show every item once in
// order, and none starts past the last; a list whose items hold no double quote, written back
// one quoted item after another, reads as the same list.
#include "comum/Fuzz.h"
#include "setup/installer/LeiaMe.h"

using namespace zev;
using namespace zev::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray texto(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList itens = leItensLeiaMe(texto);
    ZEV_FUZZ_EXIGE(!itens.isEmpty() && itens.front().isEmpty(), QString::number(itens.size()));

    QString paginas;
    QString esperado;
    for (qsizetype i = 1; i < itens.size(); ++i)
        esperado += u'\n' + itens.at(i);
    for (int inicio = 1; inicio < itens.size(); inicio += kItensPorPagina)
        paginas += textoPagina(itens, inicio);
    ZEV_FUZZ_EXIGE(paginas == esperado, QStringLiteral("páginas"));
    ZEV_FUZZ_EXIGE(textoPagina(itens, int(itens.size())).isEmpty(), QStringLiteral("página além do fim"));

    bool semAspas = true;
    for (const QString& item : itens)
        semAspas = semAspas && !item.contains(u'"');
    if (semAspas) {
        QStringList citados;
        for (qsizetype i = 1; i < itens.size(); ++i)
            citados << u'"' + itens.at(i) + u'"';
        ZEV_FUZZ_EXIGE(leItensLeiaMe(citados.join(u',').toUtf8()) == itens, citados.join(u','));
    }
    return 0;
}
