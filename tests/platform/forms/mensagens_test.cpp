// The real message boxes: their title, and Yes/No buttons in Portuguese with the answer each gives.
#include "platform/forms/Mensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace zev {
namespace {

struct CaixaVista {
    QString titulo;
    QStringList botoes;
};

// Shows the box and presses the button whose text is `botao` once it is up; what the box showed.
CaixaVista mostraEPressiona(const Mensagem& mensagem, const QString& botao, bool& resposta)
{
    CaixaVista vista;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        timer.stop();
        vista.titulo = caixa->windowTitle();
        for (QAbstractButton* b : caixa->buttons()) {
            vista.botoes.append(b->text());
            if (b->text() == botao)
                b->click();
        }
    });
    timer.start(10);
    resposta = mostraMensagem(nullptr, mensagem);
    return vista;
}

TEST(Mensagens, YesNoBoxesSayItInPortuguese)
{
    const QString anterior = programTitle();
    setProgramTitle(QStringLiteral("Desinstalador"));
    const Mensagem pergunta{IconeMensagem::Erro, QString(), QStringLiteral("Deseja continuar ??"), true};
    bool resposta = false;
    CaixaVista vista = mostraEPressiona(pergunta, QStringLiteral("&Sim"), resposta);
    EXPECT_EQ(vista.titulo, QStringLiteral("Desinstalador"));
    EXPECT_EQ(vista.botoes.size(), 2);
    EXPECT_TRUE(vista.botoes.contains(QStringLiteral("&Não")));
    EXPECT_TRUE(resposta);

    vista = mostraEPressiona(pergunta, QStringLiteral("&Não"), resposta);
    EXPECT_FALSE(resposta);

    vista =
        mostraEPressiona({IconeMensagem::Nenhum, QStringLiteral("Título"), QStringLiteral("Pronto"), false},
                         QStringLiteral("OK"), resposta);
    EXPECT_EQ(vista.titulo, QStringLiteral("Título"));
    EXPECT_EQ(vista.botoes, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(resposta);
    setProgramTitle(anterior);
}

}  // namespace
}  // namespace zev
