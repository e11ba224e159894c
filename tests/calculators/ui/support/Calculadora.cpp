/*
 * Helpers for the calculator window tests: they show a window until it is active, feed it keys and
 * clicks as a user would, and drive a window opened from the main menu. Each key helper calls
 * processEvents afterwards so queued leave handlers run before the caller checks anything. The
 * printing fixture points PastaPrograma at a temporary folder, records messages, confirms
 * ConfigRel at once and captures finished reports; TearDown undoes each of these.
 */
#include "calculators/ui/support/Calculadora.h"

#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/ImprimeRelatorio.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace zev::teste {

bool mostraAtiva(QWidget* janela)
{
    janela->show();
    janela->activateWindow();
    // The extra processEvents lets handlers queued by activation, such as the first focus, run
    // before the caller looks.
    const bool ativa = QTest::qWaitFor([&] { return QApplication::activeWindow() == janela; });
    QCoreApplication::processEvents();
    return ativa;
}

void preencheESai(QLineEdit* caixa, const QString& texto)
{
    // A Tab focus reason makes the box select its contents, so the typed text replaces them; with
    // empty text, Delete clears the selection.
    caixa->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    if (texto.isEmpty())
        QTest::keyClick(caixa, Qt::Key_Delete);
    else
        QTest::keyClicks(caixa, texto);
    QTest::keyClick(caixa, Qt::Key_Tab);
    QCoreApplication::processEvents();
}

void tecla(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
}

void verificaOrdemEnter(const QList<QWidget*>& ordem)
{
    for (QWidget* proximo : ordem) {
        tecla(Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), proximo) << proximo->objectName().toStdString();
    }
}

void abrePeloMenu(MenuPrincipal& menu, const QString& item, const MenuPrincipal::FabricaJanela& fabrica,
                  const std::function<void(QDialog&)>& conduz)
{
    menu.registraJanela(item, fabrica);
    menu.show();
    // A zero timer fires inside the modal loop that trigger starts. Rejecting a window still
    // visible ends that loop, so the call always returns.
    QTimer::singleShot(0, [conduz] {
        auto* janela = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!janela)
            return;
        if (mostraAtiva(janela))
            conduz(*janela);
        if (janela->isVisible())
            janela->reject();
    });
    menu.item(item)->trigger();
}

void ImpressaoCalculadora::SetUp()
{
    pasta.executa(QStringLiteral("DADOS32.MDB"),
                  QStringLiteral("INSERT INTO TEMPORARIO (Campo_Memo1) VALUES ('anterior')"));
    m_pastaAnterior = PastaPrograma;
    PastaPrograma = pasta.path();
    installMessageHandler([this](const Mensagem& m) {
        mensagens.append(m.texto);
        return true;
    });
    setConducaoConfigRel([](ConfigRel& janela) { janela.Grava->click(); });
    setApresentadorRelatorio([this](QWidget*, const RelatorioPronto& r) { relatorios.append(r); });
}

void ImpressaoCalculadora::TearDown()
{
    setApresentadorRelatorio({});
    setConducaoConfigRel({});
    installMessageHandler({});
    PastaPrograma = m_pastaAnterior;
    setDefaultPointer();
}

QStringList ImpressaoCalculadora::buffer() const
{
    return pasta.coluna(QStringLiteral("DADOS32.MDB"), QStringLiteral("TEMPORARIO"),
                        QStringLiteral("Campo_Memo1"));
}

void ImpressaoCalculadora::esperaUmRelatorioSob(const QString& titulo) const
{
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
    // An empty report list, or more than one report, stops here before index 0 is read.
    ASSERT_EQ(relatorios.size(), 1);
    bool tituloNoCabecalho = false;
    // Any single header line equal to the title is enough.
    for (const LinhaBanda& linha : relatorios[0].cabecalho)
        tituloNoCabecalho |= linha.texto == titulo;
    EXPECT_TRUE(tituloNoCabecalho) << titulo.toStdString();
}

}  // namespace zev::teste
