/*
 * Runs the print sequence: empties TEMPORARIO, stores the request's text as its one row, lets the
 * user edit the header and footer through ConfigRel, then hands ZEV7KQ.rpt to the report engine.
 * Every step sits in one try block, so the first failure skips the rest and is reported. A test
 * driver stored in g_conducao can take the place of ConfigRel's modal display.
 */
#include "shell/ui/ImprimeRelatorio.h"

#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/MotorRelatorio.h"
#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"
#include "shell/ui/ConfigRel.h"

#include <memory>

namespace zev {

namespace {

// Empty unless a test has set it; checked on every print.
ConducaoConfigRel g_conducao;

void reportFailure(QWidget* window, const QString& description)
{
    setDefaultPointer();
    mensagemErro(window, QStringLiteral("Atenção: Falha na Impressão"),
                 QStringLiteral("Não foi possível imprimir o relatório.\r\n\r\n") + description);
}

void showConfigRel(QWidget* window)
{
    auto janela = std::make_unique<ConfigRel>(window);
    if (g_conducao) {
        // The driver plays the user.
        g_conducao(*janela);
        // A window the driver leaves loaded is closed as the close box would close it; the
        // unique_ptr's destructor then unloads it in any case.
        if (janela->carregada())
            janela->close();
    } else {
        janela->exec();
    }
    // Released here: the next print loads it again.
}

}  // namespace

void setConducaoConfigRel(ConducaoConfigRel conducao)
{
    g_conducao = std::move(conducao);
}

void ImprimeRelatorio(QWidget* window, const PedidoImpressao& pedido)
{
    setHourglass();
    const QString dados = caminhoEm(PastaPrograma, QStringLiteral("DADOS32.MDB"));
    try {
        {
            // Each step opens and closes its own connection inside a block, so the database is
            // closed before the next step opens it.
            Database banco = Database::open(dados);
            banco.execute(QStringLiteral("Delete * From TEMPORARIO;"));
            banco.close();
        }
        {
            Database banco = Database::open(dados);
            Recordset consulta =
                banco.openRecordset(QStringLiteral("Select * From TEMPORARIO;"), RecordsetKind::Dynaset);
            consulta.addNew();
            consulta.setField(QStringLiteral("Campo_Memo1"), pedido.texto);
            consulta.update();
            consulta.close();
            banco.close();
        }
        // ConfigRel's constructor can throw DatabaseError, caught below like the database steps.
        showConfigRel(window);

        MotorRelatorio motor;
        motor.setArquivoRelatorio(caminhoEm(PastaPrograma, QStringLiteral("ZEV7KQ.rpt")));
        motor.setArquivoDados(0, dados);
        // The title goes into the formula text inside single quotes, exactly as given.
        motor.setFormula(0, QStringLiteral("Titulo = '") + pedido.titulo + QStringLiteral("'"));
        motor.setEstadoJanela(kEstadoJanelaMaximizada);
        motor.executa(window);
    } catch (const DatabaseError& error) {
        reportFailure(window, QStringLiteral("Banco de dados: %1\r\n%2").arg(dados, error.description()));
    } catch (const ErroRelatorio& error) {
        reportFailure(window, error.description());
    } catch (const std::exception& error) {
        reportFailure(window, QString::fromLocal8Bit(error.what()));
    }
    // Reached after both success and a caught failure, so the pointer comes back either way.
    setDefaultPointer();
}

}  // namespace zev
