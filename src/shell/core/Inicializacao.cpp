/*
 * Start-up checks for the main program that need no window. Each failure throws ErroInicio
 * carrying the user's message, and the window side shows it. The single-instance lock comes first;
 * mantemBancoConfiguracao then repairs and compacts LOGON32.MDB through a temporary LOGONNEW.MDB
 * and a rename, and leCaminhoDados reads the data folder from its Configuracao table. The
 * short-date test compares the system's rendering of today against a fixed dd/MM/yyyy shape.
 */
#include "shell/core/Inicializacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/BancoDados.h"
#include "platform/core/Datas.h"
#include "platform/core/Regional.h"

#include <QFile>
#include <QFileInfo>

namespace zev {

namespace {

// Appended to every ErroInicio message, since each start-up failure ends the program.
const QString kEncerra = QStringLiteral("\r\n\r\nO programa será encerrado.");

// Deletes a LOGONNEW.MDB left by an interrupted start (a link at that name too); throws ErroInicio when
// it cannot.
void removeSobra(const QString& novo)
{
    // exists() is false for a link whose target is missing, so isSymLink() catches such a link as
    // well.
    if ((QFileInfo::exists(novo) || QFileInfo(novo).isSymLink()) && !QFile::remove(novo))
        throw ErroInicio(QStringLiteral("Não foi possível apagar o arquivo:\r\n%1").arg(novo) + kEncerra);
}

}  // namespace

// The QString is kept besides what(), so the message does not make a round trip through
// std::string.
ErroInicio::ErroInicio(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}

InstanciaUnica::Resultado InstanciaUnica::adquire(const QString& pastaPrograma)
{
    const QString arquivo = caminhoEm(pastaPrograma, QStringLiteral("ZEV7KQ.lck"));
    switch (m_trava.adquire(arquivo)) {
    case TravaInstancia::Resultado::Adquirida:
        return Resultado::Primeira;
    case TravaInstancia::Resultado::OutraEmExecucao:
        return Resultado::OutraEmExecucao;
    case TravaInstancia::Resultado::Falha:
        break;
    }
    // Only Falha reaches here. The message names the lock file and the lock's own reason.
    m_motivo = QStringLiteral("Não foi possível criar o arquivo de controle do programa:\r\n%1\r\n\r\n%2")
                   .arg(arquivo, m_trava.motivo());
    return Resultado::Falha;
}

QString caminhoLogon(const QString& pastaPrograma)
{
    return caminhoEm(pastaPrograma, QStringLiteral("LOGON32.MDB"));
}

QString caminhoLogonNovo(const QString& pastaPrograma)
{
    return caminhoEm(pastaPrograma, QStringLiteral("LOGONNEW.MDB"));
}

QString caminhoBancoDados(const QString& pasta)
{
    return caminhoEm(pasta, QStringLiteral("DADOS32.MDB"));
}

QString leCaminhoDados(const QString& pastaPrograma)
{
    const QString logon = caminhoLogon(pastaPrograma);
    try {
        Database banco = Database::open(logon);
        Recordset configuracao = banco.openRecordset(QStringLiteral("Configuracao"), RecordsetKind::Dynaset);
        QString caminho = pastaPrograma;
        // eof() on a freshly opened recordset means the table has no rows.
        if (configuracao.eof()) {
            configuracao.addNew();
            configuracao.setField(QStringLiteral("Caminho"), pastaPrograma);
            // The program folder is written as the data folder, and caminho already holds it, so
            // that is what is returned.
            configuracao.update();
            configuracao.moveFirst();
        } else {
            configuracao.moveFirst();
            caminho = configuracao.text(QStringLiteral("Caminho"));
        }
        configuracao.close();
        banco.close();
        return caminho;
    } catch (const DatabaseError& error) {
        throw ErroInicio(QStringLiteral("Não foi possível ler a configuração do programa em:\r\n%1\r\n\r\n%2")
                             .arg(logon, error.description()) +
                         kEncerra);
    }
}

QString textoBancoNaoEncontrado(const QString& caminhoDados)
{
    return QStringLiteral("Não foi possível encontrar o Banco de Dados em:\r\n") +
           caminhoBancoDados(caminhoDados);
}

void mantemBancoConfiguracao(const QString& pastaPrograma)
{
    const QString logon = caminhoLogon(pastaPrograma);
    // A LOGON32.MDB that is a symbolic link: the file it leads to is compacted next to itself and
    // replaced, so the link stays and keeps receiving the program's changes.
    const QFileInfo logonInfo(logon);
    // canonicalFilePath() is empty for a link whose target is missing; the test below turns that
    // into an error.
    const QString alvo = logonInfo.isSymLink() ? logonInfo.canonicalFilePath() : logon;
    // The compaction goes in the target's own folder, so the final rename stays within one folder.
    const QString novo = caminhoLogonNovo(QFileInfo(alvo).absolutePath());
    // A link that leads to a file at the compaction's own name would have it deleted as a leftover.
    if (alvo.isEmpty() || QFileInfo(novo) == QFileInfo(alvo))
        throw ErroInicio(
            QStringLiteral(
                "O banco de dados de configuração não pode ser compactado neste local:\r\n%1\r\n\r\n%2")
                .arg(logon, alvo) +
            kEncerra);
    try {
        // Repair goes through the path as given; for a link, that reaches the target.
        Database::repair(logon);
    } catch (const DatabaseError& error) {
        throw ErroInicio(QStringLiteral("O banco de dados de configuração está danificado:\r\n%1\r\n\r\n%2")
                             .arg(logon, error.description()) +
                         kEncerra);
    }
    // Both places a leftover can sit are cleared. Without a link the two paths are the same, and
    // the second call finds nothing.
    removeSobra(caminhoLogonNovo(pastaPrograma));
    removeSobra(novo);
    try {
        // If compaction fails, the partial copy is deleted and LOGON32.MDB has not been replaced.
        Database::compact(logon, novo);
    } catch (const DatabaseError& error) {
        QFile::remove(novo);
        throw ErroInicio(
            QStringLiteral("Não foi possível compactar o banco de dados de configuração:\r\n%1\r\n\r\n%2")
                .arg(logon, error.description()) +
            kEncerra);
    }
    // The rename is the only step that replaces the live file; on failure the compacted copy is
    // discarded.
    if (const ResultadoArquivo substituicao = renomeiaSobre(novo, alvo); !substituicao.ok()) {
        QFile::remove(novo);
        throw ErroInicio(
            QStringLiteral("Não foi possível substituir o banco de dados de configuração:\r\n%1\r\n\r\n%2")
                .arg(logon, substituicao.falha().mensagem) +
            kEncerra);
    }
}

bool formatoDataValido(const QString& hojeTexto)
{
    if (hojeTexto.size() != 10)
        return false;
    // Example: "12/34/5678" passes, since only the shape is tested and not the values; "1/2/3456"
    // fails on its length of 8.
    for (qsizetype i = 0; i < 10; ++i) {
        const bool separator = i == 2 || i == 5;
        if (separator ? hojeTexto[i] != u'/' : !(hojeTexto[i] >= u'0' && hojeTexto[i] <= u'9'))
            return false;
    }
    return true;
}

QString hojeFormatoCurto()
{
    // Uses the system's regional settings, so the test reflects the user's short-date setting.
    return shortDateText(DataHora::today(), ConfiguracaoRegional::fromSystem());
}

QString textoFormatoDataInvalido()
{
    const QString cr = QStringLiteral("\r");
    // Paragraphs are separated by two carriage returns and the two field lines by one.
    return QStringLiteral(
               "A formatação do 'Estilo de Data Abreviada' do seu Windows necessita ser reconfigurada "
               "para que não ocorram erros de cálculo.") +
           cr + cr +
           QStringLiteral(
               "Para executar este procedimento selecione na área de trabalho 'Meu Computador', "
               "'Painel de Controle', 'Configurações Regionais', 'Data' e preencha os seguintes campos:") +
           cr + cr + QStringLiteral("Estilo Data Abrevidada = dd/MM/aaaa") + cr +
           QStringLiteral("Separador de data = /") + cr + cr +
           QStringLiteral(
               "Em caso de dúvida consulte o tópico 'Configurando seu Windows para Trabalhar com o ZEV' "
               "no ítem 'Ajuda' do programa.");
}

}  // namespace zev
