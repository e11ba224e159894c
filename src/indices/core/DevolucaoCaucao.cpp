/*
 * Works out what happens to a rental deposit when it is returned. The deposit is updated by one
 * index table from the deposit date to the return date. Each open rent is updated by another
 * table, with an optional fine and late interest, and subtracted. All of it is laid out as report
 * text. verificaEntradaCaucao must run first: it trims and checks the typed fields and builds the
 * EntradaCaucaoVerificada that calculaCaucao reads. calculaCaucao checks that both tables hold
 * every month it will read, updates the deposit, then each filled rent row in order, and ends with
 * the balance; any step can stop it with a Falha whose message and error flag replace the text.
 */
#include "indices/core/DevolucaoCaucao.h"

#include "indices/core/AtualizacaoMonetaria.h"
#include "indices/core/Juros.h"
#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Datas.h"
#include "platform/core/Numeros.h"
#include "shell/rotinas/Reformatacao.h"
#include "shell/rotinas/TextoRelatorio.h"
#include "tabelas/TabelaIndice.h"

namespace zev {

namespace {

// Deposits and rents above this are refused (the limit itself passes).
const ValorMonetario kValorMaximo = ValorMonetario::fromRaw(9'999'999LL * 10'000);

// A deposit or rent from 0,01 up to the limit. The boxes hold their amounts without a sign once left,
// so a negative amount is refused as a text that is not numeric is.
bool valorAceito(const Leitura<ValorMonetario>& amount)
{
    // Amounts are held in ten-thousandths, so the limit is 9 999 999,0000. For example, 9 999
    // 999,00 passes, while 9 999 999,01 and 0,00 are refused.
    return amount && *amount <= kValorMaximo && *amount > ValorMonetario();
}

// Called after the fields are trimmed, so a row of blanks counts as empty. The interest flag alone
// does not make a row filled.
bool linhaPreenchida(const AluguelEmAberto& linha)
{
    return !linha.vencimento.isEmpty() || !linha.aluguel.isEmpty() || !linha.multa.isEmpty();
}

// A computation that ends without a result, with what the user is told.
struct Falha {
    // Text given back to the caller in place of the report.
    QString mensagem;
    // True for failures to read or compute. A missing month is reported with false, through
    // semIndice.
    bool erro = true;
};

// A month the computation needs is missing from a table.
Falha semIndice(const QString& mensagem)
{
    return Falha{mensagem, false};
}

Falha naoLida(const QString& nome, const DatabaseError& e)
{
    // The table is named by the user-facing index name, not its file. The flag keeps its default
    // of true, marking an error.
    return Falha{
        QStringLiteral("Não foi possível ler a tabela de índices %1.\n%2").arg(nome, e.description())};
}

// Moves to the first row of the date's month; false when the table has none.
bool temMes(Recordset& indices, DataHora data)
{
    const auto ymd = data.date();
    // findFirst moves the recordset to the match. Later reads of fields, such as Indice in
    // verificaTabelas, come from that row, so the lookup must come right before the read.
    indices.findFirst(tabela_indice::criterioMes(static_cast<int>(ymd.year()),
                                                 static_cast<int>(static_cast<unsigned>(ymd.month()))));
    return !indices.noMatch();
}

// Runs `verifica` over a snapshot of "Select * From Indices;" of one table: what it finds missing, or
// the table's failure to be read. The table is closed on every way out.
template <typename Verifica>
std::optional<Falha> verificaTabela(const QString& pastaDados, const QString& arquivo, const QString& nome,
                                    Verifica&& verifica)
{
    try {
        // The database and recordset are locals of the try block. They are destroyed after
        // verifica's result is built, whether it returns or throws.
        Database banco = Database::open(caminhoEm(pastaDados, arquivo));
        Recordset indices = banco.openRecordset(tabela_indice::kSelectIndices, RecordsetKind::Snapshot);
        return verifica(indices);
    } catch (const DatabaseError& e) {
        return naoLida(nome, e);
    }
}

// The checks of both tables: every month the computation reads must be there. Gives L, the court
// table's figure for the return month (only looked up when a rent row is filled).
std::variant<double, Falha> verificaTabelas(const EntradaCaucaoVerificada& e, const QString& pastaDados,
                                            const ConfiguracaoRegional& regional)
{
    // e carries the verified dates; t carries the typed texts, including the tables' display
    // names.
    const EntradaCaucao& t = e.textos();
    const auto falhaPoupanca = verificaTabela(
        pastaDados, kTabelaCaucao, t.indiceCaucao, [&](Recordset& poupanca) -> std::optional<Falha> {
            // The engine needs the deposit month's first row as its start period and the return
            // month's row as its end. Checking here turns a silent 0 result into a message.
            if (!temMes(poupanca, e.deposito()))
                return semIndice(QStringLiteral("Não existe o índice referente a data do depósito"));
            if (!temMes(poupanca, e.devolucao()))
                return semIndice(QStringLiteral(
                    "Não existe o índice da data de devolução, para atualizar o valor da caução"));
            return std::nullopt;
        });
    if (falhaPoupanca)
        return *falhaPoupanca;

    // Stays 0 when no rent row is filled. The rent table is still opened, so an unreadable rent
    // table fails the computation even then.
    double fatorMultiplicacao = 0;
    const auto falhaTjsp = verificaTabela(
        pastaDados, kTabelaAluguel, t.indiceAluguel, [&](Recordset& tjsp) -> std::optional<Falha> {
            bool algumaLinha = false;
            for (const std::optional<AluguelVerificado>& linha : e.alugueis()) {
                if (!linha)
                    continue;
                // The return month is looked up once, on the first filled row. It is not looked up
                // at all when no rent is open.
                if (!algumaLinha) {
                    algumaLinha = true;
                    if (!temMes(tjsp, e.devolucao()))
                        return semIndice(QStringLiteral(
                            "Não existe o índice da data de devolução para atualizar os alugueres"));
                    const auto indice =
                        tabela_indice::campoNumerico(tjsp.field(QStringLiteral("Indice")), regional);
                    if (!indice)
                        return Falha{
                            QStringLiteral("O índice da data de devolução na tabela %1 está vazio ou não "
                                           "é um número.")
                                .arg(t.indiceAluguel)};
                    // Only printed in each rent's section as "Fator de Multiplicação". The update
                    // itself runs inside AtualizaIndice.
                    fatorMultiplicacao = *indice;
                }
                // Each filled row's due month must exist, because it is the start period of that
                // rent's update.
                if (!temMes(tjsp, linha->vencimento))
                    return semIndice(QStringLiteral("Não existe o índice para atualizar o Aluguel ref. ") +
                                     linha->textos.aluguel);
            }
            return std::nullopt;
        });
    if (falhaTjsp)
        return *falhaTjsp;
    return fatorMultiplicacao;
}

std::variant<ValorAtualizado, Falha> atualiza(const QString& pastaDados, const QString& arquivo,
                                              const QString& nome, ValorMonetario valor,
                                              const QString& inicio, const QString& fim,
                                              const ConfiguracaoRegional& regional)
{
    try {
        // A surcharge of 0 leaves the amount unraised, since the engine applies a surcharge only
        // above 0. Only DatabaseError is caught here; a money overflow passes up to calculaCaucao.
        return AtualizaIndice(pastaDados, arquivo, valor, 0, inicio, fim, regional);
    } catch (const DatabaseError& e) {
        return naoLida(nome, e);
    }
}

QString texto(const QString& prefixo, const QString& valor)
{
    return prefixo + valor + kFimLinha;
}

// The deposit updated by its index, never below its own amount carried into the return day's currency,
// and the percent of the update.
struct CaucaoAtualizada {
    ValorMonetario valor;
    double percentual = 0;
};

std::variant<CaucaoAtualizada, Falha> atualizaCaucao(const EntradaCaucaoVerificada& v,
                                                     const QString& pastaDados,
                                                     const ConfiguracaoRegional& regional)
{
    const EntradaCaucao& e = v.textos();
    const auto atualizada =
        atualiza(pastaDados, kTabelaCaucao, e.indiceCaucao, v.caucao(), e.deposito, e.devolucao, regional);
    // A Falha is passed through unchanged so the caller can show it.
    if (const auto* falha = std::get_if<Falha>(&atualizada))
        return *falha;
    // fator is what the engine found on the way. For a percent table it is the compounded percent
    // of the span, shown as "Percentual de Atualização".
    CaucaoAtualizada c{std::get<ValorAtualizado>(atualizada).valor,
                       std::get<ValorAtualizado>(atualizada).fator};
    // The deposit's face value, carried across any currency changes between the two dates. For
    // example, an index that fell over the span cannot bring the deposit below this amount.
    const ValorMonetario piso = ConverteMoeda(v.deposito(), v.devolucao(), v.caucao());
    if (c.valor < piso)
        c.valor = piso;
    return c;
}

QString textoContrato(const EntradaCaucao& e, const CaucaoAtualizada& caucao,
                      const ConfiguracaoRegional& regional)
{
    QString t;
    // The header line gets an empty value, so texto only adds the line break.
    t += texto(QStringLiteral("--------------------[ DADOS DO CONTRATO ]---------------------"), {});
    t += kFimLinha;
    t += texto(QStringLiteral("Valor da Caução............: R$ "), e.caucao);
    t += texto(QStringLiteral("Data do Depósito...........: "), e.deposito);
    t += texto(QStringLiteral("Data da Devolução..........: "), e.devolucao);
    t += texto(QStringLiteral("Índice de Atualização......: "), e.indiceCaucao);
    t += texto(QStringLiteral("Percentual de Atualização..: "),
               formatMask(caucao.percentual, QStringLiteral("0.0000"), regional) + u'%');
    t += texto(QStringLiteral("Valor Atualizado...........: R$ "),
               formatMask(caucao.valor, kMascaraValor, regional));
    return t;
}

// One open rent: its section of the text, its line of the summary and its total to pay.
struct AluguelCalculado {
    QString texto;
    QString resumo;
    ValorMonetario total;
};

std::variant<AluguelCalculado, Falha> calculaAluguel(const EntradaCaucao& e,
                                                     const AluguelVerificado& verificado,
                                                     double fatorMultiplicacao, const QString& pastaDados,
                                                     const ConfiguracaoRegional& regional)
{
    const AluguelEmAberto& linha = verificado.textos;
    const ValorMonetario aluguel = verificado.aluguel;
    const std::optional<ValorMonetario> multa = verificado.multa;
    // The fine joins the base that is updated by the index. Interest below is worked out on the
    // rent alone.
    const ValorMonetario base = multa ? aluguel + *multa : aluguel;
    const auto aluguelAtualizado =
        atualiza(pastaDados, kTabelaAluguel, e.indiceAluguel, base, linha.vencimento, e.devolucao, regional);
    if (const auto* falha = std::get_if<Falha>(&aluguelAtualizado))
        return *falha;
    const ValorMonetario atualizado = std::get<ValorAtualizado>(aluguelAtualizado).valor;
    const double fatorDivisao = std::get<ValorAtualizado>(aluguelAtualizado).fator;
    // Rents are accepted only above 0, so a 0 here comes from the engine. That happens when a
    // figure it needs is missing or zero, or when the amount leaves the money range.
    if (atualizado == ValorMonetario())
        return Falha{QStringLiteral("Não foi possível atualizar o Aluguel ref. %1 pela tabela %2: falta ou "
                                    "é zero um índice de que o cálculo precisa.")
                         .arg(linha.aluguel, e.indiceAluguel)};

    QString t;
    t += kFimLinha;
    t += texto(QStringLiteral("-------------------[ ALUGUEL EM ABERTO ]----------------------"), {});
    t += kFimLinha;
    t += texto(QStringLiteral("Vencimento.................: "), linha.vencimento);
    // The rent and fine are shown as the user typed them, trimmed and right-aligned to 13 columns.
    // Only the sum is reformatted with the mask.
    t += texto(QStringLiteral("Valor......................: R$ "), alinhaDireita(linha.aluguel, 13));
    if (multa) {
        t += texto(QStringLiteral("Multa......................: R$ "), alinhaDireita(linha.multa, 13));
        t += texto(QStringLiteral("                                -------------"), {});
        t += texto(QStringLiteral("Soma.......................: R$ "),
                   alinhaDireita(formatMask(base, kMascaraValor, regional), 13));
    }
    t += kFimLinha;
    t += texto(QStringLiteral("Índice de Atualização......: "), e.indiceAluguel);
    // Under a level table this is the due month's level that divides the amount. It is 0 when the
    // due date is after the return date, because the engine then returns the amount unchanged.
    t += texto(QStringLiteral("Fator de Divisão...........: "), generalNumber(fatorDivisao));
    t += texto(QStringLiteral("Fator de Multiplicação.....: "), generalNumber(fatorMultiplicacao));
    t += texto(QStringLiteral("Valor Atualizado...........: R$ "),
               formatMask(atualizado, kMascaraValor, regional));
    t += kFimLinha;

    JurosCalculados juros;
    if (linha.juros) {
        // 1 % a month, simple, whole months stepped from the due date, on the rent alone.
        juros =
            CalculaJuros(1, 1, 0, 1, 0, linha.vencimento, aluguel, linha.vencimento, e.devolucao, regional);
        t += texto(QStringLiteral("Juros - Taxa Mensal........: 1%"), {});
        t += texto(QStringLiteral("Juros - Meses de Atraso....: "), generalNumber(juros.periodos));
        t += texto(QStringLiteral("Juros - Percentual.........: "), generalNumber(juros.percentual) + u'%');
        t += texto(QStringLiteral("Juros - Valor da Mora......: R$ "),
                   formatMask(juros.valor, kMascaraValor, regional));
        t += kFimLinha;
    }
    const ValorMonetario total = atualizado + juros.valor;
    t +=
        texto(QStringLiteral("Total a Pagar..............: R$ "), formatMask(total, kMascaraValor, regional));
    // Marked "(-)" because the result section lists each rent as a subtraction from the updated
    // deposit.
    const QString resumo =
        texto(QStringLiteral("Aluguel Ref. ") + linha.vencimento + QStringLiteral(" Atualizado.: R$ "),
              alinhaDireita(formatMask(total, kMascaraValor, regional), 14) + QStringLiteral(" (-)"));
    return AluguelCalculado{t, resumo, total};
}

// The updated deposit less the rents' totals (soma), each rent's line of the summary (resumo) and the
// notes.
QString textoResultado(const EntradaCaucaoVerificada& v, ValorMonetario atualizada, ValorMonetario soma,
                       const QString& resumo, const ConfiguracaoRegional& regional)
{
    const EntradaCaucao& e = v.textos();
    const ValorMonetario saldo = atualizada - soma;
    QString t;
    t += kFimLinha;
    t += texto(QStringLiteral("-------------------[ RESULTADO DO CÁLCULO ]----------------------"), {});
    t += kFimLinha;
    t += texto(QStringLiteral("Valor da Caução Atualizado ........: R$ "),
               alinhaDireita(formatMask(atualizada, kMascaraValor, regional), 14));
    t += resumo;
    // The separator under the list appears only when some rent was summed. Otherwise a blank line
    // takes its place.
    t += soma != ValorMonetario()
             ? texto(QStringLiteral("                                     -----------------"), {})
             : kFimLinha;
    // Only a positive balance is returned to the tenant. Zero or less is shown as owed by the
    // tenant, as its absolute value. For example, a deposit of 1 000,00 less rents of 1 200,00
    // shows 200,00 to be paid.
    if (saldo > ValorMonetario())
        t += texto(QStringLiteral("Saldo a ser RESTITUÍDO ao Locatário: R$ "),
                   alinhaDireita(formatMask(saldo, kMascaraValor, regional), 14) + QStringLiteral(" (+)"));
    else
        t += texto(QStringLiteral("Saldo a ser PAGO pelo Locatário....: R$ "),
                   alinhaDireita(formatMask(saldo.abs(), kMascaraValor, regional), 14) +
                       QStringLiteral(" (-)"));
    t += kFimLinha;
    // Values are stated as updated to the end of the return month. For example, a return on 10/03
    // is shown as 31/03.
    t += texto(QStringLiteral("Observações: -> Valores Atualizados até "),
               shortDateText(UltimoDiaMes(v.devolucao()), regional));
    bool algumJuros = false, algumaMulta = false;
    // The notes look at the row texts, which verificaEntradaCaucao has already trimmed, and a zero
    // fine's text has already been cleared there.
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

// The computation's text and each filled row's total.
struct CaucaoCalculada {
    QString texto;
    std::array<std::optional<ValorMonetario>, 3> totais;
};

std::variant<CaucaoCalculada, Falha> calcula(const EntradaCaucaoVerificada& v, const QString& pastaDados,
                                             const ConfiguracaoRegional& regional)
{
    const auto tabelas = verificaTabelas(v, pastaDados, regional);
    if (const auto* falha = std::get_if<Falha>(&tabelas))
        return *falha;
    const double fatorMultiplicacao = std::get<double>(tabelas);

    const auto caucao = atualizaCaucao(v, pastaDados, regional);
    if (const auto* falha = std::get_if<Falha>(&caucao))
        return *falha;
    const CaucaoAtualizada& atualizada = std::get<CaucaoAtualizada>(caucao);

    CaucaoCalculada c;
    c.texto = textoContrato(v.textos(), atualizada, regional);
    ValorMonetario soma;
    QString resumo;
    // The index is kept, so totais[i] matches input row i. Unfilled rows leave their total empty.
    for (size_t i = 0; i < v.alugueis().size(); ++i) {
        if (!v.alugueis()[i])
            continue;
        const auto aluguel =
            calculaAluguel(v.textos(), *v.alugueis()[i], fatorMultiplicacao, pastaDados, regional);
        if (const auto* falha = std::get_if<Falha>(&aluguel))
            return *falha;
        const AluguelCalculado& calculado = std::get<AluguelCalculado>(aluguel);
        c.texto += calculado.texto;
        c.totais[i] = calculado.total;
        // Rents are summed in row order, and their summary lines are gathered in the same order.
        soma = soma + calculado.total;
        resumo += calculado.resumo;
    }
    c.texto += textoResultado(v, atualizada.valor, soma, resumo, regional);
    return c;
}

}  // namespace

// e is changed in place: fields are trimmed and a zero fine is cleared. The copy kept in m_textos
// is taken after these edits, so the report shows the cleaned texts.
VerificacaoCaucao verificaEntradaCaucao(EntradaCaucao& e, const ConfiguracaoRegional& regional)
{
    EntradaCaucaoVerificada v;
    const auto caucao = readMoney(e.caucao, regional);
    // The first refusal wins. Deposit fields are named so the window can focus them, while
    // rent-row refusals below carry only the message.
    if (!valorAceito(caucao))
        return RecusaCaucao{QStringLiteral("Valor da Caução Inválido"), CampoCaucao::V_Caucao};
    const auto deposito = readDate(e.deposito, regional);
    if (!deposito)
        return RecusaCaucao{QStringLiteral("Data do Depósito Inválida"), CampoCaucao::Deposito};
    const auto devolucao = readDate(e.devolucao, regional);
    if (!devolucao)
        return RecusaCaucao{QStringLiteral("Data da Devolução Inválida"), CampoCaucao::Devolucao};
    // A return on the deposit day itself is allowed.
    if (*deposito > *devolucao)
        return RecusaCaucao{QStringLiteral("Data da Devolução não pode ser inferior a do Depósito"),
                            CampoCaucao::Devolucao};
    v.m_caucao = *caucao;
    v.m_deposito = *deposito;
    v.m_devolucao = *devolucao;

    for (size_t i = 0; i < e.alugueis.size(); ++i) {
        AluguelEmAberto& linha = e.alugueis[i];
        linha.vencimento = linha.vencimento.trimmed();
        linha.aluguel = linha.aluguel.trimmed();
        linha.multa = linha.multa.trimmed();
        // Empty rows are skipped but keep their index, so m_alugueis stays aligned with the
        // window's rows.
        if (!linhaPreenchida(linha))
            continue;
        const auto vencimento = readDate(linha.vencimento, regional);
        if (!vencimento)
            return RecusaCaucao{QStringLiteral("Data de Vencimento Inválida")};
        const auto aluguel = readMoney(linha.aluguel, regional);
        if (!valorAceito(aluguel))
            return RecusaCaucao{QStringLiteral("Valor do Aluguel Inválido")};
        std::optional<ValorMonetario> multa;
        if (!linha.multa.isEmpty()) {
            const auto lida = readMoney(linha.multa, regional);
            // An empty fine box means no fine. A fine that is not numeric or is below zero is
            // refused.
            if (!lida || *lida < ValorMonetario())
                return RecusaCaucao{QStringLiteral("Valor da Multa Inválido")};
            // Dereferencing aluguel is valid here because valorAceito has passed. A fine equal to
            // the rent is accepted.
            if (*lida > *aluguel)
                return RecusaCaucao{QStringLiteral("Valor da Multa não pode ser Maior que o Aluguel")};
            // A fine of zero is treated as no fine, so the row gets no "Multa" or "Soma" lines.
            if (*lida == ValorMonetario())
                linha.multa.clear();
            else
                multa = *lida;
        }
        v.m_alugueis[i] = AluguelVerificado{linha, *vencimento, *aluguel, multa};
    }
    v.m_textos = e;
    return v;
}

ResultadoCaucao calculaCaucao(const EntradaCaucaoVerificada& entrada, const QString& pastaDados,
                              const ConfiguracaoRegional& regional)
{
    ResultadoCaucao resultado;
    // calcula's own failures come back as Falha. Only a money overflow arrives as an exception.
    try {
        auto calculo = calcula(entrada, pastaDados, regional);
        if (const auto* falha = std::get_if<Falha>(&calculo)) {
            resultado.mensagem = falha->mensagem;
            resultado.erro = falha->erro;
        } else {
            // The text is moved out rather than copied. The totals are copied, since totais is a
            // small fixed-size array.
            CaucaoCalculada& c = std::get<CaucaoCalculada>(calculo);
            resultado.texto = std::move(c.texto);
            resultado.totais = c.totais;
        }
    } catch (const EstouroMonetario&) {
        // An amount that leaves the money range on the way.
        resultado = {};
        // The partial result is cleared so that no text or totals go back with the overflow
        // message.
        resultado.mensagem =
            QStringLiteral("Os valores atualizados ultrapassam o limite de cálculo do programa.");
    }
    return resultado;
}

}  // namespace zev
