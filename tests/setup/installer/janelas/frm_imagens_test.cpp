// The installer's progress screen offscreen: the bar's text and fill, the step text, the showcase bands
// with their pictures from the medium, and the one message the sequence can show.
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"
#include "setup/installer/FrmImagens.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace zev {
namespace {

// Finds a QLabel by object name; returns nullptr when none matches, and the tests dereference the
// result directly.
QLabel* rotulo(const QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name));
}

class Imagens : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(midia.isValid());
        ASSERT_TRUE(QDir().mkpath(midia.filePath(QStringLiteral("App"))));
    }
    // The medium holds an empty App folder, where the screen looks for its showcase pictures.
    QTemporaryDir midia;
};

TEST_F(Imagens, TheBarShowsThePercentAndGrowsFiftyEightTwipsAPercent)
{
    frmImagens tela(midia.path());
    EXPECT_EQ(tela.size(), twipsSize(8940, 6735));
    // 101 is included to check that the text and the fill go on past a full bar.
    for (int percent : {0, 48, 100, 101}) {
        tela.MostraProgresso(percent, QStringLiteral("Copiando arquivos de sistema "));
        const QString text =
            QString(30, u' ') + QString::number(percent) + QStringLiteral(" %  c o n c l u í d o");
        EXPECT_EQ(rotulo(tela, "lblProgresso")->text(), text);
        EXPECT_EQ(rotulo(tela, "lblProgresso2")->text(), text);
        EXPECT_EQ(rotulo(tela, "lblProgresso2")->width(), twips(percent * 58)) << percent;
        EXPECT_EQ(rotulo(tela, "lblZev")->text(), QStringLiteral("Copiando arquivos de sistema "));
    }
    EXPECT_GT(rotulo(tela, "lblProgresso2")->width(), rotulo(tela, "lblProgresso")->width())
        << "past 100 % the fill grows past the bar";
    // The bar is 5805 twips wide: 100 × 58 = 5800 fits inside it, while 101 × 58 = 5858 goes past
    // its edge.
    EXPECT_EQ(rotulo(tela, "lblProgresso")->width(), twips(5805));

    // 143 copied files are shown as 48 %, and the step text is replaced as well.
    tela.MostraProgressoPorArquivos(143, QStringLiteral("Copiando Banco de Dados"));
    EXPECT_TRUE(rotulo(tela, "lblProgresso")->text().endsWith(QStringLiteral(" 48 %  c o n c l u í d o")));
    EXPECT_EQ(rotulo(tela, "lblZev")->text(), QStringLiteral("Copiando Banco de Dados"));
}

TEST_F(Imagens, TheShowcaseChangesEveryTwentyPercent)
{
    // The first picture of the medium is there; the others are missing and leave their frames empty.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    // Saved with an upper-case extension, while the screen's own lookup is expected to find it
    // whatever the case.
    ASSERT_TRUE(picture.save(midia.filePath(QStringLiteral("App/logo.JPG")), "JPG"));
    frmImagens tela(midia.path());
    EXPECT_FALSE(rotulo(tela, "imgVitrine1")->pixmap().isNull()) << "found whatever its case";
    EXPECT_TRUE(rotulo(tela, "imgVitrine2")->pixmap().isNull());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(tela.findChild<QLabel*>(QStringLiteral("Label2_%1").arg(i))->text(),
                  QStringLiteral("Outros Programas ZEV"));

    const QStringList titles = {"Reajuste de Aluguel", "Devolução de Caução",
                                "Prestações em Atraso e Antecipadas", "Financiamento de Veículos",
                                "Atualização On-line"};
    // Pairs of percent and the picture that must be the only one shown: 0 to 19 shows picture 1,
    // 20 to 39 picture 2, and so on, with 80 and above, 101 included, on picture 5.
    const std::pair<int, int> bands[] = {{0, 1},  {19, 1}, {20, 2}, {39, 2}, {40, 3},
                                         {59, 3}, {60, 4}, {79, 4}, {80, 5}, {101, 5}};
    for (const auto& [percent, entry] : bands) {
        tela.MostraProgresso(percent, QStringLiteral("passo"));
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(!tela.findChild<QLabel*>(QStringLiteral("imgVitrine%1").arg(i))->isHidden(), i == entry)
                << percent << " picture " << i;
        EXPECT_EQ(rotulo(tela, "Titulo")->text(), titles[entry - 1]) << percent;
        EXPECT_EQ(rotulo(tela, "Label1")->text(), rotulo(tela, "Titulo")->text());
        const qsizetype lines = rotulo(tela, "Texto")->text().split(u'\n').size();
        // Each band's description is expected to span one to four lines.
        EXPECT_TRUE(lines >= 1 && lines <= 4) << percent;
    }
}

TEST_F(Imagens, TheDateMessageIsAPlainBoxOfTheInstaller)
{
    QList<Mensagem> caixas;
    installMessageHandler([&](const Mensagem& m) {
        caixas.append(m);
        return true;
    });
    frmImagens tela(midia.path());
    tela.mostraMensagem(QStringLiteral("Erro na definição da data."));
    // Removed right away because the lambda captures the local list by reference.
    installMessageHandler({});
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].titulo, QStringLiteral("Instalador"));
    EXPECT_EQ(caixas[0].texto, QStringLiteral("Erro na definição da data."));
    EXPECT_EQ(caixas[0].icone, IconeMensagem::Nenhum);
    EXPECT_FALSE(caixas[0].simNao);
    // The header label must not be empty, even though this test set up nothing for it.
    EXPECT_FALSE(rotulo(tela, "Cabecalho")->text().isEmpty()) << "the vendor's address";
}

}  // namespace
}  // namespace zev
