/*
 * Turns a report layout into drawn pages. MotorRelatorio::prepara() reads the layout and fills its
 * fields from formulas and from the current row of database tables, giving a RelatorioPronto.
 * paginaRelatorio() measures the band lines, wraps the body and splits it into pages in layout
 * units. desenhaRelatorio() draws those pages on any paged device, scaled to its dots. The
 * preview, the PDF writer and a test presenter all receive the RelatorioPronto; the first two draw
 * it through the same two steps.
 */
#include "platform/forms/MotorRelatorio.h"

#include "platform/core/BancoDados.h"
#include "platform/forms/Maximiza.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>
#include <vector>

namespace zev {

namespace {

// Empty unless a test sets one; while set, executa() hands the prepared report to it instead of
// opening the preview.
ApresentadorRelatorio g_apresentador;

const QRegularExpression& identifierPattern()
{
    // A table or field name is a letter or underscore followed by letters, digits or underscores;
    // campo in prepara() refuses any other name before it reaches the database.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

const QRegularExpression& fieldPattern()
{
    // Matches {name} or {@name}: group 1 is the optional @ that marks a formula, group 2 the text
    // inside, which holds no braces; "{@Titulo}" gives "@" and "Titulo".
    static const QRegularExpression pattern(QStringLiteral("\\{(@?)([^{}]*)\\}"));
    return pattern;
}

bool isPageField(const QString& name)
{
    // Page fields can only be filled while drawing, once the page count is known, so
    // substituiCampos leaves these two as written.
    return name.compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Paginas"), Qt::CaseInsensitive) == 0;
}

QStringList splitBodyLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    // CR LF is turned into LF before lone CRs are, so a pair gives one break, not two:
    // "a\r\nb\r\n" becomes "a\nb\n", which splits into "a", "b" and "", and the trailing empty
    // piece is dropped below.
    QStringList lines = normalised.split(u'\n');
    // Every line ends with CR LF, the last one included: no line follows the last break.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// name -> value of "Nome = 'valor'".
void addFormula(QMap<QString, QString>& formulas, const QString& formula)
{
    // A formula with no '=' or with '=' first has no name and is skipped. Names are stored
    // lowercase, so lookups ignore case and a later formula with the same name replaces an earlier
    // one.
    const qsizetype equals = formula.indexOf(u'=');
    if (equals <= 0)
        return;
    const QString name = formula.left(equals).trimmed().toLower();
    // Quotes come off only when both ends carry the same kind: 'abc' gives abc, while a value
    // opened with one kind and closed with the other keeps both.
    QString value = formula.mid(equals + 1).trimmed();
    if (value.size() >= 2 && ((value.startsWith(u'\'') && value.endsWith(u'\'')) ||
                              (value.startsWith(u'"') && value.endsWith(u'"'))))
        value = value.mid(1, value.size() - 2);
    if (!name.isEmpty())
        formulas.insert(name, value);
}

// A font of the report in layout units: its size in dots of kResolucaoRelatorio, so that its metrics
// are those of the layout whatever device draws it.
QFont layoutFont(const QString& family, double points, bool bold = false)
{
    QFont font(family);
    // Asks for a fixed-pitch face when the named family is missing.
    font.setStyleHint(QFont::TypeWriter);
    // Without hinting, glyph widths are not snapped to a device's pixels, so text measures alike
    // in layout units and on the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Points become layout dots at 72 points an inch, rounded and at least 1; at 600 dots an inch,
    // for example, 10 points give 83.
    font.setPixelSize(std::max(1, int(std::lround(points * kResolucaoRelatorio / 72.0))));
    font.setBold(bold);
    return font;
}

double bandPoints(const RelatorioPronto& relatorio, const LinhaBanda& line)
{
    // A band line with no size of its own (0 or less) takes the body's size.
    return line.pontos > 0 ? line.pontos : relatorio.pontos;
}

double bandLineHeight(const RelatorioPronto& relatorio, const LinhaBanda& line, double bodyLineHeight)
{
    // A rule takes half a body line and a blank a whole one, whatever their font; only text lines
    // are measured in their own size and weight.
    switch (line.tipo) {
    case LinhaBanda::Tipo::Regua:
        return bodyLineHeight / 2;
    case LinhaBanda::Tipo::Branco:
        return bodyLineHeight;
    case LinhaBanda::Tipo::Texto:
        break;
    }
    return QFontMetricsF(layoutFont(relatorio.familia, bandPoints(relatorio, line), line.negrito))
        .lineSpacing();
}

QString pageText(QString text, int page, int pages)
{
    static const QRegularExpression pageFields(QStringLiteral("\\{(Pagina|Paginas)\\}"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString result;
    qsizetype from = 0;
    auto it = pageFields.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        // Group 1 is Pagina or Paginas in any case; only Paginas has seven letters, so it gives
        // the page count. "{pagina} de {PAGINAS}" on page 2 of 5 gives "2 de 5".
        const bool total = match.captured(1).size() == 7;
        result += QString::number(total ? pages : page);
        from = match.capturedEnd();
    }
    result += text.mid(from);
    return result;
}

void drawBandLine(QPainter& painter, const RelatorioPronto& relatorio, const LinhaBanda& line, double top,
                  double height, double width, int page, int pages)
{
    if (line.tipo == LinhaBanda::Tipo::Branco)
        return;
    if (line.tipo == LinhaBanda::Tipo::Regua) {
        QPen pen(Qt::black);
        // The rule is a twelfth of its slot's height thick, but never under one layout dot. It is
        // drawn across the whole width at the middle of its slot.
        pen.setWidthF(std::max(1.0, height / 12));
        painter.setPen(pen);
        painter.drawLine(QPointF(0, top + height / 2), QPointF(width, top + height / 2));
        return;
    }
    const QString text = pageText(line.texto, page, pages);
    const double points = bandPoints(relatorio, line);
    QFont font = layoutFont(relatorio.familia, points, line.negrito);
    QFontMetricsF metrics(font);
    const double needed = metrics.horizontalAdvance(text);
    // The size shrinks in proportion to the room, with 2 % to spare, down to
    // kPontosMinimosRelatorio: at 10 points, a text needing 1200 dots in 1000 is redrawn at 10 ×
    // 1000 / 1200 × 0.98 ≈ 8.17 points.
    if (needed > width) {
        // Too wide: a smaller size rather than a cut line.
        font = layoutFont(relatorio.familia,
                          std::max(kPontosMinimosRelatorio, points * width / needed * 0.98), line.negrito);
        metrics = QFontMetricsF(font);
    }
    // At the minimum size the text may still be too wide; elision then cuts it with an ellipsis
    // instead of letting it cross the edge.
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    Qt::Alignment alignment = Qt::AlignVCenter;
    switch (line.alinhamento) {
    case AlinhamentoBanda::Esquerda:
        alignment |= Qt::AlignLeft;
        break;
    case AlinhamentoBanda::Centro:
        alignment |= Qt::AlignHCenter;
        break;
    case AlinhamentoBanda::Direita:
        alignment |= Qt::AlignRight;
        break;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Drawn on a single line, centred vertically in the slot whose height paginaRelatorio measured
    // for it.
    painter.drawText(QRectF(0, top, width, height), alignment | Qt::TextSingleLine, shown);
}

}  // namespace

// Copies the text with its fields replaced. {@name} becomes the formula of that name, empty when
// there is none. {Tabela.Campo} becomes what campo returns. {Pagina}, {Paginas} and any name with
// no dot stay as written. "Total: {Vendas.Valor}" calls campo("Vendas", "Valor").
QString substituiCampos(const QString& text, const QMap<QString, QString>& formulas,
                        const std::function<QString(const QString&, const QString&)>& campo)
{
    QString result;
    qsizetype from = 0;
    auto it = fieldPattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        result += text.mid(from, match.capturedStart() - from);
        from = match.capturedEnd();
        const QString name = match.captured(2).trimmed();
        if (!match.captured(1).isEmpty()) {
            result += formulas.value(name.toLower());
        } else if (isPageField(name) || !name.contains(u'.')) {
            result += match.captured(0);
        } else {
            // Only the first dot splits: in {A.B.C} the table is A and the field B.C, which
            // prepara()'s campo refuses as not an identifier.
            const qsizetype dot = name.indexOf(u'.');
            result += campo(name.left(dot).trimmed(), name.mid(dot + 1).trimmed());
        }
    }
    result += text.mid(from);
    return result;
}

// Lays the report out on one page layout, in dots of kResolucaoRelatorio: the printable area, the
// body's line metrics, each band line's height and the body split into pages. Throws ErroRelatorio
// when the page has no area or the bands leave no room for a body line. The result always holds at
// least one page.
PaginasRelatorio paginaRelatorio(const RelatorioPronto& relatorio, const QPageLayout& pagina)
{
    PaginasRelatorio paginas;
    paginas.pagina = pagina;
    const QRect area = pagina.paintRectPixels(kResolucaoRelatorio);
    paginas.largura = area.width();
    paginas.altura = area.height();
    const QFontMetricsF bodyMetrics(layoutFont(relatorio.familia, relatorio.pontos));
    paginas.alturaLinha = bodyMetrics.lineSpacing();
    paginas.ascendente = bodyMetrics.ascent();
    // The width of M stands in for every character's width when the columns are counted.
    const double charWidth = bodyMetrics.horizontalAdvance(QChar(u'M'));
    if (paginas.largura <= 0 || paginas.altura <= 0 || paginas.alturaLinha <= 0 || charWidth <= 0)
        throw ErroRelatorio(QStringLiteral("A página do relatório não tem área para impressão."));

    // Lines wider than the page wrap; nothing of the text is lost.
    const int columns = std::max(1, int(std::floor(paginas.largura / charWidth)));
    QStringList body;
    for (const QString& line : relatorio.corpo) {
        QString rest = line;
        // A line is cut every `columns` characters: with 80 columns, a 170-character line gives
        // lines of 80, 80 and 10. An empty line stays one empty line.
        while (rest.size() > columns) {
            body.append(rest.left(columns));
            rest = rest.mid(columns);
        }
        body.append(rest);
    }

    double headerHeight = 0;
    double footerHeight = 0;
    for (const LinhaBanda& line : relatorio.cabecalho) {
        paginas.alturasCabecalho.push_back(bandLineHeight(relatorio, line, paginas.alturaLinha));
        headerHeight += paginas.alturasCabecalho.back();
    }
    for (const LinhaBanda& line : relatorio.rodape) {
        paginas.alturasRodape.push_back(bandLineHeight(relatorio, line, paginas.alturaLinha));
        footerHeight += paginas.alturasRodape.back();
    }
    // Half a body line of space separates the header from the body, and is reserved again in the
    // count below between the body and the footer.
    paginas.espaco = paginas.alturaLinha / 2;
    // A page 3000 dots high, with a 150-dot header, a 100-dot footer and 50-dot lines, holds
    // floor((3000 − 150 − 100 − 50) / 50) = 54 body lines.
    const int linesPerPage = int(std::floor(
        (paginas.altura - headerHeight - footerHeight - 2 * paginas.espaco) / paginas.alturaLinha));
    if (linesPerPage < 1)
        throw ErroRelatorio(
            QStringLiteral("O cabeçalho e o rodapé do relatório não deixam espaço para o texto."));
    // Consecutive slices of linesPerPage lines; the last page takes what is left.
    for (qsizetype first = 0; first < body.size(); first += linesPerPage)
        paginas.corpo.push_back(body.mid(first, linesPerPage));
    // An empty body still gives one page, so the header and footer are printed.
    if (paginas.corpo.empty())
        paginas.corpo.emplace_back();
    return paginas;
}

// Draws every page of paginas and returns how many there were. The band heights in paginas must
// come from this same relatorio, since the loops below index them by its band lines.
int desenhaRelatorio(const RelatorioPronto& relatorio, const PaginasRelatorio& paginas,
                     QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw ErroRelatorio(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    // Layout units to the device's dots.
    painter.scale(device.logicalDpiX() / double(kResolucaoRelatorio),
                  device.logicalDpiY() / double(kResolucaoRelatorio));
    const QFont bodyFont = layoutFont(relatorio.familia, relatorio.pontos);
    const int pages = int(paginas.corpo.size());
    for (int page = 1; page <= pages; ++page) {
        // Every page but the first starts with newPage(); the first is drawn on the page the
        // painter began on.
        if (page > 1)
            device.newPage();
        double y = 0;
        for (qsizetype i = 0; i < relatorio.cabecalho.size(); ++i) {
            drawBandLine(painter, relatorio, relatorio.cabecalho[i], y, paginas.alturasCabecalho[size_t(i)],
                         paginas.largura, page, pages);
            y += paginas.alturasCabecalho[size_t(i)];
        }
        y += paginas.espaco;
        // The body font is set again on each page, because drawBandLine changed the painter's font
        // for the header.
        painter.setFont(bodyFont);
        painter.setPen(Qt::black);
        for (const QString& line : paginas.corpo[size_t(page - 1)]) {
            // Text is placed by its baseline, so the ascent moves it down from the top of its
            // slot.
            painter.drawText(QPointF(0, y + paginas.ascendente), line);
            y += paginas.alturaLinha;
        }
        // The footer is anchored to the bottom of the printable area, whatever the body's length:
        // its top is the page height less the footer's total height.
        y = paginas.altura - std::accumulate(paginas.alturasRodape.begin(), paginas.alturasRodape.end(), 0.0);
        for (qsizetype i = 0; i < relatorio.rodape.size(); ++i) {
            drawBandLine(painter, relatorio, relatorio.rodape[i], y, paginas.alturasRodape[size_t(i)],
                         paginas.largura, page, pages);
            y += paginas.alturasRodape[size_t(i)];
        }
    }
    painter.end();
    return pages;
}

// Paginates on the device's own page layout, then draws; the preview calls this on every repaint.
int renderizaRelatorio(const RelatorioPronto& relatorio, QPagedPaintDevice& device)
{
    return desenhaRelatorio(relatorio, paginaRelatorio(relatorio, device.pageLayout()), device);
}

// The probe opens the file for writing, which truncates an existing file, and closes it at the end
// of the block before QPdfWriter opens the same path.
void salvaRelatorioPdf(const RelatorioPronto& relatorio, const PaginasRelatorio& paginas, const QString& path)
{
    {
        // QPdfWriter reports no error of its own: test that the file can be written first.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly))
            throw ErroRelatorio(QStringLiteral("Não foi possível gravar o arquivo:\r\n%1").arg(path));
    }
    QPdfWriter writer(path);
    writer.setPageLayout(paginas.pagina);
    // Only the device's resolution: drawing scales layout units to it, so the page contents do not
    // depend on it.
    writer.setResolution(300);
    writer.setTitle(relatorio.nomeDocumento);
    writer.setCreator(QStringLiteral("ZEV 7KQ"));
    desenhaRelatorio(relatorio, paginas, writer);
}

// Paginates on the report's own page layout; the preview's save button passes the printer's layout
// instead.
void salvaRelatorioPdf(const RelatorioPronto& relatorio, const QString& path)
{
    salvaRelatorioPdf(relatorio, paginaRelatorio(relatorio, relatorio.pagina), path);
}

void setApresentadorRelatorio(ApresentadorRelatorio apresentador)
{
    g_apresentador = std::move(apresentador);
}

void mostraVisualizacao(QWidget* parent, const RelatorioPronto& relatorio)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(relatorio.pagina);
    printer.setDocName(relatorio.nomeDocumento);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(relatorio.nomeDocumento);
    // The pages the preview shows are the ones a PDF saves: one layout, on the printer's page layout
    // (which the user may change in the preview), drawn on either device.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&relatorio](QPrinter* target) {
                         try {
                             renderizaRelatorio(relatorio, *target);
                         } catch (const ErroRelatorio&) {
                             // The preview then shows an empty page; the same error was not met while
                             // preparing.
                         }
                     });
    // The save button goes on the preview's own toolbar, found by type; without one, the preview
    // has no save button.
    if (auto* toolBar = preview.findChild<QToolBar*>()) {
        toolBar->addSeparator();
        QAction* savePdf = toolBar->addAction(QStringLiteral("Salvar em PDF"));
        savePdf->setObjectName(QStringLiteral("SalvarPdf"));
        QObject::connect(savePdf, &QAction::triggered, &preview, [&preview, &printer, &relatorio] {
            const QString path = QFileDialog::getSaveFileName(
                &preview, QStringLiteral("Salvar em PDF"), relatorio.nomeDocumento + QStringLiteral(".pdf"),
                QStringLiteral("Documentos PDF (*.pdf)"));
            if (path.isEmpty())
                return;
            try {
                salvaRelatorioPdf(relatorio, paginaRelatorio(relatorio, printer.pageLayout()), path);
            } catch (const ErroRelatorio& error) {
                // A failure to save shows as a box over the preview, which stays open.
                mensagemErro(&preview, QString(), error.description());
            }
        });
    }
    if (relatorio.maximizado)
        preparaMaximizada(&preview);
    // The preview is the user's window: the normal pointer over it, the hourglass again afterwards.
    const bool hourglass = hourglassShown();
    setDefaultPointer();
    preview.exec();
    if (hourglass)
        setHourglass();
}

void MotorRelatorio::setArquivoDados(int number, const QString& path)
{
    // prepara() reads only the path stored under number 0.
    m_arquivosDados.insert(number, path);
}

void MotorRelatorio::setFormula(int number, const QString& formula)
{
    // An empty formula removes the one with that number, so its name no longer gives a value.
    if (formula.isEmpty())
        m_formulas.remove(number);
    else
        m_formulas.insert(number, formula);
}

// Each stored formula is parsed into a lowercase name and a value; those without a name are left
// out.
QMap<QString, QString> MotorRelatorio::formulas() const
{
    QMap<QString, QString> result;
    for (const QString& formula : m_formulas)
        addFormula(result, formula);
    return result;
}

// Reads the layout, then replaces the fields of the header lines, the body and the footer lines,
// in that order. The database and each table are opened only when a field first asks for them, so
// a report with no table fields never opens the database. A DatabaseError leaves as ErroRelatorio,
// with the data path in its text.
RelatorioPronto MotorRelatorio::prepara() const
{
    const LayoutRelatorio layout = leLayout(m_arquivoRelatorio);
    const QMap<QString, QString> formulaValues = formulas();

    // The tables the layout names, each read once from data file 0.
    std::map<QString, Recordset> tables;
    std::optional<Database> database;
    const QString dataPath = m_arquivosDados.value(0);
    auto campo = [&](const QString& table, const QString& field) -> QString {
        // Names are checked before any database access, since the table name is passed on to
        // openRecordset.
        if (!identifierPattern().match(table).hasMatch() || !identifierPattern().match(field).hasMatch())
            throw ErroRelatorio(
                QStringLiteral("O arquivo de relatório pede um campo inválido: {%1.%2}.").arg(table, field));
        try {
            if (!database) {
                if (dataPath.isEmpty())
                    throw ErroRelatorio(QStringLiteral("O relatório não tem banco de dados."));
                database.emplace(Database::open(dataPath));
            }
            // Tables are cached by lowercase name, so {Vendas.X} and {VENDAS.Y} read the same
            // recordset, positioned on its first row.
            const QString key = table.toLower();
            auto found = tables.find(key);
            if (found == tables.end()) {
                Recordset rows = database->openRecordset(table, RecordsetKind::Snapshot);
                // An empty table stops the report instead of leaving its fields blank.
                if (rows.eof())
                    throw ErroRelatorio(QStringLiteral("A tabela %1 do banco de dados está vazia:\r\n%2")
                                            .arg(table, dataPath));
                rows.moveFirst();
                found = tables.emplace(key, std::move(rows)).first;
            }
            return found->second.text(field);
        } catch (const DatabaseError& error) {
            throw ErroRelatorio(QStringLiteral("Não foi possível ler os dados do relatório em:\r\n%1\r\n%2")
                                    .arg(dataPath, error.description()));
        }
    };

    RelatorioPronto ready;
    // The formula titulo names the document: the printer's document, the preview's title, the
    // PDF's title and the suggested file name. When it is missing or empty, the name is Relatório.
    ready.nomeDocumento = formulaValues.value(QStringLiteral("titulo"), QStringLiteral("Relatório"));
    if (ready.nomeDocumento.isEmpty())
        ready.nomeDocumento = QStringLiteral("Relatório");
    ready.pagina = layout.pagina;
    ready.familia = layout.familia;
    ready.pontos = layout.pontos;
    // Only that window state maximises the preview; any other leaves the dialog at its own size.
    ready.maximizado = m_estadoJanela == kEstadoJanelaMaximizada;
    for (LinhaBanda line : layout.cabecalho) {
        line.texto = substituiCampos(line.texto, formulaValues, campo);
        ready.cabecalho.append(line);
    }
    // Fields are replaced before the body is split, so a value holding line breaks adds body
    // lines.
    ready.corpo = splitBodyLines(substituiCampos(layout.corpo, formulaValues, campo));
    for (LinhaBanda line : layout.rodape) {
        line.texto = substituiCampos(line.texto, formulaValues, campo);
        ready.rodape.append(line);
    }
    return ready;
}

void MotorRelatorio::executa(QWidget* parent) const
{
    // Preparation runs before anything is shown, so a layout, formula or data error leaves
    // executa() with no window opened.
    const RelatorioPronto ready = prepara();
    if (g_apresentador)
        g_apresentador(parent, ready);
    else
        mostraVisualizacao(parent, ready);
}

}  // namespace zev
