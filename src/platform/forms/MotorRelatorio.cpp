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

ErroRelatorio::ErroRelatorio(const QString& description)
    : std::runtime_error(description.toStdString()), m_description(description)
{
}

namespace {

ApresentadorRelatorio g_apresentador;

constexpr double kMinimumPoints = 5;

[[noreturn]] void layoutError(int lineNumber, const QString& what)
{
    throw ErroRelatorio(
        QStringLiteral("O arquivo de relatório está danificado (linha %1): %2.").arg(lineNumber).arg(what));
}

const QRegularExpression& identifierPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern;
}

const QRegularExpression& fieldPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{(@?)([^{}]*)\\}"));
    return pattern;
}

bool isPageField(const QString& name)
{
    return name.compare(QLatin1String("Pagina"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("Paginas"), Qt::CaseInsensitive) == 0;
}

// The text between the first and the last double quote of a line, and what comes before it.
bool splitQuoted(const QString& rest, QString* before, QString* quoted)
{
    const qsizetype first = rest.indexOf(u'"');
    const qsizetype last = rest.lastIndexOf(u'"');
    if (first < 0 || last <= first)
        return false;
    if (!rest.mid(last + 1).trimmed().isEmpty())
        return false;
    *before = rest.left(first).trimmed();
    *quoted = rest.mid(first + 1, last - first - 1);
    return true;
}

double parseMillimetres(const QString& token, bool* ok)
{
    const double value = token.toDouble(ok);
    if (*ok && (value < 0 || value > 100))
        *ok = false;
    return value;
}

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
    const QString alignment = tokens.first().toLower();
    if (alignment == QLatin1String("esquerda"))
        line.alinhamento = AlinhamentoBanda::Esquerda;
    else if (alignment == QLatin1String("centro"))
        line.alinhamento = AlinhamentoBanda::Centro;
    else if (alignment == QLatin1String("direita"))
        line.alinhamento = AlinhamentoBanda::Direita;
    else
        layoutError(lineNumber, QStringLiteral("alinhamento desconhecido \"%1\"").arg(tokens.first()));
    for (qsizetype i = 1; i < tokens.size(); ++i) {
        const QString option = tokens[i].toLower();
        if (option == QLatin1String("negrito")) {
            line.negrito = true;
        } else if (option.startsWith(QLatin1String("tamanho="))) {
            bool ok = false;
            line.pontos = option.mid(8).toDouble(&ok);
            if (!ok || line.pontos < kMinimumPoints || line.pontos > 72)
                layoutError(lineNumber, QStringLiteral("tamanho de fonte inválido"));
        } else {
            layoutError(lineNumber, QStringLiteral("opção desconhecida \"%1\"").arg(tokens[i]));
        }
    }
    return line;
}

QStringList splitBodyLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalised.replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    // Every line ends with CR LF, the last one included: no line follows the last break.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// name -> value of "Nome = 'valor'".
void addFormula(QMap<QString, QString>& formulas, const QString& formula)
{
    const qsizetype equals = formula.indexOf(u'=');
    if (equals <= 0)
        return;
    const QString name = formula.left(equals).trimmed().toLower();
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
    font.setStyleHint(QFont::TypeWriter);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(1, int(std::lround(points * kResolucaoRelatorio / 72.0))));
    font.setBold(bold);
    return font;
}

double bandPoints(const RelatorioPronto& relatorio, const LinhaBanda& line)
{
    return line.pontos > 0 ? line.pontos : relatorio.pontos;
}

double bandLineHeight(const RelatorioPronto& relatorio, const LinhaBanda& line, double bodyLineHeight)
{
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
    if (needed > width) {
        // Too wide: a smaller size rather than a cut line.
        font = layoutFont(relatorio.familia, std::max(kMinimumPoints, points * width / needed * 0.98),
                          line.negrito);
        metrics = QFontMetricsF(font);
    }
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
    painter.drawText(QRectF(0, top, width, height), alignment | Qt::TextSingleLine, shown);
}

}  // namespace

LayoutRelatorio interpretaLayout(const QString& text)
{
    LayoutRelatorio layout;
    layout.pagina = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                QPageLayout::Millimeter);
    bool versionSeen = false;
    bool bodySeen = false;
    QPageSize::PageSizeId size = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins(15, 15, 15, 15);

    const QStringList lines = text.split(u'\n');
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = int(index) + 1;
        QString line = lines[index];
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        const qsizetype space = trimmed.indexOf(u' ');
        const QString keyword = (space < 0 ? trimmed : trimmed.left(space)).toLower();
        const QString rest = space < 0 ? QString() : trimmed.mid(space + 1);

        if (!versionSeen) {
            if (keyword != QLatin1String("zevrpt"))
                layoutError(lineNumber, QStringLiteral("o arquivo não começa por \"ZEVRPT 1\""));
            if (rest.trimmed() != QLatin1String("1"))
                layoutError(lineNumber, QStringLiteral("versão de formato desconhecida"));
            versionSeen = true;
            continue;
        }
        if (keyword == QLatin1String("papel")) {
            const QStringList tokens = rest.toLower().split(u' ', Qt::SkipEmptyParts);
            if (tokens.size() != 2)
                layoutError(lineNumber, QStringLiteral("papel: tamanho e orientação"));
            if (tokens[0] == QLatin1String("a4"))
                size = QPageSize::A4;
            else if (tokens[0] == QLatin1String("carta"))
                size = QPageSize::Letter;
            else
                layoutError(lineNumber, QStringLiteral("tamanho de papel desconhecido"));
            if (tokens[1] == QLatin1String("retrato"))
                orientation = QPageLayout::Portrait;
            else if (tokens[1] == QLatin1String("paisagem"))
                orientation = QPageLayout::Landscape;
            else
                layoutError(lineNumber, QStringLiteral("orientação desconhecida"));
        } else if (keyword == QLatin1String("margens")) {
            const QStringList tokens = rest.split(u' ', Qt::SkipEmptyParts);
            if (tokens.size() != 4)
                layoutError(lineNumber, QStringLiteral("margens: quatro valores em milímetros"));
            bool ok[4] = {};
            const double top = parseMillimetres(tokens[0], &ok[0]);
            const double right = parseMillimetres(tokens[1], &ok[1]);
            const double bottom = parseMillimetres(tokens[2], &ok[2]);
            const double left = parseMillimetres(tokens[3], &ok[3]);
            if (!(ok[0] && ok[1] && ok[2] && ok[3]))
                layoutError(lineNumber, QStringLiteral("margem inválida"));
            margins = QMarginsF(left, top, right, bottom);
        } else if (keyword == QLatin1String("fonte")) {
            const qsizetype last = rest.lastIndexOf(u'"');
            QString before;
            QString family;
            if (!splitQuoted(rest.left(last + 1), &before, &family) || !before.isEmpty())
                layoutError(lineNumber, QStringLiteral("fonte: \"Família\" e tamanho"));
            const QString sizeText = rest.mid(last + 1).trimmed();
            bool ok = false;
            const double points = sizeText.toDouble(&ok);
            if (family.trimmed().isEmpty() || !ok || points < kMinimumPoints || points > 72)
                layoutError(lineNumber, QStringLiteral("fonte: \"Família\" e tamanho"));
            layout.familia = family.trimmed();
            layout.pontos = points;
        } else if (keyword == QLatin1String("cabecalho")) {
            layout.cabecalho.append(parseBandLine(rest, lineNumber));
        } else if (keyword == QLatin1String("rodape")) {
            layout.rodape.append(parseBandLine(rest, lineNumber));
        } else if (keyword == QLatin1String("corpo")) {
            QString before;
            if (bodySeen)
                layoutError(lineNumber, QStringLiteral("mais de um corpo"));
            if (!splitQuoted(rest, &before, &layout.corpo) || !before.isEmpty())
                layoutError(lineNumber, QStringLiteral("o texto do corpo deve estar entre aspas"));
            bodySeen = true;
        } else {
            layoutError(lineNumber, QStringLiteral("diretiva desconhecida \"%1\"").arg(keyword));
        }
    }
    if (!versionSeen)
        layoutError(1, QStringLiteral("o arquivo está vazio"));
    if (!bodySeen)
        layoutError(int(lines.size()), QStringLiteral("falta o corpo do relatório"));
    layout.pagina = QPageLayout(QPageSize(size), orientation, margins, QPageLayout::Millimeter);
    return layout;
}

LayoutRelatorio leLayout(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw ErroRelatorio(QStringLiteral("O arquivo de relatório não foi encontrado:\r\n%1").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw ErroRelatorio(QStringLiteral("Não foi possível ler o arquivo de relatório:\r\n%1").arg(path));
    const QByteArray bytes = file.readAll();
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes || text.contains(QChar(0)))
        throw ErroRelatorio(QStringLiteral("O arquivo de relatório está danificado:\r\n%1").arg(path));
    try {
        return interpretaLayout(text);
    } catch (const ErroRelatorio& error) {
        throw ErroRelatorio(error.description() + QStringLiteral("\r\n") + path);
    }
}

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
            const qsizetype dot = name.indexOf(u'.');
            result += campo(name.left(dot).trimmed(), name.mid(dot + 1).trimmed());
        }
    }
    result += text.mid(from);
    return result;
}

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
    const double charWidth = bodyMetrics.horizontalAdvance(QChar(u'M'));
    if (paginas.largura <= 0 || paginas.altura <= 0 || paginas.alturaLinha <= 0 || charWidth <= 0)
        throw ErroRelatorio(QStringLiteral("A página do relatório não tem área para impressão."));

    // Lines wider than the page wrap; nothing of the text is lost.
    const int columns = std::max(1, int(std::floor(paginas.largura / charWidth)));
    QStringList body;
    for (const QString& line : relatorio.corpo) {
        QString rest = line;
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
    paginas.espaco = paginas.alturaLinha / 2;
    const int linesPerPage = int(std::floor(
        (paginas.altura - headerHeight - footerHeight - 2 * paginas.espaco) / paginas.alturaLinha));
    if (linesPerPage < 1)
        throw ErroRelatorio(
            QStringLiteral("O cabeçalho e o rodapé do relatório não deixam espaço para o texto."));
    for (qsizetype first = 0; first < body.size(); first += linesPerPage)
        paginas.corpo.push_back(body.mid(first, linesPerPage));
    if (paginas.corpo.empty())
        paginas.corpo.emplace_back();
    return paginas;
}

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
        if (page > 1)
            device.newPage();
        double y = 0;
        for (qsizetype i = 0; i < relatorio.cabecalho.size(); ++i) {
            drawBandLine(painter, relatorio, relatorio.cabecalho[i], y, paginas.alturasCabecalho[size_t(i)],
                         paginas.largura, page, pages);
            y += paginas.alturasCabecalho[size_t(i)];
        }
        y += paginas.espaco;
        painter.setFont(bodyFont);
        painter.setPen(Qt::black);
        for (const QString& line : paginas.corpo[size_t(page - 1)]) {
            painter.drawText(QPointF(0, y + paginas.ascendente), line);
            y += paginas.alturaLinha;
        }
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

int renderizaRelatorio(const RelatorioPronto& relatorio, QPagedPaintDevice& device)
{
    return desenhaRelatorio(relatorio, paginaRelatorio(relatorio, device.pageLayout()), device);
}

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
    writer.setResolution(300);
    writer.setTitle(relatorio.nomeDocumento);
    writer.setCreator(QStringLiteral("ZEV 7KQ"));
    desenhaRelatorio(relatorio, paginas, writer);
}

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
    m_arquivosDados.insert(number, path);
}

void MotorRelatorio::setFormula(int number, const QString& formula)
{
    if (formula.isEmpty())
        m_formulas.remove(number);
    else
        m_formulas.insert(number, formula);
}

QMap<QString, QString> MotorRelatorio::formulas() const
{
    QMap<QString, QString> result;
    for (const QString& formula : m_formulas)
        addFormula(result, formula);
    return result;
}

RelatorioPronto MotorRelatorio::prepara() const
{
    const LayoutRelatorio layout = leLayout(m_arquivoRelatorio);
    const QMap<QString, QString> formulaValues = formulas();

    // The tables the layout names, each read once from data file 0.
    std::map<QString, Recordset> tables;
    std::optional<Database> database;
    const QString dataPath = m_arquivosDados.value(0);
    auto campo = [&](const QString& table, const QString& field) -> QString {
        if (!identifierPattern().match(table).hasMatch() || !identifierPattern().match(field).hasMatch())
            throw ErroRelatorio(
                QStringLiteral("O arquivo de relatório pede um campo inválido: {%1.%2}.").arg(table, field));
        try {
            if (!database) {
                if (dataPath.isEmpty())
                    throw ErroRelatorio(QStringLiteral("O relatório não tem banco de dados."));
                database.emplace(Database::open(dataPath));
            }
            const QString key = table.toLower();
            auto found = tables.find(key);
            if (found == tables.end()) {
                Recordset rows = database->openRecordset(table, RecordsetKind::Snapshot);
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
    ready.nomeDocumento = formulaValues.value(QStringLiteral("titulo"), QStringLiteral("Relatório"));
    if (ready.nomeDocumento.isEmpty())
        ready.nomeDocumento = QStringLiteral("Relatório");
    ready.pagina = layout.pagina;
    ready.familia = layout.familia;
    ready.pontos = layout.pontos;
    ready.maximizado = m_estadoJanela == kEstadoJanelaMaximizada;
    for (LinhaBanda line : layout.cabecalho) {
        line.texto = substituiCampos(line.texto, formulaValues, campo);
        ready.cabecalho.append(line);
    }
    ready.corpo = splitBodyLines(substituiCampos(layout.corpo, formulaValues, campo));
    for (LinhaBanda line : layout.rodape) {
        line.texto = substituiCampos(line.texto, formulaValues, campo);
        ready.rodape.append(line);
    }
    return ready;
}

void MotorRelatorio::executa(QWidget* parent) const
{
    const RelatorioPronto ready = prepara();
    if (g_apresentador)
        g_apresentador(parent, ready);
    else
        mostraVisualizacao(parent, ready);
}

}  // namespace zev
