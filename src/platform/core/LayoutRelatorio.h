// The report layout file (ZEV7KQ.rpt) and its parse, without any widget: the report engine lays it out,
// and the on-line update checks a downloaded layout with it before it replaces the live one.
//
// Layout file format "ZEVRPT 1" (UTF-8 text, one directive a line; blank lines and lines starting with
// '#' are ignored; keywords are case-insensitive):
//
//   ZEVRPT 1                         first directive: the format and its version (only 1 exists)
//   papel A4|Carta retrato|paisagem  page size and orientation (default A4 retrato)
//   margens T D B E                  top, right, bottom, left margins in millimetres (default 15 each)
//   fonte "Familia" P                font family and size in points of the whole report; the body is
//                                    laid out on the width of its "M", so use a fixed-pitch family
//                                    (default "DejaVu Sans Mono" 9)
//   cabecalho A [negrito] [tamanho=P] "texto"   a line of the header band, A = esquerda|centro|direita
//   cabecalho regua                  a ruled line in the header band (regua: a rule; branco: an empty line)
//   corpo "texto"                    the body, exactly once: its text is split into lines at CR LF
//                                    (CR or LF alone too); a line wider than the page wraps
//   rodape ...                       the footer band, the same forms as cabecalho
//
// A "texto" runs from the first to the last double quote of its line and may hold fields:
//   {Tabela.Campo}   the field of the first row of that table of data file 0 (a null reads as empty)
//   {@Nome}          the report formula Nome ("Titulo = 'Cálculo Financeiro'"); empty when not set
//   {Pagina} {Paginas}  the page number and the page count
// A band line too wide for the page is set in a smaller size (down to 5 points) rather than cut.
//
// A layout that cannot be read or parsed throws ErroRelatorio with a Portuguese text fit for a
// message box.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <stdexcept>

namespace zev {

// The smallest font size of a report, in points.
inline constexpr double kPontosMinimosRelatorio = 5;

class ErroRelatorio : public std::runtime_error {
  public:
    explicit ErroRelatorio(const QString& description);
    const QString& description() const { return m_description; }

  private:
    QString m_description;
};

enum class AlinhamentoBanda { Esquerda, Centro, Direita };

// One line of the header or footer band.
struct LinhaBanda {
    enum class Tipo { Texto, Regua, Branco };
    Tipo tipo = Tipo::Texto;
    AlinhamentoBanda alinhamento = AlinhamentoBanda::Esquerda;
    bool negrito = false;
    double pontos = 0;  // 0: the report's size
    QString texto;      // with its fields
};

// A parsed layout file.
struct LayoutRelatorio {
    QPageLayout pagina;
    QString familia = QStringLiteral("DejaVu Sans Mono");
    double pontos = 9;
    QList<LinhaBanda> cabecalho;
    QList<LinhaBanda> rodape;
    QString corpo;
};

// Parses the text of a layout file; throws ErroRelatorio naming the line at fault.
LayoutRelatorio interpretaLayout(const QString& text);
// Reads and parses a layout file.
LayoutRelatorio leLayout(const QString& path);

}  // namespace zev
