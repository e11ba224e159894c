// The print sequence: the print buffer, ConfigRel and the report that reaches the preview.
#include "common/PastaTeste.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/ImprimeRelatorio.h"
#include "shell/ui/support/ProgramaEm.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace zev {
namespace {

using teste::PastaTeste;
using teste::ProgramaEm;

// Text in the program's report layout: four lines, each ending in CRLF. Splitting on "\r\n" leaves
// a trailing empty item, which the body check drops with mid(0, 4).
const QString kTexto = QStringLiteral("--------------------[ CÁLCULO DO ATRASO ]---------------------\r\n"
                                      "\r\n"
                                      "Valor da Prestação...........: R$        1.234,56\r\n"
                                      "Multa (2%)...................: R$           24,69\r\n");

// Keeps only the Texto lines of a header or footer band, so the checks compare just the words
// shown.
QStringList bandTexts(const QList<LinhaBanda>& band)
{
    QStringList texts;
    for (const LinhaBanda& line : band)
        if (line.tipo == LinhaBanda::Tipo::Texto)
            texts.append(line.texto);
    return texts;
}

class ImprimeRelatorioTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The preview hook records each finished report and whether the hourglass was on at that
        // moment.
        setApresentadorRelatorio([this](QWidget*, const RelatorioPronto& relatorio) {
            hourglassDuringPreview = hourglassShown();
            reports.push_back(relatorio);
        });
        // Every message box is recorded and answered with true.
        installMessageHandler([this](const Mensagem& mensagem) {
            boxes.push_back(mensagem);
            return true;
        });
        // Records the four boxes as loaded, then runs driver when it is set.
        setConducaoConfigRel([this](ConfigRel& janela) {
            seen.push_back({janela.Cabecalho1->text(), janela.Cabecalho2->text(), janela.Rodape1->text(),
                            janela.Rodape2->text()});
            if (driver)
                driver(janela);
        });
    }
    // Clearing the three hooks and the pointer keeps one test's hooks and hourglass out of the
    // next test.
    void TearDown() override
    {
        setApresentadorRelatorio({});
        installMessageHandler({});
        setConducaoConfigRel({});
        setDefaultPointer();
    }

    PastaTeste pasta;
    ProgramaEm programa{pasta.path()};
    std::vector<RelatorioPronto> reports;
    std::vector<Mensagem> boxes;
    std::vector<QStringList> seen;  // the four boxes of each ConfigRel as loaded
    // Set by each test to press OK, type into the boxes or close the window. When it is empty,
    // ConfigRel is only recorded.
    std::function<void(ConfigRel&)> driver;
    bool hourglassDuringPreview = false;
};

TEST_F(ImprimeRelatorioTest, BufferHoldsExactlyThePrintedTextAndTheReportShowsIt)
{
    // The two old rows show that printing replaces the print buffer instead of adding to it.
    pasta.executa(QStringLiteral("DADOS32.MDB"),
                  QStringLiteral("INSERT INTO TEMPORARIO (Campo_Memo1) VALUES ('antigo 1'), ('antigo 2')"));
    driver = [](ConfigRel& janela) { janela.Grava->click(); };

    ImprimeRelatorio(nullptr, {QStringLiteral("Cálculo de Prestação em Atraso"), kTexto});

    EXPECT_EQ(pasta.coluna(QStringLiteral("DADOS32.MDB"), QStringLiteral("TEMPORARIO"),
                           QStringLiteral("Campo_Memo1")),
              QStringList{kTexto});
    // On failure this prints the first message box, which likely explains why no report arrived.
    ASSERT_EQ(reports.size(), 1u) << qPrintable(boxes.empty() ? QString() : boxes[0].texto);
    const RelatorioPronto& report = reports.front();
    EXPECT_EQ(report.nomeDocumento, QStringLiteral("Cálculo de Prestação em Atraso"));
    EXPECT_TRUE(report.maximizado);
    EXPECT_EQ(report.corpo, kTexto.split(QStringLiteral("\r\n")).mid(0, 4));
    // The header shows Cabecalho1 and Cabecalho2 from Sistema, followed by the document name.
    EXPECT_EQ(bandTexts(report.cabecalho),
              (QStringList{QStringLiteral("ZEV 7KQ"), QStringLiteral("Calculadora Financeira"),
                           QStringLiteral("Cálculo de Prestação em Atraso")}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_FALSE(hourglassShown());
}

TEST_F(ImprimeRelatorioTest, SecondPrintShowsTheLinesStoredByTheFirst)
{
    driver = [](ConfigRel& janela) {
        janela.Cabecalho1->setText(QStringLiteral("Escritório Araújo"));
        janela.Cabecalho2->setText(QStringLiteral("Rua da Conceição, 12"));
        janela.Rodape1->setText(QStringLiteral("Válido por 30 dias"));
        janela.Rodape2->setText(QStringLiteral("Assinatura"));
        janela.Grava->click();
    };
    ImprimeRelatorio(nullptr, {QStringLiteral("Cálculo Financeiro"), kTexto});
    // With driver cleared, the second ConfigRel is left as it loaded, so seen[1] shows what the
    // first print stored.
    driver = {};
    ImprimeRelatorio(nullptr,
                     {QStringLiteral("Conversão de Taxas (Juros Compostos)"), QStringLiteral("x\r\n")});

    const QStringList stored{QStringLiteral("Escritório Araújo"), QStringLiteral("Rua da Conceição, 12"),
                             QStringLiteral("Válido por 30 dias"), QStringLiteral("Assinatura")};
    ASSERT_EQ(seen.size(), 2u);
    // On the first print, Rodape1 and Rodape2 are NULL and load as empty texts.
    EXPECT_EQ(seen[0], (QStringList{QStringLiteral("ZEV 7KQ"), QStringLiteral("Calculadora Financeira"),
                                    QString(), QString()}));
    EXPECT_EQ(seen[1], stored);
    ASSERT_EQ(reports.size(), 2u);
    // The second report's header carries the stored Cabecalho lines and its footer the stored
    // Rodape lines, while the buffer now holds only the second text.
    EXPECT_EQ(bandTexts(reports[1].cabecalho).mid(0, 2), stored.mid(0, 2));
    EXPECT_EQ(bandTexts(reports[1].rodape).mid(0, 2), stored.mid(2, 2));
    EXPECT_EQ(pasta.coluna(QStringLiteral("DADOS32.MDB"), QStringLiteral("TEMPORARIO"),
                           QStringLiteral("Campo_Memo1")),
              QStringList{QStringLiteral("x\r\n")});
}

TEST_F(ImprimeRelatorioTest, CloseBoxStoresNothingAndStillPrints)
{
    driver = [](ConfigRel& janela) {
        janela.Cabecalho1->setText(QStringLiteral("descartado"));
        // Leaving by the close box discards the typed header, so Sistema keeps "ZEV 7KQ", but the
        // report still reaches the preview.
        janela.close();
    };
    ImprimeRelatorio(nullptr, {QStringLiteral("Cálculo de Intervalo entre Datas"), kTexto});

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(bandTexts(reports[0].cabecalho).first(), QStringLiteral("ZEV 7KQ"));
    EXPECT_EQ(
        pasta.coluna(QStringLiteral("DADOS32.MDB"), QStringLiteral("Sistema"), QStringLiteral("Cabecalho1")),
        QStringList{QStringLiteral("ZEV 7KQ")});
}

TEST_F(ImprimeRelatorioTest, ModalConfigRelClosedByItsCloseBoxThenThePreview)
{
    // Without a ConfigRel hook, the window runs modally. The zero-delay timer fires inside its
    // event loop, checks that the modal widget is a ConfigRel and closes it.
    setConducaoConfigRel({});
    bool configRelWasModal = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        configRelWasModal = qobject_cast<ConfigRel*>(modal) != nullptr;
        if (modal)
            modal->close();
    });
    ImprimeRelatorio(nullptr, {QStringLiteral("Cálculo Financeiro"), kTexto});
    EXPECT_TRUE(configRelWasModal);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_FALSE(hourglassShown());
}

struct FalhaCase {
    const char* name;
    // damage breaks the test folder before printing; mentions is text the error message must
    // contain.
    std::function<void(const PastaTeste&)> damage;
    const char* mentions;  // what the message names
};

void PrintTo(const FalhaCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImprimeRelatorioFalhaTest : public ImprimeRelatorioTest,
                                  public ::testing::WithParamInterface<FalhaCase> {};

TEST_P(ImprimeRelatorioFalhaTest, StopsWithAMessageAndRestoresThePointer)
{
    GetParam().damage(pasta);
    driver = [](ConfigRel& janela) { janela.Grava->click(); };

    ImprimeRelatorio(nullptr, {QStringLiteral("Cálculo Financeiro"), kTexto});

    // Each damaged case gives no report and exactly one error box that starts with the fixed lead
    // sentence. The pointer is also back to default.
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icone, IconeMensagem::Erro);
    EXPECT_TRUE(boxes[0].texto.startsWith(QStringLiteral("Não foi possível imprimir o relatório.")));
    EXPECT_TRUE(boxes[0].texto.contains(QString::fromUtf8(GetParam().mentions)))
        << qPrintable(boxes[0].texto);
    EXPECT_FALSE(hourglassShown());
}

// A failed ASSERT here ends only this helper, not the test, and skips the write.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Falhas, ImprimeRelatorioFalhaTest,
    ::testing::Values(
        FalhaCase{"DadosAusente",
                  [](const PastaTeste& p) { QFile::remove(p.file(QStringLiteral("DADOS32.MDB"))); },
                  "DADOS32.MDB"},
        FalhaCase{
            "DadosNaoEBanco",
            [](const PastaTeste& p) { writeFile(p.file(QStringLiteral("DADOS32.MDB")), "not a database"); },
            "DADOS32.MDB"},
        FalhaCase{"SemTemporario",
                  [](const PastaTeste& p) {
                      p.executa(QStringLiteral("DADOS32.MDB"), QStringLiteral("DROP TABLE TEMPORARIO"));
                  },
                  "TEMPORARIO"},
        FalhaCase{"SemSistema",
                  [](const PastaTeste& p) {
                      p.executa(QStringLiteral("DADOS32.MDB"), QStringLiteral("DROP TABLE Sistema"));
                  },
                  "Sistema"},
        FalhaCase{"SistemaVazio",
                  [](const PastaTeste& p) {
                      p.executa(QStringLiteral("DADOS32.MDB"), QStringLiteral("DELETE FROM Sistema"));
                  },
                  "Sistema"},
        FalhaCase{"LayoutAusente",
                  [](const PastaTeste& p) { QFile::remove(p.file(QStringLiteral("ZEV7KQ.rpt"))); },
                  "não foi encontrado"},
        FalhaCase{"LayoutDanificado",
                  [](const PastaTeste& p) {
                      writeFile(p.file(QStringLiteral("ZEV7KQ.rpt")), "ZEVRPT 1\ncorpo sem aspas\n");
                  },
                  "danificado (linha 2)"},
        FalhaCase{"LayoutBinario",
                  [](const PastaTeste& p) {
                      // Bytes that are not text also count as a damaged layout.
                      writeFile(p.file(QStringLiteral("ZEV7KQ.rpt")), QByteArray("\xff\xfe\x00\x01", 4));
                  },
                  "danificado"}),
    [](const ::testing::TestParamInfo<FalhaCase>& caso) { return std::string(caso.param.name); });

}  // namespace
}  // namespace zev
