#include "indices/core/ReajusteAluguel.h"

#include "indices/core/AtualizacaoMonetaria.h"
#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/core/Rotinas.h"
#include "shell/core/TextoRelatorio.h"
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

// Check 6 (the table's coverage) and the computation; database failures and amounts beyond the money
// range propagate.
ResultadoReajusteAluguel calcula(const ReajusteVerificado& v, const QString& pastaDados,
                                 const std::array<QString, 13>& nomesMeses,
                                 const ConfiguracaoRegional& regional)
{
    const EntradaReajusteAluguel& e = v.textos;
    const DataHora data = v.data;
    const PeriodoReajuste& periodo = v.periodo;
    const int n = periodo.meses;
    const QString& arquivo = v.tabela.arquivo;

    // Coverage: the table must reach the month before the readjustment's month.
    Database database = Database::open(caminhoEm(pastaDados, arquivo));
    {
        Recordset indexador =
            database.openRecordset(tabela_indice::kSelectIndexador, RecordsetKind::Snapshot);
        const auto ultimoMes =
            readDate(QStringLiteral("01/") + indexador.text(QStringLiteral("AtualizadoAte")), regional);
        if (!ultimoMes || primeiroDoMes(data, -1) > *ultimoMes)
            return falha(
                FalhaReajuste::Cobertura,
                QStringLiteral("A tabela não possui os índices necessários para calcular o reajuste."));
    }

    // Readjustments from 1996 on lie far inside the calendar's range.
    const DataHora inicio = *somaMeses(data, -n);
    const DataHora fim = *somaMeses(data, -1);
    const ValorMonetario r0 = v.aluguel;

    QString texto;
    const auto linha = [&texto](const QString& l = {}) { texto += l + kFimLinha; };

    linha(QStringLiteral(" ---------------------[ DADOS DO CONTRATO ]--------------------"));
    linha();
    linha(QStringLiteral(" Aluguel ............: R$ ") + e.aluguel);
    linha(QStringLiteral(" Início do Contrato .: ") + shortDateText(inicio, regional));
    linha(QStringLiteral(" Data do Reajuste ...: ") + e.data);
    linha(QStringLiteral(" Índice Adotado .....: ") + v.tabela.descricao);
    linha(QStringLiteral(" Período Base .......: ") + QString::fromUtf8(periodo.nome));
    linha();
    linha(QStringLiteral(" --------------------[ CÁLCULO DO REAJUSTE ]-------------------"));
    linha();
    linha(QStringLiteral(" Índices Utilizados no Cálculo:"));

    Recordset indices = database.openRecordset(tabela_indice::kSelectIndices, RecordsetKind::Snapshot);
    for (const QString& l : listaIndices(indices, inicio, n, nomesMeses, regional))
        linha(l);
    linha();

    const ValorAtualizado reajuste = AtualizaIndice(pastaDados, arquivo, r0, 0, inicio, fim, regional);
    const ValorMonetario r1 = std::max(reajuste.valor, r0);
    linha(QStringLiteral(" Variação do Índice no Período ...: ") + fatorTexto(reajuste.fator, regional));
    linha(QStringLiteral(" Valor do Aluguel Reajustado .....: R$ ") +
          formatMask(r1, kMascaraValor, regional));
    linha();

    // The month of the readjustment: the old rent up to the day before, the new one from the day on.
    if (const int dia = diaDe(data); dia != 1) {
        const int diasAntigos = dia - 1;
        const ValorMonetario parteAntiga =
            arredondaCentavos(ValorMonetario::fromDouble(r0.toDouble() / 30 * diasAntigos));
        const int ultimoDia = diaDe(UltimoDiaMes(data));
        const int diasNovos = dia == ultimoDia ? 1 : ultimoDia - dia;
        const ValorMonetario parteNova = ValorMonetario::fromDouble(r1.toDouble() / 30 * diasNovos);
        const auto coluna = [&regional](ValorMonetario valor) {
            return alinhaDireita(formatMask(valor, kMascaraValor, regional), kLarguraValorFracionado);
        };
        linha(QStringLiteral(" -------------[ VALOR PARA PAGAMENTO SE FRACIONADO ]-----------"));
        linha();
        linha(QStringLiteral(" Aluguel Antigo (") + doisDigitos(diasAntigos) +
              QStringLiteral(" dias) .............. R$ ") + coluna(parteAntiga));
        linha(QStringLiteral(" Aluguel Reajustado (") + doisDigitos(diasNovos) +
              QStringLiteral(" dias) .......... R$ ") + coluna(parteNova));
        linha(QString(41, u' ') + QString(16, u'-'));
        linha(QStringLiteral(" Valor do Aluguel no Mes de Reajuste ... R$ ") +
              coluna(parteAntiga + parteNova));
        linha();
    }

    // Next readjustments, while the table holds the month before each of them.
    std::optional<DataHora> proximo = somaMeses(data, n);
    const auto coberto = [&](const std::optional<DataHora>& date) {
        const auto mesAnterior = date ? somaMeses(*date, -1) : std::nullopt;
        return mesAnterior && temMes(indices, *mesAnterior);
    };
    if (coberto(proximo)) {
        linha(QStringLiteral(" --------------------[ PRÓXIMOS REAJUSTES ]--------------------"));
        linha();
        ValorMonetario anterior = r1;
        do {
            const ValorAtualizado proximoReajuste =
                AtualizaIndice(pastaDados, arquivo, anterior, 0, *somaMeses(*proximo, -n),
                               *somaMeses(*proximo, -1), regional);
            const ValorMonetario r = std::max(proximoReajuste.valor, anterior);
            anterior = r;
            linha(QStringLiteral(" DATA ...........: ") + shortDateText(*proximo, regional));
            linha(QStringLiteral(" ÍNDICE .........: ") + fatorTexto(proximoReajuste.fator, regional));
            linha(QStringLiteral(" NOVO ALUGUEL ...: R$ ") + formatMask(r, kMascaraValor, regional));
            linha();
            proximo = somaMeses(*proximo, n);
        } while (coberto(proximo));
    }
    return {FalhaReajuste::Nenhuma, {}, texto};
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
