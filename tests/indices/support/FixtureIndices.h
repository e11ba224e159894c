// Writes index table files (IND00nn.MDB) for tests and benchmarks from a small list of rows.
#pragma once

#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "platform/core/ValorMonetario.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <optional>
#include <ostream>
#include <vector>

namespace zev::fixtures {

struct LinhaIndice {
    int ano = 0;
    int mes = 0;
    int dia = 0;                   // 0 in a monthly series (the field is left empty)
    std::optional<double> indice;  // nothing: an empty Indice
};

struct TabelaIndiceFixture {
    QVariant tipoIndice = 2;  // 1 or 4 levels, 2 percents, 3 coefficients; a text or null as it comes
    QString variacao = QStringLiteral("M");
    QString atualizadoAte;  // empty: the last row's "mm/yyyy"
    QString descricao = QStringLiteral("Índice de Teste");
    bool periodosComoTexto = false;   // Ano, Mes and Dia held as digit texts ("2011", "05", "03")
    bool indexadorVazio = false;      // Indexador without its row
    std::vector<LinhaIndice> linhas;  // written in this order
};

// Writes folder/fileName, replacing a file of that name, and returns its path.
// Throws DatabaseError when the file cannot be made.
QString escreveTabelaIndice(const QString& folder, const QString& fileName,
                            const TabelaIndiceFixture& tabela);

// Consecutive months from (ano, mes), one row per value.
std::vector<LinhaIndice> meses(int ano, int mes, const std::vector<double>& valores);
// Consecutive days from (ano, mes, dia), one row per value.
std::vector<LinhaIndice> dias(int ano, int mes, int dia, const std::vector<double>& valores);

// The published monthly series of tests/indices/data ("igpm", "ipca", "inpc"), one row a month.
// Throws std::runtime_error when the file cannot be read.
std::vector<LinhaIndice> seriePublicada(const QString& nome);

// A monthly percent table (kind 2) of the given rows.
TabelaIndiceFixture tabelaPercentualMensal(std::vector<LinhaIndice> linhas);

// A temporary data folder, removed with the object; the computations are handed its path().
class PastaDadosTemporaria {
  public:
    PastaDadosTemporaria() = default;
    PastaDadosTemporaria(const PastaDadosTemporaria&) = delete;
    PastaDadosTemporaria& operator=(const PastaDadosTemporaria&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString escreve(const QString& fileName, const TabelaIndiceFixture& tabela) const
    {
        return escreveTabelaIndice(m_dir.path(), fileName, tabela);
    }

  private:
    QTemporaryDir m_dir;
};

// Money from its Brazilian text ("1.030,20"); a test's own literal, so it always reads.
inline ValorMonetario reais(const char* text)
{
    return *readMoney(QString::fromUtf8(text), ConfiguracaoRegional::brasil());
}

inline DataHora data(int ano, unsigned mes, unsigned dia)
{
    return DataHora::fromDate(ano, mes, dia);
}

}  // namespace zev::fixtures

namespace zev {
// Readable failures in GoogleTest.
inline void PrintTo(const ValorMonetario& value, std::ostream* os)
{
    *os << formatMask(value, QStringLiteral("##,#0.0000"), ConfiguracaoRegional::brasil()).toStdString();
}
inline void PrintTo(const DataHora& value, std::ostream* os)
{
    *os << generalDateText(value, ConfiguracaoRegional::brasil()).toStdString();
}
}  // namespace zev
