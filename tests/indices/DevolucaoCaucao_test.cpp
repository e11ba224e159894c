// The deposit-return computation over the court's published table (IND0001.MDB) and a savings table
// made for the tests (IND0016.MDB).
#include "indices/core/DevolucaoCaucao.h"
#include "indices/support/FixtureIndices.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <type_traits>
#include <variant>

namespace zev {
namespace {

using fixtures::meses;

// Brazilian regional settings, handed to every check and computation in this file, so amounts are
// parsed and written with "." for thousands and "," for decimals.
const ConfiguracaoRegional kBr = ConfiguracaoRegional::brasil();

// Only the checks make checked inputs: the computation cannot be handed inputs nobody checked.
static_assert(!std::is_default_constructible_v<EntradaCaucaoVerificada>);
static_assert(!std::is_constructible_v<EntradaCaucaoVerificada, const EntradaCaucao&>);

// The court's table from its published factors, and savings of 0,5 % a month from 1994 to 2014 but a
// fall of 1 % in February 2013, with no figure for December 2014.
class DevolucaoCaucaoTest : public ::testing::Test {
  protected:
    // Builds both tables again for each test, because each TEST_F gets a fresh fixture with its
    // own temporary folder. A test that rewrites a table, as several below do, changes only its
    // own copy.
    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs against
        // a folder that could not be made.
        ASSERT_TRUE(pasta.isValid());
        fixtures::TabelaIndiceFixture tjsp;
        tjsp.tipoIndice = 1;
        tjsp.linhas = fixtures::seriePublicada(QStringLiteral("tjsp"));
        pasta.escreve(QStringLiteral("IND0001.MDB"), tjsp);

        // 12 * 21 months run from January 1994 to December 2014, and one fewer stops the series at
        // November 2014. That gap gives devolucao_sem_poupanca its missing-month message.
        std::vector<double> poupanca(12 * 21 - 1, 0.5);
        // Index 0 is January 1994, so (2013 - 1994) * 12 = 228 is January 2013 and 229 is February
        // 2013. This is the month poupanca_em_queda falls in.
        poupanca[size_t((2013 - 1994) * 12 + 1)] = -1.0;
        pasta.escreve(QStringLiteral("IND0016.MDB"),
                      fixtures::tabelaPercentualMensal(meses(1994, 1, poupanca)));
    }

    // Builds raw, unchecked input from UTF-8 literals. The three rent rows keep their defaults,
    // and callers fill alugueis afterwards.
    static EntradaCaucao entrada(const char* caucao, const char* deposito, const char* devolucao)
    {
        EntradaCaucao e;
        e.caucao = QString::fromUtf8(caucao);
        e.deposito = QString::fromUtf8(deposito);
        e.devolucao = QString::fromUtf8(devolucao);
        return e;
    }

    // The inputs as the checks accept them; nothing when they refuse them.
    static std::optional<EntradaCaucaoVerificada> verificada(EntradaCaucao& e)
    {
        // e is taken by non-const reference because the checks rewrite the rows in place.
        // ChecksStripRowsAndEmptyAZeroFineButLeaveRowsAfterARefusal reads those rewrites back.
        VerificacaoCaucao v = verificaEntradaCaucao(e, kBr);
        if (const auto* aceita = std::get_if<EntradaCaucaoVerificada>(&v))
            return *aceita;
        return std::nullopt;
    }
    // The checks' refusal; nothing when they accept the inputs.
    static std::optional<RecusaCaucao> recusada(EntradaCaucao& e)
    {
        // Runs the same checks as verificada, but keeps the other alternative of the variant, so
        // tests can compare the message and the focused field.
        VerificacaoCaucao v = verificaEntradaCaucao(e, kBr);
        if (const auto* recusa = std::get_if<RecusaCaucao>(&v))
            return *recusa;
        return std::nullopt;
    }

    // Per-test temporary data folder. calculaCaucao reads IND0001.MDB and IND0016.MDB from it
    // through pasta.path().
    fixtures::PastaDadosTemporaria pasta;
};

// The result ends every line with CR LF, so splitting leaves one empty element after the last one,
// which is dropped. For example, "a\r\nb\r\n" splits to {"a", "b", ""} and returns {"a", "b"}.
// EXPECT is used rather than ASSERT because ASSERT cannot be used in a function that returns a
// value.
QStringList linhas(const QString& texto)
{
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\n")));
    QStringList l = texto.split(QStringLiteral("\r\n"));
    l.removeLast();
    return l;
}

TEST_F(DevolucaoCaucaoTest, OneRentWithFineAndInterestGivesTheWholeText)
{
    // Deposit and return span January to April 2014 at 0,5 % a month: 1.000,00 × 1,005^4 ≈
    // 1.020,15. Interest is three months at 1 % on the 500,00 rent only, giving 15,00. The balance
    // is 1.020,15 − 576,57 = 443,58 to be returned.
    EntradaCaucao e = entrada("1.000,00", "15/01/2014", "15/04/2014");
    // The fields are due date, rent, fine and the interest tick. The tick is set here, so the
    // "Juros" block is written.
    e.alugueis[0] = {QStringLiteral("10/01/2014"), QStringLiteral("500,00"), QStringLiteral("50,00"), true};
    const auto v = verificada(e);
    ASSERT_TRUE(v);
    const ResultadoCaucao r = calculaCaucao(*v, pasta.path(), kBr);
    // The streamed text is evaluated only when the assertion fails, that is when mensagem holds a
    // value, so the dereference always reads a present message.
    ASSERT_FALSE(r.mensagem) << r.mensagem->toStdString();
    const QStringList esperado = {
        "--------------------[ DADOS DO CONTRATO ]---------------------",
        "",
        "Valor da Caução............: R$ 1.000,00",
        "Data do Depósito...........: 15/01/2014",
        "Data da Devolução..........: 15/04/2014",
        "Índice de Atualização......: Poupança",
        "Percentual de Atualização..: 2,0151%",  // 1,005^4
        "Valor Atualizado...........: R$ 1.020,15",
        "",
        "-------------------[ ALUGUEL EM ABERTO ]----------------------",
        "",
        "Vencimento.................: 10/01/2014",
        "Valor......................: R$        500,00",
        "Multa......................: R$         50,00",
        "                                -------------",
        "Soma.......................: R$        550,00",
        "",
        "Índice de Atualização......: Tabela Prática TJSP",
        "Fator de Divisão...........: 52.537233",
        "Fator de Multiplicação.....: 53.642866",
        "Valor Atualizado...........: R$ 561,57",  // 550 / 52,537233 * 53,642866
        "",
        "Juros - Taxa Mensal........: 1%",
        "Juros - Meses de Atraso....: 3",
        "Juros - Percentual.........: 3%",
        "Juros - Valor da Mora......: R$ 15,00",  // on the rent alone
        "",
        "Total a Pagar..............: R$ 576,57",
        "",
        "-------------------[ RESULTADO DO CÁLCULO ]----------------------",
        "",
        "Valor da Caução Atualizado ........: R$       1.020,15",
        "Aluguel Ref. 10/01/2014 Atualizado.: R$         576,57 (-)",
        "                                     -----------------",
        "Saldo a ser RESTITUÍDO ao Locatário: R$         443,58 (+)",
        "",
        "Observações: -> Valores Atualizados até 30/04/2014",
        "             -> Juros de Mora calculados a cada mês vencido",
        "             -> O valor da Multa não incidiu no cálculo do Juros",
    };
    EXPECT_EQ(linhas(r.texto), esperado);
    // totais has one entry per rent row. The first holds the row's total to pay, and an empty row
    // leaves its entry unset.
    EXPECT_EQ(r.totais[0], fixtures::reais("576,57"));
    EXPECT_FALSE(r.totais[1]);
}

// Lines of the result for the cases below, each checked for what it must and must not hold.
struct CasoTexto {
    const char* nome;
    const char* caucao;
    const char* deposito;
    const char* devolucao;
    std::array<AluguelEmAberto, 3> alugueis;
    std::vector<const char*> contem;
    std::vector<const char*> naoContem;
};

// Lets gtest name a failing parameter by its case name instead of dumping the struct's bytes.
void PrintTo(const CasoTexto& c, std::ostream* os)
{
    *os << c.nome;
}

class CasosTexto : public DevolucaoCaucaoTest, public ::testing::WithParamInterface<CasoTexto> {};

TEST_P(CasosTexto, WritesTheLinesOfTheCase)
{
    const CasoTexto& c = GetParam();
    EntradaCaucao e = entrada(c.caucao, c.deposito, c.devolucao);
    // All three rows are replaced at once, so kVazia entries stay empty rows.
    e.alugueis = c.alugueis;
    const auto v = verificada(e);
    ASSERT_TRUE(v);
    const ResultadoCaucao r = calculaCaucao(*v, pasta.path(), kBr);
    ASSERT_FALSE(r.mensagem) << r.mensagem->toStdString();
    const QStringList texto = linhas(r.texto);
    // QStringList::contains compares whole elements, so a line that only begins with the expected
    // text does not count.
    for (const char* linha : c.contem)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linha))) << linha << "\n" << r.texto.toStdString();
    for (const char* linha : c.naoContem)
        EXPECT_FALSE(texto.contains(QString::fromUtf8(linha))) << linha;
}

// A default-built row with every field empty, which the checks and the computation treat as no
// rent at all.
const AluguelEmAberto kVazia{};

// sem_alugueis: even with deposit and return on the same day, the deposit month's 0,5 % applies,
// giving 1.005,00 up to 31/01/2014. saldo_zero: April's 0,5 % makes 1.005,00, and the rents 500,00
// + 505,00 take it all. deposito_antes_do_real: 2.750.000,00 / 2.750 = 1.000,00 reais, then June
// and July at 0,5 % give 1.000,00 × 1,005² ≈ 1.010,02.
INSTANTIATE_TEST_SUITE_P(
    Caucao, CasosTexto,
    ::testing::Values(
        CasoTexto{"sem_alugueis",
                  "1.000,00",
                  "15/01/2014",
                  "15/01/2014",
                  {kVazia, kVazia, kVazia},
                  {"Percentual de Atualização..: 0,5000%", "Valor Atualizado...........: R$ 1.005,00",
                   "Saldo a ser RESTITUÍDO ao Locatário: R$       1.005,00 (+)",
                   "Observações: -> Valores Atualizados até 31/01/2014"},
                  {"-------------------[ ALUGUEL EM ABERTO ]----------------------",
                   "                                     -----------------",
                   "             -> Juros de Mora calculados a cada mês vencido"}},
        // A savings index that fell: the percent shows the fall, the deposit comes back whole.
        CasoTexto{"poupanca_em_queda",
                  "1.000,00",
                  "01/02/2013",
                  "28/02/2013",
                  {kVazia, kVazia, kVazia},
                  {"Percentual de Atualização..: -1,0000%", "Valor Atualizado...........: R$ 1.000,00",
                   "Valor da Caução Atualizado ........: R$       1.000,00"},
                  {}},
        // Due after the return: not updated (factor 0), no month of interest.
        CasoTexto{"vencimento_apos_a_devolucao",
                  "1.000,00",
                  "15/01/2014",
                  "15/04/2014",
                  {AluguelEmAberto{"10/05/2014", "500,00", "", true}, kVazia, kVazia},
                  {"Fator de Divisão...........: 0", "Valor Atualizado...........: R$ 500,00",
                   "Juros - Meses de Atraso....: 0", "Juros - Percentual.........: 0%",
                   "Juros - Valor da Mora......: R$ 0,00",
                   "             -> Juros de Mora calculados a cada mês vencido"},
                  {"             -> O valor da Multa não incidiu no cálculo do Juros",
                   "Multa......................: R$         50,00"}},
        // Two rents whose total takes the whole updated deposit (1.005,00): nothing left, "PAGO" with 0,00.
        CasoTexto{"saldo_zero",
                  "1.000,00",
                  "15/04/2014",
                  "15/04/2014",
                  {AluguelEmAberto{"15/04/2014", "500,00", "", false},
                   AluguelEmAberto{"01/04/2014", "505,00", "", false}, kVazia},
                  {"Aluguel Ref. 15/04/2014 Atualizado.: R$         500,00 (-)",
                   "Aluguel Ref. 01/04/2014 Atualizado.: R$         505,00 (-)",
                   "Saldo a ser PAGO pelo Locatário....: R$           0,00 (-)"},
                  {}},
        // Interest ticked on an empty row only: none computed, but the notes are written.
        CasoTexto{"juros_em_linha_vazia",
                  "1.000,00",
                  "15/04/2014",
                  "15/04/2014",
                  {AluguelEmAberto{"15/04/2014", "500,00", "100,00", false},
                   AluguelEmAberto{"", "", "", true}, kVazia},
                  {"             -> Juros de Mora calculados a cada mês vencido",
                   "             -> O valor da Multa não incidiu no cálculo do Juros"},
                  {"Juros - Taxa Mensal........: 1%"}},
        // A rent of a dear old lease: the amounts are written whole, never cut to their last digits.
        CasoTexto{"valor_longo_inteiro",
                  "1.000,00",
                  "15/04/2014",
                  "15/04/2014",
                  {AluguelEmAberto{"15/01/1970", "9.999.999,00", "", false}, kVazia, kVazia},
                  {"Valor......................: R$  9.999.999,00"},
                  {}},
        // A deposit paid before the currency change of July 1994 is kept at its amount in reais.
        CasoTexto{"deposito_antes_do_real",
                  "2.750.000,00",
                  "15/06/1994",
                  "15/07/1994",
                  {kVazia, kVazia, kVazia},
                  {"Valor Atualizado...........: R$ 1.010,02"},
                  {"Valor Atualizado...........: R$ 2.750.000,00"}}),
    [](const ::testing::TestParamInfo<CasoTexto>& caso) { return std::string(caso.param.nome); });

TEST_F(DevolucaoCaucaoTest, DepositBelowItsConvertedAmountComesBackAtThatAmount)
{
    // Savings that fell 50 % in June 1994: the update gives less than the deposit itself in reais.
    fixtures::TabelaIndiceFixture queda = fixtures::tabelaPercentualMensal(meses(1994, 6, {-50.0, 0.0}));
    // Replaces SetUp's savings table for this test only, with June 1994 at −50 % and July at 0 %.
    pasta.escreve(QStringLiteral("IND0016.MDB"), queda);
    // 2.750.000,00 converts to 1.000,00 reais. −50 % and then 0 % would give 500,00, below that
    // amount, so the floor of 1.000,00 is written instead.
    EntradaCaucao e = entrada("2.750.000,00", "15/06/1994", "15/07/1994");
    const auto v = verificada(e);
    ASSERT_TRUE(v);
    const ResultadoCaucao r = calculaCaucao(*v, pasta.path(), kBr);
    ASSERT_FALSE(r.mensagem);
    // 2.750.000,00 cruzeiros reais are 1.000,00 reais: the floor, not 2.750.000,00 counted in reais.
    EXPECT_TRUE(linhas(r.texto).contains(QStringLiteral("Valor Atualizado...........: R$ 1.000,00")))
        << r.texto.toStdString();
}

// Each case breaks one field while the others stay valid, so the message shows which check runs
// first. Only the amount and the two dates get a focus; every rent-row refusal leaves the focus at
// Nenhum. The limits shown are: 9.999.999,00 accepted and one cent more refused, and a fine equal
// to the rent accepted and one cent more refused.
TEST_F(DevolucaoCaucaoTest, InputChecksInOrderWithTheirFocus)
{
    struct Caso {
        const char* nome;
        const char* caucao;
        const char* deposito;
        const char* devolucao;
        AluguelEmAberto linha2;
        const char* mensagem;  // nothing: the inputs pass
        CampoCaucao foco;
    };
    // A valid rent row placed in the second slot, so each case is also checked with an empty first
    // row before it.
    const AluguelEmAberto ok{"10/01/2014", "500,00", "", false};
    const Caso casos[] = {
        {"caucao_vazia", "", "15/01/2014", "15/04/2014", ok, "Valor da Caução Inválido",
         CampoCaucao::V_Caucao},
        {"caucao_zero", "0,00", "15/01/2014", "15/04/2014", ok, "Valor da Caução Inválido",
         CampoCaucao::V_Caucao},
        {"caucao_acima", "9.999.999,01", "15/01/2014", "15/04/2014", ok, "Valor da Caução Inválido",
         CampoCaucao::V_Caucao},
        {"caucao_no_limite", "9.999.999,00", "15/01/2014", "15/04/2014", ok, nullptr, CampoCaucao::Nenhum},
        {"caucao_texto", "abc", "15/01/2014", "15/04/2014", ok, "Valor da Caução Inválido",
         CampoCaucao::V_Caucao},
        // The boxes drop a typed minus sign: a negative amount is no amount.
        {"caucao_negativa", "-1.000,00", "15/01/2014", "15/04/2014", ok, "Valor da Caução Inválido",
         CampoCaucao::V_Caucao},
        {"aluguel_negativo",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "-500,00", "", false},
         "Valor do Aluguel Inválido",
         CampoCaucao::Nenhum},
        {"multa_negativa",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "500,00", "-10,00", false},
         "Valor da Multa Inválido",
         CampoCaucao::Nenhum},
        {"caucao_enorme", "1E300", "15/01/2014", "15/04/2014", ok, "Valor da Caução Inválido",
         CampoCaucao::V_Caucao},
        {"deposito", "1.000,00", "31/02/2014", "15/04/2014", ok, "Data do Depósito Inválida",
         CampoCaucao::Deposito},
        {"devolucao", "1.000,00", "15/01/2014", "", ok, "Data da Devolução Inválida", CampoCaucao::Devolucao},
        {"devolucao_antes", "1.000,00", "15/01/2014", "14/01/2014", ok,
         "Data da Devolução não pode ser inferior a do Depósito", CampoCaucao::Devolucao},
        {"mesma_data", "1.000,00", "15/01/2014", "15/01/2014", ok, nullptr, CampoCaucao::Nenhum},
        {"so_multa",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"", "", "10,00", false},
         "Data de Vencimento Inválida",
         CampoCaucao::Nenhum},
        {"sem_aluguel",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "", "", false},
         "Valor do Aluguel Inválido",
         CampoCaucao::Nenhum},
        {"aluguel_acima",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "10.000.000,00", "", false},
         "Valor do Aluguel Inválido",
         CampoCaucao::Nenhum},
        {"multa_texto",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "500,00", "x", false},
         "Valor da Multa Inválido",
         CampoCaucao::Nenhum},
        {"multa_maior",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "500,00", "500,01", false},
         "Valor da Multa não pode ser Maior que o Aluguel",
         CampoCaucao::Nenhum},
        {"multa_igual",
         "1.000,00",
         "15/01/2014",
         "15/04/2014",
         {"10/01/2014", "500,00", "500,00", false},
         nullptr,
         CampoCaucao::Nenhum},
    };
    // SCOPED_TRACE tags each failure with the case name. An ASSERT_TRUE inside the loop ends the
    // whole test at the first case that is wrongly accepted, so later cases are not reported.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaCaucao e = entrada(c.caucao, c.deposito, c.devolucao);
        // Only the second of the three rows is set. Rows 0 and 2 stay empty and must not trigger
        // any refusal of their own.
        e.alugueis[1] = c.linha2;
        const auto recusa = recusada(e);
        if (!c.mensagem) {
            EXPECT_FALSE(recusa);
            continue;
        }
        ASSERT_TRUE(recusa);
        EXPECT_EQ(recusa->mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(recusa->foco, c.foco);
    }
}

// The checks trim the rows in place, in order, up to the row they refuse. Row 1 is trimmed but
// 31/02/2014 is still no date, so row 2 is never touched.
TEST_F(DevolucaoCaucaoTest, ChecksStripRowsAndEmptyAZeroFineButLeaveRowsAfterARefusal)
{
    EntradaCaucao e = entrada("1.000,00", "15/01/2014", "15/04/2014");
    e.alugueis[0] = {QStringLiteral("  10/01/2014 "), QStringLiteral(" 500,00"), QStringLiteral("0,00 "),
                     false};
    // {} gives a null QString fine, as distinct from the "0,00 " typed in row 0.
    e.alugueis[1] = {QStringLiteral(" 31/02/2014"), QStringLiteral("500,00"), {}, false};
    e.alugueis[2] = {QStringLiteral(" 10/03/2014 "), QStringLiteral("1,00"), {}, false};
    const auto recusa = recusada(e);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->mensagem, QStringLiteral("Data de Vencimento Inválida"));
    EXPECT_EQ(e.alugueis[0].vencimento, QStringLiteral("10/01/2014"));
    EXPECT_EQ(e.alugueis[0].aluguel, QStringLiteral("500,00"));
    EXPECT_EQ(e.alugueis[0].multa, QString());  // a fine of 0 is no fine
    EXPECT_EQ(e.alugueis[1].vencimento, QStringLiteral("31/02/2014"));
    EXPECT_EQ(e.alugueis[2].vencimento, QStringLiteral(" 10/03/2014 "));  // not reached
}

// Each case gets past the input checks and fails only when a table lacks a month. mes_do_deposito
// asks for December 1993, before the savings start in January 1994. devolucao_sem_poupanca asks
// for December 2014, after they end in November. vencimento_sem_tjsp names the rent by its amount
// as typed.
TEST_F(DevolucaoCaucaoTest, TableChecksGiveTheirMessagesAndTheFilesStayAsTheyWere)
{
    struct Caso {
        const char* nome;
        const char* deposito;
        const char* devolucao;
        AluguelEmAberto linha;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"mes_do_deposito",
         "15/12/1993",
         "15/04/2014",
         {},
         "Não existe o índice referente a data do depósito"},
        {"devolucao_sem_poupanca",
         "15/01/2014",
         "15/12/2014",
         {},
         "Não existe o índice da data de devolução, para atualizar o valor da caução"},
        {"devolucao_sem_tjsp",
         "15/01/2023",
         "15/05/2023",
         {"10/01/2023", "800,00", "", false},
         nullptr},  // savings end in 2014: the deposit's message comes first
        {"vencimento_sem_tjsp",
         "15/01/2014",
         "15/04/2014",
         {"10/01/1960", "1.500,00", "", false},
         "Não existe o índice para atualizar o Aluguel ref. 1.500,00"},
    };
    // Reads the court table's bytes before any computation, so the end of the test can show that
    // failed lookups write nothing back to the file.
    const QByteArray antes = [&] {
        QFile f(pasta.path() + QStringLiteral("/IND0001.MDB"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EntradaCaucao e = entrada("1.000,00", c.deposito, c.devolucao);
        e.alugueis[0] = c.linha;
        const auto v = verificada(e);
        ASSERT_TRUE(v);
        const ResultadoCaucao r = calculaCaucao(*v, pasta.path(), kBr);
        ASSERT_TRUE(r.mensagem);
        // erro stays false for a missing month. The zero-level case in
        // UnreadableTablesAndALevelOfZeroEndWithoutAResult sets it.
        EXPECT_FALSE(r.erro);  // a missing month, told as such
        EXPECT_TRUE(r.texto.isEmpty());
        if (c.mensagem)
            EXPECT_EQ(*r.mensagem, QString::fromUtf8(c.mensagem));
        else
            EXPECT_EQ(*r.mensagem, QStringLiteral("Não existe o índice referente a data do depósito"));
    }
    QFile f(pasta.path() + QStringLiteral("/IND0001.MDB"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(DevolucaoCaucaoTest, ReturnMonthMissingFromTheCourtTable)
{
    // Savings cover 2023 here; the court's table ends in March 2023.
    pasta.escreve(QStringLiteral("IND0016.MDB"),
                  fixtures::tabelaPercentualMensal(meses(2023, 1, std::vector<double>(12, 0.5))));
    // The deposit month and the return month are both in the rewritten savings table. Only
    // updating the 10/01/2023 rent to May 2023 needs a court month the table lacks.
    EntradaCaucao e = entrada("1.000,00", "15/01/2023", "15/05/2023");
    e.alugueis[0] = {QStringLiteral("10/01/2023"), QStringLiteral("800,00"), {}, false};
    const auto v = verificada(e);
    ASSERT_TRUE(v);
    const ResultadoCaucao r = calculaCaucao(*v, pasta.path(), kBr);
    ASSERT_TRUE(r.mensagem);
    EXPECT_EQ(*r.mensagem,
              QStringLiteral("Não existe o índice da data de devolução para atualizar os alugueres"));

    e.alugueis[0] = {};  // no rent: the court's table is opened but none of its months is looked up
    const auto semAluguel = verificada(e);
    ASSERT_TRUE(semAluguel);
    EXPECT_FALSE(calculaCaucao(*semAluguel, pasta.path(), kBr).mensagem);
}

// One checked input is run against three damaged states in turn, and each step builds on the last.
// In the final step the court table is still garbage and savings are gone, yet the message names
// Poupança, so the savings table is reported first.
TEST_F(DevolucaoCaucaoTest, UnreadableTablesAndALevelOfZeroEndWithoutAResult)
{
    EntradaCaucao e = entrada("1.000,00", "15/01/2014", "15/04/2014");
    e.alugueis[0] = {QStringLiteral("10/01/2014"), QStringLiteral("500,00"), {}, false};
    const auto v = verificada(e);
    ASSERT_TRUE(v);

    // A level of 0 in the due month: nothing to divide by.
    fixtures::TabelaIndiceFixture zero;
    zero.tipoIndice = 1;
    // Four monthly levels from January 2014. The rent due 10/01/2014 falls in the zero month.
    zero.linhas = meses(2014, 1, {0.0, 53.0, 53.3, 53.6});
    pasta.escreve(QStringLiteral("IND0001.MDB"), zero);
    ResultadoCaucao r = calculaCaucao(*v, pasta.path(), kBr);
    ASSERT_TRUE(r.mensagem);
    EXPECT_TRUE(r.erro);
    EXPECT_TRUE(r.mensagem->contains(QStringLiteral("Não foi possível atualizar o Aluguel ref. 500,00")));

    // A file that is not a database is reported, and kept: only the on-line update replaces tables.
    const QString lixo = pasta.path() + QStringLiteral("/IND0001.MDB");
    // Removed first so the plain text written next replaces the whole database file.
    QFile::remove(lixo);
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados");
    }
    r = calculaCaucao(*v, pasta.path(), kBr);
    ASSERT_TRUE(r.mensagem);
    EXPECT_TRUE(r.mensagem->startsWith(
        QStringLiteral("Não foi possível ler a tabela de índices Tabela Prática TJSP")))
        << r.mensagem->toStdString();
    // The damaged file is still there after the call, so reading a table never deletes it.
    EXPECT_TRUE(QFile::exists(lixo));

    // The savings table is removed while IND0001.MDB still holds the plain text.
    QFile::remove(pasta.path() + QStringLiteral("/IND0016.MDB"));
    r = calculaCaucao(*v, pasta.path(), kBr);
    ASSERT_TRUE(r.mensagem);
    EXPECT_TRUE(r.mensagem->startsWith(QStringLiteral("Não foi possível ler a tabela de índices Poupança")));
}

}  // namespace
}  // namespace zev
