/*
 * Builds small index table database files for tests from rows held in memory. escreveTabelaIndice
 * turns a TabelaIndiceFixture into one SQL script: the Indexador schema, then INSERT statements
 * whose values pass through literal() and period(). It hands that script to criaBancoDeEsquema at
 * folder/fileName. meses, dias and seriePublicada make the row lists a fixture carries, from a
 * start month, from a start day or from a CSV file under ZEV_INDICES_DATA_DIR, and
 * tabelaPercentualMensal wraps rows in a kind 2 table.
 */
#include "indices/support/FixtureIndices.h"

#include "platform/core/CriaBanco.h"
#include "tabelas/TabelaIndice.h"

#include <QDir>
#include <QFile>
#include <chrono>
#include <stdexcept>

namespace zev::fixtures {

namespace {

// A value as an SQL literal: NULL, a number, or a quoted text.
QString literal(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    // Single quotes inside the text are doubled, so O'Brien becomes 'O''Brien'. A period held as
    // text, such as "05", is quoted the same way.
    if (value.metaType().id() == QMetaType::QString) {
        QString text = value.toString();
        return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\'';
    }
    // Seventeen significant digits keep the double's exact value through the text, so 0.1 is
    // written as 0.10000000000000001.
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    // Every other kind, an int tipoIndice among them, is written as a whole number.
    return QString::number(value.toLongLong());
}

// Gives a period part either as its int or, for tables whose periods are text, zero-padded to
// width digits: 5 with width 2 gives "05".
QVariant period(int value, int width, bool asText)
{
    if (asText)
        return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
    return value;
}

}  // namespace

QString escreveTabelaIndice(const QString& folder, const QString& fileName, const TabelaIndiceFixture& tabela)
{
    // Text-period tables get their own schema with TEXT columns for Ano, Mes and Dia; all others
    // use tabela_indice::kEsquema.
    QString script = tabela.periodosComoTexto
                         ? QStringLiteral("CREATE TABLE Indexador (Tipo_Indice INTEGER, Variacao TEXT, "
                                          "AtualizadoAte TEXT, Descricao TEXT);"
                                          "CREATE TABLE Indices (Ano TEXT, Mes TEXT, Dia TEXT, Indice REAL);")
                         : tabela_indice::kEsquema;
    if (!tabela.indexadorVazio) {
        QString atualizadoAte = tabela.atualizadoAte;
        // With no explicit date, the last row sets it: a last row of 2012/4 gives "04/2012". With
        // no rows it stays empty.
        if (atualizadoAte.isEmpty() && !tabela.linhas.empty()) {
            const LinhaIndice& last = tabela.linhas.back();
            atualizadoAte = QStringLiteral("%1/%2").arg(last.mes, 2, 10, QLatin1Char('0')).arg(last.ano);
        }
        script += QStringLiteral("\nINSERT INTO Indexador VALUES (%1, %2, %3, %4);")
                      .arg(literal(tabela.tipoIndice), literal(tabela.variacao), literal(atualizadoAte),
                           literal(tabela.descricao));
    }
    const bool text = tabela.periodosComoTexto;
    // Rows keep their list order; dia 0 and an absent indice are both written as NULL.
    for (const LinhaIndice& linha : tabela.linhas) {
        script += QStringLiteral("\nINSERT INTO Indices VALUES (%1, %2, %3, %4);")
                      .arg(literal(period(linha.ano, 4, text)), literal(period(linha.mes, 2, text)),
                           literal(linha.dia > 0 ? period(linha.dia, 2, text) : QVariant()),
                           literal(linha.indice ? QVariant(*linha.indice) : QVariant()));
    }

    const QString path = QDir(folder).filePath(fileName);
    // Any earlier file of that name is removed first. The result of remove is ignored, so a
    // missing file is no error.
    QFile::remove(path);
    criaBancoDeEsquema(path, script);
    return path;
}

// The month advances once per value and wraps into the next year: meses(2011, 11, {a, b, c}) gives
// 2011/11, 2011/12 and 2012/1, each with dia 0.
std::vector<LinhaIndice> meses(int ano, int mes, const std::vector<double>& valores)
{
    std::vector<LinhaIndice> linhas;
    linhas.reserve(valores.size());
    for (double valor : valores) {
        linhas.push_back({ano, mes, 0, valor});
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
    }
    return linhas;
}

std::vector<LinhaIndice> dias(int ano, int mes, int dia, const std::vector<double>& valores)
{
    using namespace std::chrono;
    std::vector<LinhaIndice> linhas;
    linhas.reserve(valores.size());
    // Calendar days come from std::chrono, so month ends and leap years are handled: starting at
    // 2012/2/28, three values give 28/2, 29/2 and 1/3.
    sys_days day{year{ano} / month{static_cast<unsigned>(mes)} / static_cast<unsigned>(dia)};
    for (double valor : valores) {
        const year_month_day ymd{day};
        linhas.push_back({static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(static_cast<unsigned>(ymd.day())), valor});
        day += days{1};
    }
    return linhas;
}

std::vector<LinhaIndice> seriePublicada(const QString& nome)
{
    QFile file(QDir(QStringLiteral(ZEV_INDICES_DATA_DIR)).filePath(nome + QStringLiteral(".csv")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("série publicada ilegível: " + nome.toStdString());
    std::vector<LinhaIndice> linhas;
    // The first line is the header and is skipped; each further line is read as ano,mes,value.
    file.readLine();  // header
    while (!file.atEnd()) {
        const QList<QByteArray> campos = file.readLine().trimmed().split(',');
        // Lines without exactly three fields, such as a trailing empty line, are skipped rather
        // than failing.
        if (campos.size() != 3)
            continue;
        linhas.push_back({campos[0].toInt(), campos[1].toInt(), 0, campos[2].toDouble()});
    }
    return linhas;
}

TabelaIndiceFixture tabelaPercentualMensal(std::vector<LinhaIndice> linhas)
{
    TabelaIndiceFixture tabela;
    tabela.tipoIndice = 2;
    // The rows are moved into the table; kind 2 marks it as percentages, as the header states.
    tabela.linhas = std::move(linhas);
    return tabela;
}

}  // namespace zev::fixtures
