// The fixture of a calculator window test: the window made with Brazilian settings and activated,
// every message it shows recorded instead of shown; and the parameterised case of a box that
// reformats what was typed into it once the user leaves it.
#pragma once

#include "calculators/ui/support/Calculadora.h"
#include "platform/core/Regional.h"
#include "platform/forms/CaixaTexto.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

class QWidget;

namespace zev::teste {

template <class Janela> class JanelaTeste : public testing::Test {
  protected:
    void SetUp() override
    {
        installMessageHandler([this](const Mensagem& m) {
            registra(m);
            return true;
        });
        abre();
    }

    void TearDown() override
    {
        janela.reset();
        installMessageHandler({});
        setDefaultPointer();
    }

    // A new window, shown and active.
    void abre()
    {
        janela = std::make_unique<Janela>(nullptr, ConfiguracaoRegional::brasil());
        ASSERT_TRUE(mostraAtiva(janela.get()));
    }

    // Records a message the window shows: its text, unless a test needs more of it.
    virtual void registra(const Mensagem& m) { mensagens.append(m.texto); }

    std::unique_ptr<Janela> janela;
    QStringList mensagens;
};

// A box left after typing: the box's name, the text typed and the text it then shows.
struct CasoSaida {
    const char* nome;
    const char* caixa;
    QString digitado;
    QString mostrado;
};

void PrintTo(const CasoSaida& c, std::ostream* os);

// The case's name as the name of its test.
std::string nomeDoCaso(const testing::TestParamInfo<CasoSaida>& info);

using DigitaESai = std::function<void(CaixaTexto*, const QString&)>;

// Types the case's text into its box of `janela` and leaves it, then checks the text the box shows;
// returns the box, or null (a failure) if the window has no such box.
CaixaTexto* verificaSaida(QWidget& janela, const CasoSaida& caso,
                          const DigitaESai& digitaESai = preencheESai);

}  // namespace zev::teste
