/*
 * Points the program and data folder globals at the temporary folder for each test and restores
 * them afterwards, meanwhile recording every message's text and icon, confirming ConfigRel by
 * clicking Grava and keeping each ready report in relatorios instead of showing it. TearDown
 * removes these hooks in the reverse order of SetUp. buffer reads column Campo_Memo1 of table
 * TEMPORARIO in that folder's DADOS32.MDB.
 */
#include "indices/ui/support/JanelaIndices.h"

#include "platform/forms/Ponteiro.h"
#include "shell/core/Globais.h"
#include "shell/ui/ConfigRel.h"
#include "shell/ui/ImprimeRelatorio.h"

#include <QPushButton>

namespace zev::teste {

void JanelaIndices::SetUp()
{
    m_pastaAnterior = PastaPrograma;
    m_dadosAnterior = CaminhoDados;
    PastaPrograma = pasta.path();
    CaminhoDados = pasta.path();
    installMessageHandler([this](const Mensagem& m) {
        mensagens.append(m.texto);
        icones.append(m.icone);
        return true;
    });
    setConducaoConfigRel([](ConfigRel& janela) { janela.Grava->click(); });
    setApresentadorRelatorio([this](QWidget*, const RelatorioPronto& r) { relatorios.append(r); });
}

void JanelaIndices::TearDown()
{
    setApresentadorRelatorio({});
    setConducaoConfigRel({});
    installMessageHandler({});
    PastaPrograma = m_pastaAnterior;
    CaminhoDados = m_dadosAnterior;
    setDefaultPointer();
}

QStringList JanelaIndices::buffer() const
{
    return pasta.coluna(QStringLiteral("DADOS32.MDB"), QStringLiteral("TEMPORARIO"),
                        QStringLiteral("Campo_Memo1"));
}

}  // namespace zev::teste
