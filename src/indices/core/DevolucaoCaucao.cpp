#include "indices/core/DevolucaoCaucao.h"

#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/core/Juros.h"
#include "indices/core/TabelaIndice.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/core/Globais.h"
#include "shell/core/Reformatacao.h"
#include "shell/core/TextoRelatorio.h"

namespace zev {

namespace {

// Deposits and rents above this are refused (the limit itself passes).
const ValorMonetario kValorMaximo = ValorMonetario::fromRaw(9'999'999LL * 10'000);

// The amount a box holds when it reads as a number that fits the money range.
std::optional<ValorMonetario> valor(const QString& text, const ConfiguracaoRegional& regional)
{
    try {
        return readMoney(text, regional);
    } catch (const EstouroMonetario&) {
        return std::nullopt;
    }
}

bool valorAceito(const QString& text, const ConfiguracaoRegional& regional)
{
    const auto amount = valor(text, regional);
    return amount && *amount <= kValorMaximo && *amount != ValorMonetario();
}

bool linhaPreenchida(const AluguelEmAberto& linha)
{
    return !linha.vencimento.isEmpty() || !linha.aluguel.isEmpty() || !linha.multa.isEmpty();
}

// A computation that ends without a result, with what the user is told.
struct Falha {
    QString mensagem;
    bool erro = true;
};

// A month the computation needs is missing from a table.
Falha semIndice(const QString& mensagem)
{
    return Falha{mensagem, false};
}

// One index table opened for the checks, as a snapshot of "Select * From Indices;".
class TabelaVerificada {
  public:
    TabelaVerificada(const QString& arquivo, const QString& nome) : m_nome(nome)
    {
        try {
            m_banco = Database::open(caminhoEm(CaminhoDados, arquivo));
            m_indices.emplace(m_banco->openRecordset(tabela_indice::kSelectIndices, RecordsetKind::Snapshot));
        } catch (const DatabaseError& e) {
            throw Falha{naoLida(e)};
        }
    }

    // Moves to the first row of the date's month; false when the table has none.
    bool temMes(DataHora data)
    {
        const auto ymd = data.date();
        try {
            m_indices->findFirst(tabela_indice::criterioMes(
                static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month()))));
            return !m_indices->noMatch();
        } catch (const DatabaseError& e) {
            throw Falha{naoLida(e)};
        }
    }

    // The Indice of the row found.
    std::optional<double> indice(const ConfiguracaoRegional& regional) const
    {
        try {
            return tabela_indice::campoNumerico(m_indices->field(QStringLiteral("Indice")), regional);
        } catch (const DatabaseError& e) {
            throw Falha{naoLida(e)};
        }
    }

  private:
    QString naoLida(const DatabaseError& e) const
    {
        return QStringLiteral("Não foi possível ler a tabela de índices %1.\n%2")
            .arg(m_nome, e.description());
    }

    QString m_nome;
    std::optional<Database> m_banco;
    std::optional<Recordset> m_indices;
};

// The checks of both tables: every month the computation reads must be there. Gives L, the court
// table's figure for the return month (only looked up when a rent row is filled).
double verificaTabelas(const EntradaCaucao& e, DataHora deposito, DataHora devolucao,
                       const ConfiguracaoRegional& regional)
{
    {
        TabelaVerificada poupanca(kTabelaCaucao, e.indiceCaucao);
        if (!poupanca.temMes(deposito))
            throw semIndice(QStringLiteral("Não existe o índice referente a data do depósito"));
        if (!poupanca.temMes(devolucao))
            throw semIndice(
                QStringLiteral("Não existe o índice da data de devolução, para atualizar o valor da caução"));
    }
    TabelaVerificada tjsp(kTabelaAluguel, e.indiceAluguel);
    double fatorMultiplicacao = 0;
    bool algumaLinha = false;
    for (const AluguelEmAberto& linha : e.alugueis) {
        if (!linhaPreenchida(linha))
            continue;
        if (!algumaLinha) {
            algumaLinha = true;
            if (!tjsp.temMes(devolucao))
                throw semIndice(
                    QStringLiteral("Não existe o índice da data de devolução para atualizar os alugueres"));
            const auto indice = tjsp.indice(regional);
            if (!indice)
                throw Falha{
                    QStringLiteral("O índice da data de devolução na tabela %1 está vazio ou não é um "
                                   "número.")
                        .arg(e.indiceAluguel)};
            fatorMultiplicacao = *indice;
        }
        if (!tjsp.temMes(*readDate(linha.vencimento, regional)))
            throw semIndice(QStringLiteral("Não existe o índice para atualizar o Aluguel ref. ") +
                            linha.aluguel);
    }
    return fatorMultiplicacao;
}

ValorMonetario atualiza(const QString& arquivo, const QString& nome, ValorMonetario valor,
                        const QString& inicio, const QString& fim, const ConfiguracaoRegional& regional)
{
    try {
        return AtualizaIndice(arquivo, valor, 0, inicio, fim, regional);
    } catch (const DatabaseError& e) {
        throw Falha{
            QStringLiteral("Não foi possível ler a tabela de índices %1.\n%2").arg(nome, e.description())};
    }
}

QString texto(const QString& prefixo, const QString& valor)
{
    return prefixo + valor + kFimLinha;
}

QString calcula(const EntradaCaucao& e, const ConfiguracaoRegional& regional,
                std::array<std::optional<ValorMonetario>, 3>& totais)
{
    const DataHora deposito = *readDate(e.deposito, regional);
    const DataHora devolucao = *readDate(e.devolucao, regional);
    const double fatorMultiplicacao = verificaTabelas(e, deposito, devolucao, regional);

    // The deposit, never returned below its own amount carried into the return day's currency.
    const ValorMonetario caucao = *valor(e.caucao, regional);
    ValorMonetario atualizada =
        atualiza(kTabelaCaucao, e.indiceCaucao, caucao, e.deposito, e.devolucao, regional);
    const double percentualCaucao = FatorIndice;
    const ValorMonetario piso = ConverteMoeda(deposito, devolucao, caucao, regional);
    if (atualizada < piso)
        atualizada = piso;

    QString t;
    t += texto(QStringLiteral("--------------------[ DADOS DO CONTRATO ]---------------------"), {});
    t += kFimLinha;
    t += texto(QStringLiteral("Valor da Caução............: R$ "), e.caucao);
    t += texto(QStringLiteral("Data do Depósito...........: "), e.deposito);
    t += texto(QStringLiteral("Data da Devolução..........: "), e.devolucao);
    t += texto(QStringLiteral("Índice de Atualização......: "), e.indiceCaucao);
    t += texto(QStringLiteral("Percentual de Atualização..: "),
               formatMask(percentualCaucao, QStringLiteral("0.0000"), regional) + u'%');
    t += texto(QStringLiteral("Valor Atualizado...........: R$ "),
               formatMask(atualizada, kMascaraValor, regional));

    ValorMonetario soma;
    QString resumo;
    for (size_t i = 0; i < e.alugueis.size(); ++i) {
        const AluguelEmAberto& linha = e.alugueis[i];
        if (!linhaPreenchida(linha))
            continue;
        const ValorMonetario aluguel = *valor(linha.aluguel, regional);
        const std::optional<ValorMonetario> multa = valor(linha.multa, regional);
        const ValorMonetario base = multa ? aluguel + *multa : aluguel;
        const ValorMonetario atualizado =
            atualiza(kTabelaAluguel, e.indiceAluguel, base, linha.vencimento, e.devolucao, regional);
        const double fatorDivisao = FatorIndice;
        if (atualizado == ValorMonetario())
            throw Falha{
                QStringLiteral("Não foi possível atualizar o Aluguel ref. %1 pela tabela %2: falta ou "
                               "é zero um índice de que o cálculo precisa.")
                    .arg(linha.aluguel, e.indiceAluguel)};

        t += kFimLinha;
        t += texto(QStringLiteral("-------------------[ ALUGUEL EM ABERTO ]----------------------"), {});
        t += kFimLinha;
        t += texto(QStringLiteral("Vencimento.................: "), linha.vencimento);
        t += texto(QStringLiteral("Valor......................: R$ "), alinhaDireita(linha.aluguel, 13));
        if (multa) {
            t += texto(QStringLiteral("Multa......................: R$ "), alinhaDireita(linha.multa, 13));
            t += texto(QStringLiteral("                                -------------"), {});
            t += texto(QStringLiteral("Soma.......................: R$ "),
                       alinhaDireita(formatMask(base, kMascaraValor, regional), 13));
        }
        t += kFimLinha;
        t += texto(QStringLiteral("Índice de Atualização......: "), e.indiceAluguel);
        t += texto(QStringLiteral("Fator de Divisão...........: "), generalNumber(fatorDivisao));
        t += texto(QStringLiteral("Fator de Multiplicação.....: "), generalNumber(fatorMultiplicacao));
        t += texto(QStringLiteral("Valor Atualizado...........: R$ "),
                   formatMask(atualizado, kMascaraValor, regional));
        t += kFimLinha;

        ValorMonetario juros;
        if (linha.juros) {
            // 1 % a month, simple, whole months stepped from the due date, on the rent alone.
            juros = CalculaJuros(1, 1, 0, 1, 0, linha.vencimento, aluguel, linha.vencimento, e.devolucao,
                                 regional);
            t += texto(QStringLiteral("Juros - Taxa Mensal........: 1%"), {});
            t += texto(QStringLiteral("Juros - Meses de Atraso....: "), generalNumber(PeriodosJuros));
            t +=
                texto(QStringLiteral("Juros - Percentual.........: "), generalNumber(PercentualJuros) + u'%');
            t += texto(QStringLiteral("Juros - Valor da Mora......: R$ "),
                       formatMask(juros, kMascaraValor, regional));
            t += kFimLinha;
        }
        const ValorMonetario total = atualizado + juros;
        totais[i] = total;
        soma = soma + total;
        t += texto(QStringLiteral("Total a Pagar..............: R$ "),
                   formatMask(total, kMascaraValor, regional));
        resumo +=
            texto(QStringLiteral("Aluguel Ref. ") + linha.vencimento + QStringLiteral(" Atualizado.: R$ "),
                  alinhaDireita(formatMask(total, kMascaraValor, regional), 14) + QStringLiteral(" (-)"));
    }

    const ValorMonetario saldo = atualizada - soma;
    t += kFimLinha;
    t += texto(QStringLiteral("-------------------[ RESULTADO DO CÁLCULO ]----------------------"), {});
    t += kFimLinha;
    t += texto(QStringLiteral("Valor da Caução Atualizado ........: R$ "),
               alinhaDireita(formatMask(atualizada, kMascaraValor, regional), 14));
    t += resumo;
    t += soma != ValorMonetario()
             ? texto(QStringLiteral("                                     -----------------"), {})
             : kFimLinha;
    if (saldo > ValorMonetario())
        t += texto(QStringLiteral("Saldo a ser RESTITUÍDO ao Locatário: R$ "),
                   alinhaDireita(formatMask(saldo, kMascaraValor, regional), 14) + QStringLiteral(" (+)"));
    else
        t += texto(QStringLiteral("Saldo a ser PAGO pelo Locatário....: R$ "),
                   alinhaDireita(formatMask(saldo.abs(), kMascaraValor, regional), 14) +
                       QStringLiteral(" (-)"));
    t += kFimLinha;
    t += texto(QStringLiteral("Observações: -> Valores Atualizados até "),
               shortDateText(UltimoDiaMes(devolucao), regional));
    bool algumJuros = false, algumaMulta = false;
    for (const AluguelEmAberto& linha : e.alugueis) {
        algumJuros = algumJuros || linha.juros;
        algumaMulta = algumaMulta || readsAsNumber(linha.multa, regional);
    }
    if (algumJuros) {
        t += texto(QStringLiteral("             -> Juros de Mora calculados a cada mês vencido"), {});
        if (algumaMulta)
            t +=
                texto(QStringLiteral("             -> O valor da Multa não incidiu no cálculo do Juros"), {});
    }
    return t;
}

}  // namespace

std::optional<RecusaCaucao> verificaEntradaCaucao(EntradaCaucao& e, const ConfiguracaoRegional& regional)
{
    if (!valorAceito(e.caucao, regional))
        return RecusaCaucao{QStringLiteral("Valor da Caução Inválido"), CampoCaucao::V_Caucao};
    const auto deposito = readDate(e.deposito, regional);
    if (!deposito)
        return RecusaCaucao{QStringLiteral("Data do Depósito Inválida"), CampoCaucao::Deposito};
    const auto devolucao = readDate(e.devolucao, regional);
    if (!devolucao)
        return RecusaCaucao{QStringLiteral("Data da Devolução Inválida"), CampoCaucao::Devolucao};
    if (*deposito > *devolucao)
        return RecusaCaucao{QStringLiteral("Data da Devolução não pode ser inferior a do Depósito"),
                            CampoCaucao::Devolucao};

    for (AluguelEmAberto& linha : e.alugueis) {
        linha.vencimento = linha.vencimento.trimmed();
        linha.aluguel = linha.aluguel.trimmed();
        linha.multa = linha.multa.trimmed();
        if (!linhaPreenchida(linha))
            continue;
        if (!readsAsDate(linha.vencimento, regional))
            return RecusaCaucao{QStringLiteral("Data de Vencimento Inválida")};
        if (!valorAceito(linha.aluguel, regional))
            return RecusaCaucao{QStringLiteral("Valor do Aluguel Inválido")};
        if (linha.multa.isEmpty())
            continue;
        const auto multa = valor(linha.multa, regional);
        if (!multa)
            return RecusaCaucao{QStringLiteral("Valor da Multa Inválido")};
        if (*multa > *valor(linha.aluguel, regional))
            return RecusaCaucao{QStringLiteral("Valor da Multa não pode ser Maior que o Aluguel")};
        if (*multa == ValorMonetario())
            linha.multa.clear();
    }
    return std::nullopt;
}

ResultadoCaucao calculaCaucao(const EntradaCaucao& entrada, const ConfiguracaoRegional& regional)
{
    ResultadoCaucao resultado;
    try {
        resultado.texto = calcula(entrada, regional, resultado.totais);
    } catch (const Falha& falha) {
        resultado = {};
        resultado.mensagem = falha.mensagem;
        resultado.erro = falha.erro;
    } catch (const EstouroMonetario&) {
        resultado = {};
        resultado.mensagem =
            QStringLiteral("Os valores atualizados ultrapassam o limite de cálculo do programa.");
    }
    return resultado;
}

}  // namespace zev
