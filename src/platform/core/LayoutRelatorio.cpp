/*
 * Turns the text of a "ZEVRPT 1" report layout into a LayoutRelatorio, or throws ErroRelatorio
 * naming the line at fault. interpretaLayout walks the lines, drops blank and '#' lines, and
 * splits each line into a lower-cased keyword and the rest. It requires the first directive to be
 * the version, then dispatches each keyword through the kDiretivas table to a handler that writes
 * into one shared EstadoLayout. Paper and margins collect in that state and become the QPageLayout
 * only after the last line. leLayout reads the file, rejects bytes that are not UTF-8 or that hold
 * a NUL, and adds the path to any parse error.
 */
#include "platform/core/LayoutRelatorio.h"

#include <QFile>
#include <algorithm>
#include <iterator>

namespace zev {

// The QString is kept beside the runtime_error text so that description() returns the Portuguese
// message as given, ready for a message box.
ErroRelatorio::ErroRelatorio(const QString& description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

namespace {

// The margins of a layout that names none, and the largest font size, in points.
constexpr QMarginsF kMargensPadrao(15, 15, 15, 15);  // millimetres
// Together with kPontosMinimosRelatorio, this bounds every size read from fonte and from tamanho=,
// both ends included.
constexpr double kPontosMaximosRelatorio = 72;

bool pontosValidos(double points)
{
    // The bounds are inclusive: 5 and 72 pass, while 4.5 and 72.5 fail.
    return !(points < kPontosMinimosRelatorio || points > kPontosMaximosRelatorio);
}

// Every parse failure ends here, so the handlers can test a condition and call this without an
// else; the message reads, for example, "(linha 7): margem inválida.".
[[noreturn]] void layoutError(int lineNumber, const QString& what)
{
    throw ErroRelatorio(
        QStringLiteral("O arquivo de relatório está danificado (linha %1): %2.").arg(lineNumber).arg(what));
}

// The text between the first and the last double quote of a line, and what comes before it.
bool splitQuoted(const QString& rest, QString* before, QString* quoted)
{
    // The outermost quotes are taken, so inner quotes stay in the text: for `esquerda "a "b" c"`
    // before is "esquerda" and quoted is `a "b" c`. A line with fewer than two quotes fails.
    const qsizetype first = rest.indexOf(u'"');
    const qsizetype last = rest.lastIndexOf(u'"');
    if (first < 0 || last <= first)
        return false;
    // Only blanks may follow the closing quote, so options written after the text are rejected.
    if (!rest.mid(last + 1).trimmed().isEmpty())
        return false;
    *before = rest.left(first).trimmed();
    *quoted = rest.mid(first + 1, last - first - 1);
    return true;
}

// *ok turns false outside 0 to 100 mm inclusive; the value is still returned, so the caller must
// check ok.
double parseMillimetres(const QString& token, bool* ok)
{
    const double value = token.toDouble(ok);
    if (*ok && (value < 0 || value > 100))
        *ok = false;
    return value;
}

// "regua" and "branco" must make up the whole rest, in any letter case. Anything else is an
// alignment, options and quoted text: `centro negrito tamanho=12 "Total"` gives Centro, bold, 12
// points and the text "Total".
LinhaBanda parseBandLine(const QString& rest, int lineNumber)
{
    LinhaBanda line;
    const QString simple = rest.trimmed().toLower();
    if (simple == QLatin1String("regua")) {
        line.tipo = LinhaBanda::Tipo::Regua;
        return line;
    }
    if (simple == QLatin1String("branco")) {
        line.tipo = LinhaBanda::Tipo::Branco;
        return line;
    }
    QString options;
    if (!splitQuoted(rest, &options, &line.texto))
        layoutError(lineNumber, QStringLiteral("o texto da linha deve estar entre aspas"));
    const QStringList tokens = options.split(u' ', Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        layoutError(lineNumber, QStringLiteral("falta o alinhamento (esquerda, centro ou direita)"));
    // The first token is always the alignment, so no option can come before it.
    const QString alignment = tokens.first().toLower();
    if (alignment == QLatin1String("esquerda"))
        line.alinhamento = AlinhamentoBanda::Esquerda;
    else if (alignment == QLatin1String("centro"))
        line.alinhamento = AlinhamentoBanda::Centro;
    else if (alignment == QLatin1String("direita"))
        line.alinhamento = AlinhamentoBanda::Direita;
    else
        layoutError(lineNumber, QStringLiteral("alinhamento desconhecido \"%1\"").arg(tokens.first()));
    // Options may repeat; a later tamanho= overrides an earlier one.
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString option = tokens[i].toLower();
        if (option == QLatin1String("negrito")) {
            line.negrito = true;
        } else if (option.startsWith(QLatin1String("tamanho="))) {
            bool ok = false;
            // mid(8) skips the "tamanho=" prefix. Without the option, pontos stays 0, which means
            // the report's own size.
            line.pontos = option.mid(8).toDouble(&ok);
            if (!ok || !pontosValidos(line.pontos))
                layoutError(lineNumber, QStringLiteral("tamanho de fonte inválido"));
        } else {
            layoutError(lineNumber, QStringLiteral("opção desconhecida \"%1\"").arg(tokens[i]));
        }
    }
    return line;
}

// What the directives read so far.
struct EstadoLayout {
    // Paper size, orientation and margins stay apart from layout.pagina until interpretaLayout
    // builds the page once at the end. So papel and margens may come in any order, and a repeat
    // overrides the earlier one.
    LayoutRelatorio layout;
    bool versionSeen = false;
    // Lets parseBody refuse a second corpo and lets interpretaLayout refuse a file without one.
    bool bodySeen = false;
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins = kMargensPadrao;
};

// The first directive: "ZEVRPT 1".
void parseVersion(const QString& keyword, const QString& rest, int lineNumber)
{
    // The caller lower-cases the keyword, so "ZEVRPT" and "zevrpt" both match.
    if (keyword != QLatin1String("zevrpt"))
        layoutError(lineNumber, QStringLiteral("o arquivo não começa por \"ZEVRPT 1\""));
    if (rest.trimmed() != QLatin1String("1"))
        layoutError(lineNumber, QStringLiteral("versão de formato desconhecida"));
}

// papel A4|Carta retrato|paisagem
void parsePaper(const QString& rest, int lineNumber, EstadoLayout& state)
{
    // The whole rest is lower-cased, so "A4", "Carta" and "Paisagem" match in any case. It needs
    // exactly two tokens, the size and then the orientation.
    const QStringList tokens = rest.toLower().split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() != 2)
        layoutError(lineNumber, QStringLiteral("papel: tamanho e orientação"));
    if (tokens[0] == QLatin1String("a4"))
        state.size = QPageSize::A4;
    else if (tokens[0] == QLatin1String("carta"))
        state.size = QPageSize::Letter;
    else
        layoutError(lineNumber, QStringLiteral("tamanho de papel desconhecido"));
    if (tokens[1] == QLatin1String("retrato"))
        state.orientation = QPageLayout::Portrait;
    else if (tokens[1] == QLatin1String("paisagem"))
        state.orientation = QPageLayout::Landscape;
    else
        layoutError(lineNumber, QStringLiteral("orientação desconhecida"));
}

// margens T D B E
void parseMargins(const QString& rest, int lineNumber, EstadoLayout& state)
{
    const QStringList tokens = rest.split(u' ', Qt::SkipEmptyParts);
    if (tokens.size() != 4)
        layoutError(lineNumber, QStringLiteral("margens: quatro valores em milímetros"));
    // All four values are read before the check, so one message covers any bad value.
    bool ok[4] = {};
    const double top = parseMillimetres(tokens[0], &ok[0]);
    const double right = parseMillimetres(tokens[1], &ok[1]);
    const double bottom = parseMillimetres(tokens[2], &ok[2]);
    const double left = parseMillimetres(tokens[3], &ok[3]);
    if (!(ok[0] && ok[1] && ok[2] && ok[3]))
        layoutError(lineNumber, QStringLiteral("margem inválida"));
    // The file gives top, right, bottom, left, while QMarginsF takes left, top, right, bottom.
    state.margins = QMarginsF(left, top, right, bottom);
}

// fonte "Familia" P
void parseFont(const QString& rest, int lineNumber, EstadoLayout& state)
{
    // The family runs up to the last quote and the size follows it: `"Mono" 10` gives the family
    // Mono at 10 points. Without a quote, last is -1, the left part is empty and splitQuoted
    // fails.
    const qsizetype last = rest.lastIndexOf(u'"');
    QString before;
    QString family;
    if (!splitQuoted(rest.left(last + 1), &before, &family) || !before.isEmpty())
        layoutError(lineNumber, QStringLiteral("fonte: \"Família\" e tamanho"));
    const QString sizeText = rest.mid(last + 1).trimmed();
    bool ok = false;
    const double points = sizeText.toDouble(&ok);
    // A family made only of blanks fails, and the size must lie in [5, 72].
    if (family.trimmed().isEmpty() || !ok || !pontosValidos(points))
        layoutError(lineNumber, QStringLiteral("fonte: \"Família\" e tamanho"));
    state.layout.familia = family.trimmed();
    state.layout.pontos = points;
}

void parseHeader(const QString& rest, int lineNumber, EstadoLayout& state)
{
    // Header lines gather in file order, any number of them; parseFooter does the same for the
    // footer.
    state.layout.cabecalho.append(parseBandLine(rest, lineNumber));
}

void parseFooter(const QString& rest, int lineNumber, EstadoLayout& state)
{
    state.layout.rodape.append(parseBandLine(rest, lineNumber));
}

// corpo "texto", exactly once
void parseBody(const QString& rest, int lineNumber, EstadoLayout& state)
{
    QString before;
    if (state.bodySeen)
        layoutError(lineNumber, QStringLiteral("mais de um corpo"));
    // The quoted text goes straight into layout.corpo, and nothing may stand before the opening
    // quote.
    if (!splitQuoted(rest, &before, &state.layout.corpo) || !before.isEmpty())
        layoutError(lineNumber, QStringLiteral("o texto do corpo deve estar entre aspas"));
    state.bodySeen = true;
}

// The directives after the first, by their keyword in lower case.
struct Diretiva {
    // The keyword in lower case, compared with the lower-cased keyword of each line.
    QLatin1String palavra;
    void (*interpreta)(const QString& rest, int lineNumber, EstadoLayout& state);
};
// The version directive is not in this table, so a second "ZEVRPT" line counts as an unknown
// directive.
constexpr Diretiva kDiretivas[] = {
    {QLatin1String("papel"), parsePaper},   {QLatin1String("margens"), parseMargins},
    {QLatin1String("fonte"), parseFont},    {QLatin1String("cabecalho"), parseHeader},
    {QLatin1String("rodape"), parseFooter}, {QLatin1String("corpo"), parseBody},
};

}  // namespace

LayoutRelatorio interpretaLayout(const QString& text)
{
    EstadoLayout state;
    // The text is split at LF only; the CR of a CRLF ending is chopped below, so both kinds of
    // line ending read alike.
    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = int(index) + 1;
        QString line = lines[index];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        // Only a space ends the keyword; a tab stays part of it and makes the directive unknown.
        const qsizetype space = trimmed.indexOf(u' ');
        const QString keyword = (space < 0 ? trimmed : trimmed.left(space)).toLower();
        const QString rest = space < 0 ? QString() : trimmed.mid(space + 1);

        // The first line that is neither blank nor a comment must be the version.
        if (!state.versionSeen) {
            parseVersion(keyword, rest, lineNumber);
            state.versionSeen = true;
            continue;
        }
        const auto directive = std::find_if(std::begin(kDiretivas), std::end(kDiretivas),
                                            [&](const Diretiva& d) { return keyword == d.palavra; });
        if (directive == std::end(kDiretivas))
            layoutError(lineNumber, QStringLiteral("diretiva desconhecida \"%1\"").arg(keyword));
        directive->interpreta(rest, lineNumber, state);
    }
    // Reached only when every line was blank or a comment.
    if (!state.versionSeen)
        layoutError(1, QStringLiteral("o arquivo está vazio"));
    if (!state.bodySeen)
        layoutError(int(lines.size()), QStringLiteral("falta o corpo do relatório"));
    state.layout.pagina =
        QPageLayout(QPageSize(state.size), state.orientation, state.margins, QPageLayout::Millimeter);
    return state.layout;
}

LayoutRelatorio leLayout(const QString& path)
{
    QFile file(path);
    // Tested apart from open, so a missing file and an unreadable one give different messages.
    if (!file.exists())
        throw ErroRelatorio(QStringLiteral("O arquivo de relatório não foi encontrado:\r\n%1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ErroRelatorio(QStringLiteral("Não foi possível ler o arquivo de relatório:\r\n%1").arg(path));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    // fromUtf8 replaces bad sequences, so a text that does not encode back to the same bytes was
    // not valid UTF-8.
    if (text.toUtf8() != bytes || text.contains(QChar(0)))
        throw ErroRelatorio(QStringLiteral("O arquivo de relatório está danificado:\r\n%1").arg(path));
    try {
        return interpretaLayout(text);
    } catch (const ErroRelatorio& error) {
        // Keeps the line-numbered message and adds the path after a CR LF.
        throw ErroRelatorio(error.description() + QStringLiteral("\r\n") + path);
    }
}

}  // namespace zev
