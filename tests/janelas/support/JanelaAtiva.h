// The fixture of a template window test: the window made, shown and active, every message it shows
// recorded instead of shown.
#pragma once

#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"

#include <QApplication>
#include <QList>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace zev::teste {

template <class Janela> class JanelaAtiva : public testing::Test {
  protected:
    void SetUp() override
    {
        installMessageHandler([this](const Mensagem& m) {
            mensagens.append(m);
            return true;
        });
        janela = std::make_unique<Janela>();
        janela->show();
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == janela.get(); }));
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        janela.reset();
        installMessageHandler({});
        setDefaultPointer();
    }

    // A key to the control that holds the focus, then the queued leave handlers.
    static void tecla(Qt::Key key)
    {
        QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Janela> janela;
    QList<Mensagem> mensagens;
};

}  // namespace zev::teste
