/*
 * Splits a fuzz input into text fields and keeps them in file-level state, so that a broken
 * invariant can print them before aborting. Constructing Campos replaces that state and records
 * whether any field spells inf or nan. entradaTemInfNan reads that record, so it describes the
 * input whose Campos was built last. preparaAmbiente points the home, XDG and system-root
 * variables at a temporary folder that lasts as long as the process. numeroDoPainel turns an
 * amount that cannot be read into a failure.
 */
#include "comum/Fuzz.h"

#include "platform/core/Numeros.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace zev::fuzz {

namespace {

// The fields of the input being run, for the message of a broken invariant.
QStringList g_camposAtuais;
bool g_entradaTemInfNan = false;

bool letra(QChar c)
{
    return c.isLetter();
}

}  // namespace

Campos::Campos(const std::uint8_t* data, std::size_t size)
    : m_campos(QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))
                   .split(QLatin1Char('\n')))
{
    g_camposAtuais = m_campos;
    // Worked out once per input, so each ZEV_FUZZ_SEM_INF_NAN check costs only a flag read.
    g_entradaTemInfNan = std::any_of(m_campos.cbegin(), m_campos.cend(), temInfNan);
}

QString Campos::texto(int i) const
{
    return m_campos.value(i);
}

int Campos::inteiro(int i, int padrao) const
{
    bool ok = false;
    // " 42 " reads as 42. "4,2", an empty field or a field past the end give padrao.
    const int valor = m_campos.value(i).trimmed().toInt(&ok);
    return ok ? valor : padrao;
}

void falha(const char* condicao, const QString& detalhe, const char* arquivo, int linha)
{
    std::fprintf(stderr, "\n*** invariante violada em %s:%d: %s\n    %s\n", arquivo, linha, condicao,
                 detalhe.toLocal8Bit().constData());
    for (qsizetype i = 0; i < g_camposAtuais.size(); ++i)
        std::fprintf(stderr, "    campo %lld: [%s]\n", static_cast<long long>(i),
                     g_camposAtuais.at(i).toLocal8Bit().constData());
    // abort does not flush stdio buffers, so the message is pushed out before it.
    std::fflush(stderr);
    std::abort();
}

bool temInfNan(const QString& texto)
{
    // "infinity" is listed on its own because the "inf" inside it is followed by a letter and
    // would not count.
    static const QString palavras[] = {QStringLiteral("infinity"), QStringLiteral("inf"),
                                       QStringLiteral("nan")};
    for (const QString& palavra : palavras) {
        qsizetype de = 0;
        while ((de = texto.indexOf(palavra, de, Qt::CaseInsensitive)) >= 0) {
            const qsizetype ate = de + palavra.size();
            // A match counts only when a non-letter or the text's edge stands on both sides. In
            // "Informação" the "inf" is followed by 'o' and is skipped; in "1.#INF" it is not.
            const bool inicio = de == 0 || !letra(texto.at(de - 1));
            const bool fim = ate == texto.size() || !letra(texto.at(ate));
            if (inicio && fim)
                return true;
            // The search goes on past this match, so a later, separate occurrence is still found.
            de = ate;
        }
    }
    return false;
}

bool entradaTemInfNan()
{
    return g_entradaTemInfNan;
}

std::optional<double> numeroDoPainel(const QString& texto, const ConfiguracaoRegional& regional)
{
    if (texto.isEmpty())
        return std::nullopt;
    const std::optional<double> valor = readNumber(texto, regional);
    // An empty panel was already let through, so any other text that does not read as a number is
    // a broken invariant.
    ZEV_FUZZ_EXIGE(valor.has_value(), QStringLiteral("painel sem número: [%1]").arg(texto));
    return valor;
}

QString preparaAmbiente()
{
    static QTemporaryDir pasta;
    if (!pasta.isValid()) {
        std::fprintf(stderr, "não foi possível criar a pasta temporária\n");
        std::abort();
    }
    const QString home = pasta.filePath(QStringLiteral("home"));
    const QString runtime = pasta.filePath(QStringLiteral("runtime"));
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    // Owner-only access, which the XDG base directory rules require of the runtime folder.
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("ZEV_SYSTEM_ROOT", QFile::encodeName(pasta.filePath(QStringLiteral("sistema"))));
    return pasta.path();
}

}  // namespace zev::fuzz
