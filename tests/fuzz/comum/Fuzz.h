// Support shared by the fuzz targets: the input split into text fields, the invariant checks that
// end the run with a message, and the temporary home every target works in.
//
// Input layout: the bytes are split at each line feed ('\n') into fields, each read as UTF-8; a
// missing field is the empty text. So a corpus file is one field a line and reads as what the user
// would type into the window's boxes, top to bottom. Targets that read a whole page or file (the
// update's answer page, a signed program, the read-me) take the bytes as they are.
#pragma once

#include "platform/core/Regional.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zev::fuzz {

// The input's fields.
class Campos {
  public:
    Campos(const std::uint8_t* data, std::size_t size);

    // Field i; the empty text when the input has fewer fields.
    QString texto(int i) const;
    // Field i read as a whole number (blanks around allowed); `padrao` when it is not one.
    int inteiro(int i, int padrao = -1) const;

  private:
    QStringList m_campos;
};

// Writes the target's name, the message and the input's fields to stderr and aborts, which libFuzzer
// reports as a crash and saves the input for.
[[noreturn]] void falha(const char* condicao, const QString& detalhe, const char* arquivo, int linha);

// A broken invariant ends the run.
#define ZEV_FUZZ_EXIGE(condicao, detalhe)                                                                    \
    do {                                                                                                     \
        if (!(condicao))                                                                                     \
            ::zev::fuzz::falha(#condicao, (detalhe), __FILE__, __LINE__);                                    \
    } while (false)

// True when the text holds "inf", "nan" or "infinity" as a word of its own, in any case: what a
// double that has no value prints as. Words that merely contain the letters ("FINANCIAMENTO",
// "Informação") do not count.
bool temInfNan(const QString& texto);

// True when a field of the input being run holds "inf" or "nan" as a word: the result texts echo
// what was typed (a box's text copied to the report, a text that is no number left as typed).
bool entradaTemInfNan();

// Every text of a result is free of "inf" and "nan", unless the user typed one.
#define ZEV_FUZZ_SEM_INF_NAN(texto)                                                                          \
    ZEV_FUZZ_EXIGE(::zev::fuzz::entradaTemInfNan() || !::zev::fuzz::temInfNan(texto),                        \
                   QStringLiteral("texto: [%1]").arg(texto))

// The amount a panel shows: nothing for an empty panel; a broken invariant when the text is not
// empty and does not read as an amount under the settings.
std::optional<double> numeroDoPainel(const QString& texto, const ConfiguracaoRegional& regional);

// The Brazilian settings the program expects.
inline const ConfiguracaoRegional kBrasil = ConfiguracaoRegional::brasil();

// Points HOME, the XDG folders, XDG_RUNTIME_DIR and ZEV_SYSTEM_ROOT at a temporary folder that lives
// as long as the process, so that no target reaches the real system. Called once, from
// LLVMFuzzerInitialize; returns that folder.
QString preparaAmbiente();

}  // namespace zev::fuzz
