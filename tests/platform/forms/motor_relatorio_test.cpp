// The report engine: its layout file, the fields, and the pages it lays out (checked in a PDF).
#include "common/PastaTeste.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace zev {
namespace {

// The layout shipped as a test asset is read with leLayout and checked field by field. QMarginsF
// is left, top, right, bottom, so the page has a wider left margin of 20 and 15 on the other
// sides.
TEST(LayoutRelatorio, ShippedLayoutReadsAsItsFormatSays)
{
    const LayoutRelatorio layout = leLayout(teste::assetPath(QStringLiteral("ZEV7KQ.rpt")));
    EXPECT_EQ(layout.familia, QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(layout.pontos, 9);
    EXPECT_EQ(layout.pagina.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(layout.pagina.margins(), QMarginsF(20, 15, 15, 15));
    // The body is one table-field placeholder, filled later through substituiCampos when the
    // report is prepared.
    EXPECT_EQ(layout.corpo, QStringLiteral("{TEMPORARIO.Campo_Memo1}"));
    ASSERT_EQ(layout.cabecalho.size(), 6);
    EXPECT_EQ(layout.cabecalho[0].texto, QStringLiteral("{Sistema.Cabecalho1}"));
    EXPECT_TRUE(layout.cabecalho[0].negrito);
    EXPECT_EQ(layout.cabecalho[0].pontos, 12);
    EXPECT_EQ(layout.cabecalho[0].alinhamento, AlinhamentoBanda::Centro);
    EXPECT_EQ(layout.cabecalho[2].tipo, LinhaBanda::Tipo::Regua);
    EXPECT_EQ(layout.cabecalho[4].texto, QStringLiteral("{@Titulo}"));
    ASSERT_EQ(layout.rodape.size(), 4);
    EXPECT_EQ(layout.rodape[3].alinhamento, AlinhamentoBanda::Direita);
}

// One malformed layout: the name that becomes the test name, the layout text, and a fragment the
// ErroRelatorio description must contain.
struct LayoutErrado {
    const char* name;
    const char* text;
    const char* reason;
};

// Lets gtest print the parameter by its name instead of dumping its bytes.
void PrintTo(const LayoutErrado& c, std::ostream* os)
{
    *os << c.name;
}

class LayoutRelatorioErrado : public ::testing::TestWithParam<LayoutErrado> {};

// interpretaLayout must throw; returning normally fails the case. The description must carry the
// reason, often a "(linha N)" fragment naming the offending line.
TEST_P(LayoutRelatorioErrado, IsRefusedNamingTheLine)
{
    try {
        interpretaLayout(QString::fromUtf8(GetParam().text));
        FAIL() << "accepted";
    } catch (const ErroRelatorio& error) {
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(GetParam().reason)))
            << qPrintable(error.description());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LayoutRelatorioErrado,
    ::testing::Values(
        LayoutErrado{"Vazio", "", "(linha 1)"}, LayoutErrado{"SemVersao", "corpo \"x\"\n", "(linha 1)"},
        LayoutErrado{"VersaoDesconhecida", "ZEVRPT 2\ncorpo \"x\"\n", "versão"},
        LayoutErrado{"SemCorpo", "ZEVRPT 1\ncabecalho centro \"x\"\n", "falta o corpo"},
        LayoutErrado{"DoisCorpos", "ZEVRPT 1\ncorpo \"a\"\ncorpo \"b\"\n", "(linha 3)"},
        LayoutErrado{"Diretiva", "ZEVRPT 1\n# nota\nimprime tudo\ncorpo \"x\"\n", "(linha 3)"},
        LayoutErrado{"Alinhamento", "ZEVRPT 1\nrodape meio \"x\"\ncorpo \"x\"\n", "alinhamento"},
        LayoutErrado{"SemAspas", "ZEVRPT 1\ncabecalho centro x\ncorpo \"x\"\n", "aspas"},
        LayoutErrado{"Margens", "ZEVRPT 1\nmargens 10 10 10\ncorpo \"x\"\n", "margens"},
        LayoutErrado{"MargemNegativa", "ZEVRPT 1\nmargens 10 -1 10 10\ncorpo \"x\"\n", "margem"},
        LayoutErrado{"Fonte", "ZEVRPT 1\nfonte \"DejaVu Sans Mono\" 0\ncorpo \"x\"\n", "fonte"},
        LayoutErrado{"Papel", "ZEVRPT 1\npapel A3 retrato\ncorpo \"x\"\n", "papel"}),
    [](const ::testing::TestParamInfo<LayoutErrado>& caso) { return std::string(caso.param.name); });

// A {@name} formula is looked up in the map, and "Titulo" finds the lowercase key "titulo". An
// unknown formula gives empty text. {Table.Field} goes to the callback. Braces with no dot, such
// as {Pagina}, stay as written.
TEST(CamposRelatorio, FormulasTableFieldsAndPageFields)
{
    const QMap<QString, QString> formulas{{QStringLiteral("titulo"), QStringLiteral("Cálculo Financeiro")}};
    // The resolver returns "table|field", so the expected text shows how the placeholder was
    // split.
    auto campo = [](const QString& table, const QString& field) { return table + u'|' + field; };
    EXPECT_EQ(substituiCampos(QStringLiteral("{@Titulo} - {@Outra}"), formulas, campo),
              QStringLiteral("Cálculo Financeiro - "));
    EXPECT_EQ(substituiCampos(QStringLiteral("[{Sistema.Rodape1}]"), formulas, campo),
              QStringLiteral("[Sistema|Rodape1]"));
    EXPECT_EQ(substituiCampos(QStringLiteral("{Pagina}/{Paginas} {sem ponto}"), formulas, campo),
              QStringLiteral("{Pagina}/{Paginas} {sem ponto}"));
}

// setFormula parses "Name = 'text'" and stores the text without its apostrophes under the
// lowercased name. Passing empty text clears every formula.
TEST(MotorRelatorioFormula, TitleBetweenApostrophesAndClearedByEmptyText)
{
    MotorRelatorio motor;
    motor.setFormula(0, QStringLiteral("Titulo = 'Cálculo de Reajuste de Aluguel'"));
    EXPECT_EQ(motor.formulas().value(QStringLiteral("titulo")),
              QStringLiteral("Cálculo de Reajuste de Aluguel"));
    motor.setFormula(0, QString());
    EXPECT_TRUE(motor.formulas().isEmpty());
}

// pdftotext of one page.
QString pageText(const QString& pdf, int page)
{
    // Writes the text of the single page given by -f and -l to standard output ("-"). A page past
    // the end yields no text, which both callers use to stop reading.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                   QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
    // Waits up to 30 seconds. Only standard output is read, so a failed run also gives empty text.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Each page must show both header lines from the Sistema table, the Titulo formula, both footer
// lines and "Página N de M". Each of the 150 body lines must appear exactly once across all pages,
// so page breaks neither drop nor repeat lines.
TEST(RelatorioPdf, EveryPageHasHeaderTitleAndFooterAndTheBodyRunsOnWithoutRepeats)
{
    // The test folder provides the layout and the data file by name, and executa runs SQL against
    // the data file.
    teste::PastaTeste pasta;
    pasta.executa(
        QStringLiteral("DADOS32.MDB"),
        QStringLiteral(
            "UPDATE Sistema SET Cabecalho1 = 'Escritório Araújo', Cabecalho2 = 'Rua da Conceição, 12',"
            " Rodape1 = 'Válido até 31/12/2014', Rodape2 = 'Atenção: confira os índices'"));
    // Numbers are zero-padded to three digits, so "Linha 015 ção" cannot also match inside another
    // line's text. Lines end in CRLF.
    QString body;
    const int lines = 150;
    for (int i = 1; i <= lines; ++i)
        body += QStringLiteral("Linha %1 ção ....................: R$ %2,00\r\n")
                    .arg(i, 3, 10, QChar(u'0'))
                    .arg(i * 7);
    // One line wider than the page wraps instead of being cut.
    body += QString(130, u'x') + QStringLiteral("FIM\r\n");
    // The body goes into the statement between apostrophes, so it must contain none.
    pasta.executa(QStringLiteral("DADOS32.MDB"),
                  QStringLiteral("INSERT INTO TEMPORARIO (Campo_Memo1) VALUES ('%1')").arg(body));

    MotorRelatorio motor;
    motor.setArquivoRelatorio(pasta.file(QStringLiteral("ZEV7KQ.rpt")));
    motor.setArquivoDados(0, pasta.file(QStringLiteral("DADOS32.MDB")));
    motor.setFormula(0, QStringLiteral("Titulo = 'Cálculo de Prestação em Atraso'"));
    // prepara reads the layout and the data and resolves the formulas into a ready report, which
    // salvaRelatorioPdf then writes.
    const RelatorioPronto report = motor.prepara();
    const QString pdf = pasta.file(QStringLiteral("relatorio.pdf"));
    salvaRelatorioPdf(report, pdf);

    QStringList pages;
    // Pages are read until pdftotext returns only blank text.
    for (int page = 1;; ++page) {
        const QString text = pageText(pdf, page);
        if (text.trimmed().isEmpty())
            break;
        pages.append(text);
    }
    // 150 body lines plus the header and footer on every page need at least three pages.
    ASSERT_GE(pages.size(), 3);
    QString allBody;
    for (int page = 0; page < pages.size(); ++page) {
        const QString& text = pages[page];
        SCOPED_TRACE(page + 1);
        for (const char* expected :
             {"Escritório Araújo", "Rua da Conceição, 12", "Cálculo de Prestação em Atraso",
              "Válido até 31/12/2014", "Atenção: confira os índices"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
        // M is the number of pages counted, so the report's own total must match the real page
        // count.
        EXPECT_TRUE(text.contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages.size())));
        allBody += text;
    }
    // A count of 1 means each line is neither missing nor repeated across a page break.
    for (int i = 1; i <= lines; ++i) {
        const QString line = QStringLiteral("Linha %1 ção").arg(i, 3, 10, QChar(u'0'));
        EXPECT_EQ(allBody.count(line), 1) << qPrintable(line);
    }
    // The 130 x's and "FIM" do not fit on one line. "xxFIM" shows the tail survived the wrap, with
    // the last x's beside FIM.
    EXPECT_TRUE(allBody.contains(QStringLiteral("xxFIM")));
}

// The numbered body lines ("Linha 001") of each page of a PDF, and whether each page says "Página N de M".
std::vector<std::string> bodyLinesByPage(const QString& pdf, bool* pageNumbersRight)
{
    // One string per page, holding the three-digit numbers of its "Linha NNN" lines joined by
    // spaces, so two PDFs can be compared page by page with ==.
    std::vector<std::string> pages;
    for (int page = 1;; ++page) {
        const QString text = pageText(pdf, page);
        if (text.trimmed().isEmpty())
            break;
        // Static, so the pattern is compiled once for all calls.
        static const QRegularExpression numbered(QStringLiteral("Linha (\\d{3})"));
        QStringList numbers;
        for (auto it = numbered.globalMatch(text); it.hasNext();)
            numbers.append(it.next().captured(1));
        pages.push_back(numbers.join(u' ').toStdString());
    }
    *pageNumbersRight = true;
    // A second pass is needed because M in "Página N de M" is known only after every page has been
    // read. The && stops calling pdftotext after the first miss.
    for (size_t page = 0; page < pages.size(); ++page)
        *pageNumbersRight = *pageNumbersRight &&
                            pageText(pdf, int(page) + 1)
                                .contains(QStringLiteral("Página %1 de %2").arg(page + 1).arg(pages.size()));
    return pages;
}

// The same report is rendered by salvaRelatorioPdf and by renderizaRelatorio on a high-resolution
// printer. The two PDFs must break at the same lines and both be numbered correctly. Across the
// pages, the 400 lines must each appear once, and the preview must count the same number of pages.
TEST(RelatorioPdf, PreviewAndSavedPdfBreakPagesAtTheSameLines)
{
    teste::PastaTeste pasta;
    QString body;
    for (int i = 1; i <= 400; ++i)
        body += QStringLiteral("Linha %1 ........: R$ %2,00\r\n").arg(i, 3, 10, QChar(u'0')).arg(i * 3);
    pasta.executa(QStringLiteral("DADOS32.MDB"),
                  QStringLiteral("INSERT INTO TEMPORARIO (Campo_Memo1) VALUES ('%1')").arg(body));
    MotorRelatorio motor;
    motor.setArquivoRelatorio(pasta.file(QStringLiteral("ZEV7KQ.rpt")));
    motor.setArquivoDados(0, pasta.file(QStringLiteral("DADOS32.MDB")));
    motor.setFormula(0, QStringLiteral("Titulo = 'Cálculo Financeiro'"));
    const RelatorioPronto report = motor.prepara();

    // The saved PDF (300 dpi) and the kind of device the preview draws on (a high-resolution printer).
    const QString saved = pasta.file(QStringLiteral("salvo.pdf"));
    salvaRelatorioPdf(report, saved);
    const QString printed = pasta.file(QStringLiteral("impresso.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        // Same page layout as the report, so only the device resolution differs from the saved
        // PDF.
        printer.setPageLayout(report.pagina);
        renderizaRelatorio(report, printer);
    }
    bool savedNumbers = false;
    bool printedNumbers = false;
    const auto savedPages = bodyLinesByPage(saved, &savedNumbers);
    const auto printedPages = bodyLinesByPage(printed, &printedNumbers);
    ASSERT_GE(savedPages.size(), 5u);
    EXPECT_EQ(printedPages, savedPages);
    EXPECT_TRUE(savedNumbers);
    EXPECT_TRUE(printedNumbers);
    // Combined with the page-by-page equality, a total of 400 shows that no line was lost or
    // duplicated.
    qsizetype total = 0;
    for (const std::string& page : savedPages)
        total += QString::fromStdString(page).split(u' ').size();
    EXPECT_EQ(total, 400);

    // The preview itself counts as many pages.
    int previewPages = 0;
    // singleShot(0) fires once mostraVisualizacao's modal loop is running. It counts the preview's
    // pages after updatePreview and closes the dialog so mostraVisualizacao returns. Without a
    // QPrintPreviewWidget child, previewPages stays 0 and the check below fails.
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
            widget->updatePreview();
            previewPages = widget->pageCount();
        }
        preview->close();
    });
    mostraVisualizacao(nullptr, report);
    EXPECT_EQ(previewPages, int(savedPages.size()));
    setDefaultPointer();
}

// The preview must open maximised, take its window title from the Titulo formula, offer a
// SalvarPdf action and show the normal pointer. The hourglass that was up before it must be back
// once it closes.
TEST(Visualizacao, OpensMaximisedWithASavePdfButtonAndTheNormalPointer)
{
    teste::PastaTeste pasta;
    pasta.executa(QStringLiteral("DADOS32.MDB"),
                  QStringLiteral("INSERT INTO TEMPORARIO (Campo_Memo1) VALUES ('Taxa: 1,0000\r\n')"));
    MotorRelatorio motor;
    motor.setArquivoRelatorio(pasta.file(QStringLiteral("ZEV7KQ.rpt")));
    motor.setArquivoDados(0, pasta.file(QStringLiteral("DADOS32.MDB")));
    motor.setFormula(0, QStringLiteral("Titulo = 'Cálculo Financeiro'"));
    // The hourglass is set before showing the preview, as a print sequence would have it.
    setHourglass();
    bool shown = false;
    QTimer::singleShot(0, [&] {
        QWidget* preview = QApplication::activeModalWidget();
        ASSERT_NE(preview, nullptr);
        shown = true;
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview->windowTitle(), QStringLiteral("Cálculo Financeiro"));
        EXPECT_NE(preview->findChild<QAction*>(QStringLiteral("SalvarPdf")), nullptr);
        // The hourglass is hidden while the preview is up.
        EXPECT_FALSE(hourglassShown());
        preview->close();
    });
    mostraVisualizacao(nullptr, motor.prepara());
    EXPECT_TRUE(shown);
    EXPECT_TRUE(hourglassShown());  // back for the rest of the print sequence
    setDefaultPointer();
}

// A page layout and a font family are enough to render. A target in a folder that does not exist
// cannot be written, so ErroRelatorio is thrown.
TEST(RelatorioPdf, UnwritableTargetIsAnError)
{
    RelatorioPronto report;
    report.pagina = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15));
    report.familia = QStringLiteral("DejaVu Sans Mono");
    EXPECT_THROW(salvaRelatorioPdf(report, QStringLiteral("/nonexistent-folder/r.pdf")), ErroRelatorio);
}

}  // namespace
}  // namespace zev
