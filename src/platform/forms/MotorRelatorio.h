// The report engine of the calculator windows. It reads a layout
// file (ZEV7KQ.rpt), takes its data from a database file (the first row of each table
// the layout names) and the report formulas, and lays the report out page by page: header band, the
// body text in a fixed-pitch font, footer band at the bottom of every page. The default presenter shows
// it in a maximised print preview, from which the user prints or saves a PDF.
//
// The layout file's format and its parse are in platform/core/LayoutRelatorio.h.
//
// Failures (a missing or damaged layout, a missing data file, table or field, an empty table) throw
// ErroRelatorio with a Portuguese text fit for a message box.
#pragma once

#include "platform/core/LayoutRelatorio.h"

#include <QList>
#include <QMap>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QWidget;

namespace zev {

// A report ready to be laid out: the layout with every data field and formula replaced by its value
// ({Pagina} and {Paginas} stay until the pages are known) and the body split into lines.
struct RelatorioPronto {
    QString nomeDocumento;
    QPageLayout pagina;
    QString familia;
    double pontos = 9;
    QList<LinhaBanda> cabecalho;
    QList<LinhaBanda> rodape;
    QStringList corpo;
    bool maximizado = true;  // the preview opens maximised
};

// Replaces the fields of a text: {@Nome} from formulas, {Tabela.Campo} through campo(table, field).
QString substituiCampos(const QString& text, const QMap<QString, QString>& formulas,
                        const std::function<QString(const QString&, const QString&)>& campo);

// The resolution of the page layout, in dots per inch: every report is laid out in these units, so
// its pages break at the same lines on every device that draws them (preview, printer, PDF).
inline constexpr int kResolucaoRelatorio = 1200;

// A report laid out in pages, in units of kResolucaoRelatorio on the paint area of the page layout.
struct PaginasRelatorio {
    QPageLayout pagina;
    double largura = 0;  // the paint area
    double altura = 0;
    double alturaLinha = 0;  // the body's line spacing and ascent
    double ascendente = 0;
    double espaco = 0;  // between each band and the body
    std::vector<double> alturasCabecalho;
    std::vector<double> alturasRodape;
    std::vector<QStringList> corpo;  // the body lines of each page, long lines wrapped; at least one page
};

// Lays the report out on the page layout; throws ErroRelatorio when no line fits a page.
PaginasRelatorio paginaRelatorio(const RelatorioPronto& relatorio, const QPageLayout& pagina);
// Draws laid-out pages on the device, whose page layout should be the one they were laid out on;
// returns the number of pages.
int desenhaRelatorio(const RelatorioPronto& relatorio, const PaginasRelatorio& paginas,
                     QPagedPaintDevice& device);
// Lays the report out on the device's page layout and draws it; returns the number of pages.
int renderizaRelatorio(const RelatorioPronto& relatorio, QPagedPaintDevice& device);
// Writes laid-out pages to a PDF file; throws ErroRelatorio when the file cannot be written.
void salvaRelatorioPdf(const RelatorioPronto& relatorio, const PaginasRelatorio& paginas,
                       const QString& path);
// Lays the report out on its own page layout and writes it to a PDF file.
void salvaRelatorioPdf(const RelatorioPronto& relatorio, const QString& path);

// Shows a ready report to the user. The default shows the maximised print preview modally.
using ApresentadorRelatorio = std::function<void(QWidget* parent, const RelatorioPronto& relatorio)>;
// Replaces the presenter (tests: keep or render the report instead of showing the preview). An empty
// function restores the preview.
void setApresentadorRelatorio(ApresentadorRelatorio apresentador);
// The maximised print preview with its "Salvar em PDF" button; returns when the user closes it.
void mostraVisualizacao(QWidget* parent, const RelatorioPronto& relatorio);

// The window state of the preview that opens maximised, the one state the program uses.
inline constexpr int kEstadoJanelaMaximizada = 2;

// The report control of a window: set the layout file, the data file and the formulas, then run it.
class MotorRelatorio {
  public:
    void setArquivoRelatorio(const QString& path) { m_arquivoRelatorio = path; }
    // Only data file 0 is used: the database the {Tabela.Campo} fields come from.
    void setArquivoDados(int number, const QString& path);
    // Formula number n as "Nome = 'valor'"; an empty text clears it.
    void setFormula(int number, const QString& formula);
    // The window state of the preview (kEstadoJanelaMaximizada opens it maximised).
    void setEstadoJanela(int state) { m_estadoJanela = state; }

    // Reads the layout and the data; throws ErroRelatorio.
    RelatorioPronto prepara() const;
    // Prepares the report and hands it to the presenter; throws ErroRelatorio.
    void executa(QWidget* parent) const;

    QMap<QString, QString> formulas() const;

  private:
    QString m_arquivoRelatorio;
    QMap<int, QString> m_arquivosDados;
    QMap<int, QString> m_formulas;
    int m_estadoJanela = kEstadoJanelaMaximizada;
};

}  // namespace zev
