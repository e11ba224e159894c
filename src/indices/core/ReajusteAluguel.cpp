#include "indices/core/ReajusteAluguel.h"

#include "indices/core/AtualizacaoMonetaria.h"
#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Rotinas.h"
#include "shell/rotinas/TextoRelatorio.h"
#include "tabelas/TabelaIndice.h"

#include <QFile>
#include <algorithm>
#include <variant>

namespace zev {

namespace {

using namespace std::chrono;

const QString kMascaraValor = QStringLiteral("##,#0.00");
const QString kMascaraIndice = QStringLiteral("##,#0.00##");
const QString kMascaraFator = QStringLiteral("0.0000");

// The index list's lines hold at most this many characters after their leading blank.
constexpr int kLarguraListaIndices = 60;
// The amounts of the split month are right-aligned in this width, so they end in column 57.
constexpr int kLarguraValorFracionado = 13;

int anoDe(DataHora date)
{
    return static_cast<int>(date.date().year());
}

int mesDe(DataHora date)
{
    return static_cast<int>(static_cast<unsigned>(date.date().month()));
}

int diaDe(DataHora date)
{
    return static_cast<int>(static_cast<unsigned>(date.date().day()));
}

// The date moved by whole calendar months; nothing when it leaves the calendar's range.
std::optional<DataHora> somaMeses(DataHora date, int meses)
{
    return dateAdd(UnidadeTempo::Mes, meses, date);
}

// The first day of the month `meses` months after the date's month.
DataHora primeiroDoMes(DataHora date, int meses = 0)
{
    const year_month ym = year_month{date.date().year(), date.date().month()} + months{meses};
    return DataHora::fromDate(year_month_day{ym / 1});
}

// A monthly lookup on the open "Select * From Indices;" snapshot.
bool temMes(Recordset& indices, DataHora date)
{
    indices.findFirst(tabela_indice::criterioMes(anoDe(date), mesDe(date)));
    return !indices.noMatch();
}

// The month's figure; nothing when the table has no row for it or the row holds no number.
std::optional<double> indiceDoMes(Recordset& indices, DataHora date, const ConfiguracaoRegional& regional)
{
    if (!temMes(indices, date))
        return std::nullopt;
    return tabela_indice::campoNumerico(indices.field(QStringLiteral("Indice")), regional);
}

// "MAI/2011=0,43%; " or "MAI/2011=INEXISTENTE;" for each month of the period, gathered into lines of at
// most 60 characters after a leading blank; the last entry loses its separator and gets ".".
QStringList listaIndices(Recordset& indices, DataHora inicio, int meses,
                         const std::array<QString, 13>& nomesMeses, const ConfiguracaoRegional& regional)
{
    QStringList linhas;
    QString juntas;
    int separador = 0;  // characters of the last entry's separator
    for (int i = 0; i < meses; ++i) {
        const DataHora mes = primeiroDoMes(inicio, i);
        QString entrada = nomesMeses[static_cast<std::size_t>(mesDe(mes))].left(3).toUpper() + u'/' +
                          QString::number(anoDe(mes)) + u'=';
        if (const auto indice = indiceDoMes(indices, mes, regional)) {
            entrada += formatMask(*indice, kMascaraIndice, regional) + QStringLiteral("%; ");
            separador = 2;
        } else {
            entrada += QStringLiteral("INEXISTENTE;");
            separador = 1;
        }
        if (!juntas.isEmpty() && juntas.size() + entrada.size() > kLarguraListaIndices) {
            linhas.append(u' ' + juntas);
            juntas = entrada;
        } else {
            juntas += entrada;
        }
    }
    if (!juntas.isEmpty())
        linhas.append(u' ' + juntas.chopped(separador) + u'.');
    return linhas;
}

QString fatorTexto(double fator, const ConfiguracaoRegional& regional)
{
    return formatMask(fator, kMascaraFator, regional) + u'%';
}

QString doisDigitos(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

ResultadoReajusteAluguel falha(FalhaReajuste tipo, const QString& mensagem)
{
    return {tipo, mensagem, {}};
}

// The inputs once checks 1 to 5 passed; only verificaEntrada makes one.
class ReajusteVerificado {
  public:
    const EntradaReajusteAluguel& textos;
    ValorMonetario aluguel;
    DataHora data;
    const PeriodoReajuste& periodo;
    const TabelaReajuste& tabela;

  private:
    friend std::variant<ReajusteVerificado, ResultadoReajusteAluguel>
    verificaEntrada(const EntradaReajusteAluguel& e, const ConfiguracaoRegional& regional);
    ReajusteVerificado(const EntradaReajusteAluguel& e, ValorMonetario a, DataHora d,
                       const PeriodoReajuste& p, const TabelaReajuste& t)
        : textos(e), aluguel(a), data(d), periodo(p), tabela(t)
    {
    }
};

// Checks 1 to 5, in the window's order: the rent (a number inside the money range, not below zero:
// the box never holds a negative one), the date, its year, the period and the index.
std::variant<ReajusteVerificado, ResultadoReajusteAluguel>
verificaEntrada(const EntradaReajusteAluguel& e, const ConfiguracaoRegional& regional)
{
    const auto aluguel = readMoney(e.aluguel, regional);
    if (!aluguel || *aluguel < ValorMonetario())
        return falha(FalhaReajuste::Aluguel, QStringLiteral("Valor do Aluguel Inválido!"));
    const auto data = readDate(e.data, regional);
    if (!data)
        return falha(FalhaReajuste::Data, QStringLiteral("Data do Reajuste Inválida!"));
    if (anoDe(*data) < 1996)
        return falha(FalhaReajuste::Ano, QStringLiteral("Informe datas Acima de 1996!"));
    if (e.periodo < 0 || e.periodo >= static_cast<int>(kPeriodosReajuste.size()))
        return falha(FalhaReajuste::Periodo, QStringLiteral("Selecione o Período Temporal de Reajuste!"));
    if (!e.tabela)
        return falha(FalhaReajuste::Indice,
                     QStringLiteral("Selecione o Índice de Reajuste a ser Utilizado!"));
    return ReajusteVerificado(e, *aluguel, *data, kPeriodosReajuste[static_cast<std::size_t>(e.periodo)],
                              *e.tabela);
}

// The report's text, a line at a time.
class Texto {
  public:
    void linha(const QString& l = {}) { m_texto += l + kFimLinha; }
    const QString& texto() const { return m_texto; }

  private:
    QString m_texto;
};

// Check 6: the table must reach the month before the readjustment's month.
bool tabelaCobre(Database& database, DataHora data, const ConfiguracaoRegional& regional)
{
    Recordset indexador = database.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
    const auto ultimoMes =
        readDate(QStringLiteral("01/") + indexador.text(QStringLiteral("AtualizadoAte")), regional);
    return ultimoMes && primeiroDoMes(data, -1) <= *ultimoMes;
}

// The contract as typed, with the start of the period.
void dadosDoContrato(Texto& t, const ReajusteVerificado& v, DataHora inicio,
                     const ConfiguracaoRegional& regional)
{
    t.linha(QStringLiteral(" ---------------------[ DADOS DO CONTRATO ]--------------------"));
    t.linha();
    t.linha(QStringLiteral(" Aluguel ............: R$ ") + v.textos.aluguel);
    t.linha(QStringLiteral(" Início do Contrato .: ") + shortDateText(inicio, regional));
    t.linha(QStringLiteral(" Data do Reajuste ...: ") + v.textos.data);
    t.linha(QStringLiteral(" Índice Adotado .....: ") + v.tabela.descricao);
    t.linha(QStringLiteral(" Período Base .......: ") + QString::fromUtf8(v.periodo.nome));
    t.linha();
}

// The month of the readjustment: the old rent r0 up to the day before, the new one r1 from the day on.
void mesFracionado(Texto& t, ValorMonetario r0, ValorMonetario r1, DataHora data,
                   const ConfiguracaoRegional& regional)
{
    const int dia = diaDe(data);
    const int diasAntigos = dia - 1;
    const ValorMonetario parteAntiga =
        arredondaCentavos(ValorMonetario::fromDouble(r0.toDouble() / 30 * diasAntigos));
    const int ultimoDia = diaDe(UltimoDiaMes(data));
    const int diasNovos = dia == ultimoDia ? 1 : ultimoDia - dia;
    const ValorMonetario parteNova = ValorMonetario::fromDouble(r1.toDouble() / 30 * diasNovos);
    const auto coluna = [&regional](ValorMonetario valor) {
        return alinhaDireita(formatMask(valor, kMascaraValor, regional), kLarguraValorFracionado);
    };
    t.linha(QStringLiteral(" -------------[ VALOR PARA PAGAMENTO SE FRACIONADO ]-----------"));
    t.linha();
    t.linha(QStringLiteral(" Aluguel Antigo (") + doisDigitos(diasAntigos) +
            QStringLiteral(" dias) .............. R$ ") + coluna(parteAntiga));
    t.linha(QStringLiteral(" Aluguel Reajustado (") + doisDigitos(diasNovos) +
            QStringLiteral(" dias) .......... R$ ") + coluna(parteNova));
    t.linha(QString(41, u' ') + QString(16, u'-'));
    t.linha(QStringLiteral(" Valor do Aluguel no Mes de Reajuste ... R$ ") + coluna(parteAntiga + parteNova));
    t.linha();
}

// The readjustments after this one, every n months from the rent r1 on, while the table holds the month
// before each of them.
void proximosReajustes(Texto& t, Recordset& indices, const QString& pastaDados, const QString& arquivo,
                       ValorMonetario r1, DataHora data, int n, const ConfiguracaoRegional& regional)
{
    std::optional<DataHora> proximo = somaMeses(data, n);
    const auto coberto = [&](const std::optional<DataHora>& date) {
        const auto mesAnterior = date ? somaMeses(*date, -1) : std::nullopt;
        return mesAnterior && temMes(indices, *mesAnterior);
    };
    if (!coberto(proximo))
        return;
    t.linha(QStringLiteral(" --------------------[ PRÓXIMOS REAJUSTES ]--------------------"));
    t.linha();
    ValorMonetario anterior = r1;
    do {
        const ValorAtualizado proximoReajuste = AtualizaIndice(
            pastaDados, arquivo, anterior, 0, *somaMeses(*proximo, -n), *somaMeses(*proximo, -1), regional);
        const ValorMonetario r = std::max(proximoReajuste.valor, anterior);
        anterior = r;
        t.linha(QStringLiteral(" DATA ...........: ") + shortDateText(*proximo, regional));
        t.linha(QStringLiteral(" ÍNDICE .........: ") + fatorTexto(proximoReajuste.fator, regional));
        t.linha(QStringLiteral(" NOVO ALUGUEL ...: R$ ") + formatMask(r, kMascaraValor, regional));
        t.linha();
        proximo = somaMeses(*proximo, n);
    } while (coberto(proximo));
}

// Check 6 (the table's coverage) and the computation; database failures and amounts beyond the money
// range propagate.
ResultadoReajusteAluguel calcula(const ReajusteVerificado& v, const QString& pastaDados,
                                 const std::array<QString, 13>& nomesMeses,
                                 const ConfiguracaoRegional& regional)
{
    const int n = v.periodo.meses;
    const QString& arquivo = v.tabela.arquivo;
    Database database = Database::open(caminhoEm(pastaDados, arquivo));
    if (!tabelaCobre(database, v.data, regional))
        return falha(FalhaReajuste::Cobertura,
                     QStringLiteral("A tabela não possui os índices necessários para calcular o reajuste."));

    // Readjustments from 1996 on lie far inside the calendar's range.
    const DataHora inicio = *somaMeses(v.data, -n);
    const DataHora fim = *somaMeses(v.data, -1);
    const ValorMonetario r0 = v.aluguel;

    Texto t;
    dadosDoContrato(t, v, inicio, regional);
    t.linha(QStringLiteral(" --------------------[ CÁLCULO DO REAJUSTE ]-------------------"));
    t.linha();
    t.linha(QStringLiteral(" Índices Utilizados no Cálculo:"));
    Recordset indices = database.openRecordset(tabela_indice::kSelectIndices, RecordsetKind::Snapshot);
    for (const QString& l : listaIndices(indices, inicio, n, nomesMeses, regional))
        t.linha(l);
    t.linha();

    const ValorAtualizado reajuste = AtualizaIndice(pastaDados, arquivo, r0, 0, inicio, fim, regional);
    const ValorMonetario r1 = std::max(reajuste.valor, r0);
    t.linha(QStringLiteral(" Variação do Índice no Período ...: ") + fatorTexto(reajuste.fator, regional));
    t.linha(QStringLiteral(" Valor do Aluguel Reajustado .....: R$ ") +
            formatMask(r1, kMascaraValor, regional));
    t.linha();

    if (diaDe(v.data) != 1)
        mesFracionado(t, r0, r1, v.data, regional);
    proximosReajustes(t, indices, pastaDados, arquivo, r1, v.data, n, regional);
    return {FalhaReajuste::Nenhuma, {}, t.texto()};
}

// A series the rent readjustment offers: monthly percents up to a year after 1995.
bool serieListavel(const Recordset& indexador, const ConfiguracaoRegional& regional)
{
    const auto tipo = tabela_indice::campoNumerico(indexador.field(QStringLiteral("Tipo_Indice")), regional);
    if (tipo != 2 || indexador.text(QStringLiteral("Variacao")) != QLatin1String("M"))
        return false;
    const auto ano = readNumber(indexador.text(QStringLiteral("AtualizadoAte")).right(4), regional);
    return ano && *ano > 1995;
}

}  // namespace

std::vector<TabelaReajuste> listaTabelasReajuste(const QString& pasta, const ConfiguracaoRegional& regional)
{
    std::vector<TabelaReajuste> tabelas;
    const auto nomes = arquivosComPrefixo(pasta, QStringLiteral("IND00"));
    if (!nomes)
        return tabelas;
    for (const QString& nome : *nomes) {
        if (!nome.endsWith(QLatin1String(".MDB"), Qt::CaseInsensitive))
            continue;
        const QString caminho = caminhoEm(pasta, nome);
        try {
            Database database = Database::open(caminho);
            Recordset indexador =
                database.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
            if (!indexador.eof() && serieListavel(indexador, regional))
                tabelas.push_back({indexador.text(QStringLiteral("Descricao")), nome});
        } catch (const DatabaseError& e) {
            // The handles are closed by now. A damaged file goes, so that the update fetches it again;
            // one that is only locked or unreadable stays for a later opening.
            if (e.number() == erro_banco::kFormatoNaoReconhecido ||
                e.number() == erro_banco::kBancoDanificado)
                QFile::remove(caminho);
        }
    }
    return tabelas;
}

SaidaAluguel saidaAluguel(const QString& texto, const ConfiguracaoRegional& regional)
{
    const QString aparado = texto.trimmed();
    const auto valor = readMoney(aparado, regional);
    if (valor.naoNumero())
        return {aparado, false};
    // The amount the box would hold is its absolute value, so a negative amount is refused as well.
    if (valor.foraDaFaixa() || *valor > kAluguelMaximo || *valor < -kAluguelMaximo)
        return {aparado, true};
    return {formatMask(valor->abs(), kMascaraValor, regional), false};
}

ResultadoReajusteAluguel calculaReajusteAluguel(const EntradaReajusteAluguel& entrada,
                                                const QString& pastaDados,
                                                const std::array<QString, 13>& nomesMeses,
                                                const ConfiguracaoRegional& regional)
{
    const auto verificacao = verificaEntrada(entrada, regional);
    if (const auto* recusa = std::get_if<ResultadoReajusteAluguel>(&verificacao))
        return *recusa;
    try {
        return calcula(std::get<ReajusteVerificado>(verificacao), pastaDados, nomesMeses, regional);
    } catch (const EstouroMonetario&) {
        // A rent so large that the readjusted amounts leave the money range.
        return falha(FalhaReajuste::Aluguel, QStringLiteral("Valor do Aluguel Inválido!"));
    } catch (const DatabaseError& e) {
        return falha(
            FalhaReajuste::BancoDados,
            QStringLiteral("Não foi possível ler a tabela de índices %1; o reajuste não foi calculado.")
                    .arg(entrada.tabela ? entrada.tabela->arquivo : QString()) +
                kFimLinha + kFimLinha + e.description());
    }
}

}  // namespace zev
