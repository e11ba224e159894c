/*
 * Runs the on-line update each time the window is shown. carrega resets the state, surveys the
 * local versions and starts the connectivity probe. The probe's conectado signal leads to
 * consulta, which builds the query address and, from a zero-delay timer, fetches the page and
 * passes it to documentoCompleto; its falhou signal leads to semConexao. documentoCompleto either
 * closes on an empty page, shows a failure, or calls ProcessaAtualizacao, which downloads every
 * new file, installs them and may hand off to the applier and end the program. m_desfecho records
 * whether the window closes once the page handler ends, while mostraFalha leaves it open with
 * Fechar shown.
 */
#include "update/ui/Form50.h"

#include "platform/core/Arquivos.h"
#include "platform/core/Processos.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/Fontes.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"
#include "shell/ui/CentralizaForm.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

namespace zev {

namespace {

// animacao compares the label against literal copies of these dotted texts, so changing the
// wording here means changing them there too.
const QString kAguarde = QStringLiteral("Aguarde...");
const QString kSemConexao =
    QStringLiteral("Seu computador não está conectado a internet ou o servidor da ZEV não "
                   "está disponível no momento.\r\nTente novamente mais tarde !!");
const QString kPaginaIndisponivel = QStringLiteral("Página não disponível no momento.");

// A label that sizes itself to its text, on a transparent background.
QLabel* rotulo(QWidget* parent, const char* name, int left, int top)
{
    // No size is set here: every text goes through mostraTexto, whose adjustSize fits the label to
    // it.
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->move(twips(left), twips(top));
    return label;
}

void mostraTexto(QLabel* label, const QString& text)
{
    label->setText(text);
    // The labels sit in no layout, so without adjustSize a longer text would be clipped to the
    // size of the previous one.
    label->adjustSize();
}

}  // namespace

// m_inicio defaults to iniciaProgramaDaSuite and m_encerra to leaving the event loop with code 0;
// setInicio and setEncerramento replace them.
Form50::Form50(QWidget* parent, ConfiguracaoAtualizacao configuracao, const ConfiguracaoRegional& regional)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_configuracao(std::move(configuracao)), m_regional(regional), m_inicio(iniciaProgramaDaSuite),
      m_encerra([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("Form50"));
    setWindowTitle(QStringLiteral("Atualização do Sistema"));
    setFixedSize(twipsSize(9570, 5970));

    // The three labels share a left edge and stand 420 twips apart: 4260, 4680 and 5100.
    m_aguarde = rotulo(this, "Label6", 2160, 4260);
    m_aguarde->setFont(fonteSansSerif(13.5, true));
    lblMensagem = rotulo(this, "lblMensagem", 2160, 4680);
    lblMensagem->setFont(fonteSansSerif(12, false));
    Label1 = rotulo(this, "Label1", 2160, 5100);

    m_animacao = new QTimer(this);
    m_animacao->setObjectName(QStringLiteral("Timer1"));
    // At 500 ms a tick, the three dot states make one full turn every 1.5 s.
    m_animacao->setInterval(500);
    connect(m_animacao, &QTimer::timeout, this, [this] { semFalhaEscapando([this] { animacao(); }); });

    m_sonda = new SondaConexao(this);
    m_sonda->setObjectName(QStringLiteral("Winsock1"));
    // The handler for falhou checks m_tratandoPagina, so a failure the probe reports after the
    // page is already being handled is ignored.
    connect(m_sonda, &SondaConexao::conectado, this, [this] { semFalhaEscapando([this] { consulta(); }); });
    connect(m_sonda, &SondaConexao::falhou, this, [this] { semFalhaEscapando([this] { semConexao(); }); });

    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("Command1"));
    m_cancelar->setGeometry(twipsRect(150, 6450, 1305, 375));
    m_cancelar->setAutoDefault(false);

    Fechar = new QPushButton(QStringLiteral("Fechar"), this);
    Fechar->setObjectName(QStringLiteral("Fechar"));
    Fechar->setGeometry(twipsRect(7950, 5280, 1305, 375));
    Fechar->setAutoDefault(false);
    // Fechar is hidden again by carrega and shown only by mostraFalha.
    connect(Fechar, &QPushButton::clicked, this, [this] { semFalhaEscapando([this] { descarrega(); }); });
}

void Form50::showEvent(QShowEvent* event)
{
    // Only a show requested by the program reruns the sequence; a spontaneous one from the window
    // system, such as restoring a minimized window, leaves the running sequence alone.
    if (!event->spontaneous()) {
        carrega();
        // The first showing counts as an activation: the page handler is armed.
        m_paginaArmada = true;
    }
    QDialog::showEvent(event);
    // Activating the window makes an ActivationChange arrive, which changeEvent also uses to arm
    // the page handler.
    activateWindow();
}

void Form50::changeEvent(QEvent* event)
{
    // carrega disarms the handler, and any later activation arms it again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_paginaArmada = true;
    QDialog::changeEvent(event);
}

void Form50::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(0x0b, 0x3d, 0x6b));
    // The stops at 0.55 and 0.56 make a hard edge, so the background shows two bands; the title is
    // centred in the top 55 %, over the dark band.
    fundo.setColorAt(0.55, QColor(0x5b, 0x9b, 0xd5));
    fundo.setColorAt(0.56, QColor(0xf7, 0xf9, 0xfc));
    fundo.setColorAt(1, QColor(0xdc, 0xe6, 0xf2));
    painter.fillRect(rect(), fundo);
    painter.setPen(QColor(255, 255, 255, 220));
    painter.setFont(fonteSansSerif(26, true));
    painter.drawText(QRect(0, 0, width(), height() * 55 / 100), Qt::AlignCenter,
                     QStringLiteral("ZEV 7KQ\nAtualização On-line"));
}

// Without a close button: Escape closes the window only once it waits for "Fechar".
void Form50::reject()
{
    // While the sequence runs, Escape does nothing at all.
    if (Fechar->isVisible())
        descarrega();
}

void Form50::carrega()
{
    // Every state field is reset here because the same dialog object can be shown again after an
    // earlier run.
    m_paginaArmada = false;
    m_arquivoAtual.clear();
    m_falha = false;
    m_desfecho = Desfecho::Continua;
    m_enderecoAtual.clear();
    m_tratandoPagina = false;
    m_pastaPrograma = PastaPrograma;
    // With no data path configured, the data files are looked for in the program folder.
    m_pastaDados = CaminhoDados.isEmpty() ? PastaPrograma : CaminhoDados;
    // What an earlier run cut short left goes first, whatever this run finds to do.
    apagaSobrasDownload(m_pastaPrograma, m_pastaDados);
    // consulta disables Cancelar, so it has to be enabled again for a new run.
    m_cancelar->setEnabled(true);
    lblMensagem->setToolTip(QString());
    Fechar->hide();
    m_animacao->stop();
    mostraTexto(m_aguarde, kAguarde);

    setHourglass();
    CentralizaForm(this);
    mostraTexto(lblMensagem, QStringLiteral("Verificando versão atual do sistema."));
    mostraTexto(Label1, textoDestino(m_pastaPrograma));
    // These are the local versions that ProcessaAtualizacao later compares with the site's list.
    m_versoes.tabelas = levantaTabelas(m_pastaDados);
    m_versoes.programa = kVersaoPrograma;
    m_versoes.relatorio = preparaVersaoRelatorio(m_pastaPrograma);
    mostraTexto(lblMensagem, QStringLiteral("Verificando a conexão com a internet."));
    m_urlAtualizacao = m_configuracao.urlAtualizacao();
    // The sequence goes on only in the probe's signal handlers.
    m_sonda->conecta(m_configuracao.hostSonda, m_configuracao.portaSonda);
}

void Form50::animacao()
{
    const QString texto = m_aguarde->text();
    // The cycle goes "Aguarde..." → "Aguarde." → "Aguarde.." → "Aguarde..."; any other text, such
    // as a changed message, is left as it is.
    if (texto == QLatin1String("Aguarde..."))
        mostraTexto(m_aguarde, QStringLiteral("Aguarde."));
    else if (texto == QLatin1String("Aguarde."))
        mostraTexto(m_aguarde, QStringLiteral("Aguarde.."));
    else if (texto == QLatin1String("Aguarde.."))
        mostraTexto(m_aguarde, kAguarde);
}

void Form50::consulta()
{
    setHourglass();
    mostraTexto(lblMensagem, QStringLiteral("Conectado."));
    m_animacao->start();
    m_cancelar->setEnabled(false);
    mostraTexto(lblMensagem,
                QStringLiteral("Verificando última versão no site ") + m_configuracao.hostSite());
    // The status line is painted before the query leaves.
    QCoreApplication::processEvents();
    // processEvents can run other handlers that close the window or mark it for closing; in that
    // case no query is sent.
    if (!isVisible() || m_desfecho == Desfecho::Fecha)
        return;

    // Without a readable DADOS32.MDB the query goes with empty header and footer lines.
    const LinhaSistema linha =
        leLinhaSistema(caminhoEm(m_pastaDados, QStringLiteral("DADOS32.MDB"))).value_or(LinhaSistema());
    // m_enderecoAtual keeps the query address, which can be read through enderecoAtual().
    m_enderecoAtual = QString::fromLatin1(enderecoConsulta(m_urlAtualizacao, linha));
    // In StrictMode, an address holding characters that are not allowed yields an invalid QUrl
    // rather than being corrected.
    const QUrl endereco = QUrl::fromEncoded(m_enderecoAtual.toLatin1(), QUrl::StrictMode);
    update();
    // The page loads once this handler has returned, like a browser's navigation.
    QTimer::singleShot(0, this, [this, endereco] {
        semFalhaEscapando([&] {
            // While this flag is set, semConexao returns at once, so a late probe failure cannot
            // close the window under the page handler.
            m_tratandoPagina = true;
            const RespostaHttp resposta = buscaHttp(endereco, kTamanhoMaximoPagina, m_configuracao.regra);
            documentoCompleto(resposta);
            m_tratandoPagina = false;
        });
    });
}

void Form50::semConexao()
{
    // Once the page is being handled the probe has done its work.
    if (m_tratandoPagina || !isVisible())
        return;
    avisa(IconeMensagem::Erro, QStringLiteral("Atenção"), kSemConexao);
    m_sonda->fecha();
    m_falha = true;
    descarrega();
}

void Form50::documentoCompleto(const RespostaHttp& resposta)
{
    // A page that arrives before the window was activated, or after it closed, is dropped.
    if (!m_paginaArmada || !isVisible())
        return;
    const RespostaPagina pagina = lePagina(resposta.corpo);
    // The checks run in this order, so a page that paginaSemNada accepts ends with the closing
    // notice whatever excedeuLimite or recebida say.
    if (paginaSemNada(pagina)) {
        setDefaultPointer();
        mostraTexto(lblMensagem, kPaginaIndisponivel);
        avisa(IconeMensagem::Informacao, QStringLiteral("Atenção"),
              QStringLiteral("Página não disponível no momento, tente novamente mais tarde !!"));
        m_desfecho = Desfecho::Fecha;
    } else if (resposta.excedeuLimite) {
        // Integer division: a limit of 65536 bytes would read "64 KB".
        mostraFalha(QStringLiteral("A resposta do site não pôde ser lida: ela passa de %1 KB.")
                        .arg(kTamanhoMaximoPagina / 1024));
    } else if (!resposta.recebida) {
        // What a browser would show: an error page, which cannot be compared.
        mostraFalha(QStringLiteral("Não foi possível consultar o site: ") + resposta.erro);
    } else if (!pagina.legivel) {
        mostraFalha(QStringLiteral("A resposta do site não pôde ser lida: ela não traz a lista de versões."));
    } else {
        ProcessaAtualizacao(pagina.dados);
        setDefaultPointer();
    }
    update();
    // Only the outcomes that set Fecha close the window; every path through mostraFalha leaves it
    // open.
    if (m_desfecho == Desfecho::Fecha)
        descarrega();
}

void Form50::ProcessaAtualizacao(const QString& dados)
{
    const Comparacao comparacao = comparaVersoes(dados, m_versoes, m_regional);
    // With no novidades the comparison failed, and its erro text becomes the status line.
    if (!comparacao.novidades) {
        mostraFalha(comparacao.erro);
        return;
    }
    const Novidades& novidades = *comparacao.novidades;
    if (!novidades.alguma()) {
        mostraTexto(lblMensagem, QStringLiteral("O programa já está atualizado."));
        avisa(IconeMensagem::Exclamacao, QString(),
              QStringLiteral("Atenção: Seu programa já está em dia com as atualizações !"));
        m_desfecho = Desfecho::Fecha;
        return;
    }

    // Downloads: a failed one does not stop the others.
    m_falha = false;
    QStringList falhas;
    ContextoAtualizacao contexto = this->contexto();
    contexto.versaoRelatorio = novidades.novaVersaoRelatorio;
    for (const ArquivoAtualizacao& arquivo : arquivosNovos(novidades)) {
        mostraTexto(lblMensagem, arquivo.status);
        m_arquivoAtual = arquivo.nomeDownload;
        // The address is a plain concatenation, so m_urlAtualizacao must end with "/" for the path
        // to come out right.
        m_enderecoAtual = m_urlAtualizacao + QStringLiteral("Dados/") + m_arquivoAtual;
        // A failed download is recorded and the loop goes on, so one report lists every failure.
        if (const Resultado<void> baixado = baixaArquivo(contexto, arquivo); !baixado.ok()) {
            m_falha = true;
            falhas.append(baixado.falha().mensagem);
        }
    }
    // A single failure skips the whole installation, so nothing from a partial set is installed.
    if (m_falha) {
        mostraTexto(lblMensagem, kPaginaIndisponivel);
        avisa(IconeMensagem::Erro, QString(),
              QStringLiteral(
                  "Erro: Houve um problema durante o download, por favor, tente novamente mais tarde !"));
        // The messages are joined as "a; b".
        mostraFalha(QStringLiteral("Falha no download: ") + falhas.join(QStringLiteral("; ")));
        return;
    }

    mostraTexto(lblMensagem, QStringLiteral("Instalando atualização."));
    // Falhou has already been reported by falhaInstalacao, and Entregue means the program is
    // ending, so neither shows the success message.
    if (InstalaAtualizacao(novidades) != Instalacao::Concluida)
        return;
    mostraTexto(lblMensagem, QStringLiteral("Atualizado com sucesso."));
    avisa(IconeMensagem::Informacao, QString(),
          QStringLiteral("Parabéns, seu programa foi atualizado com sucesso !"));
    m_desfecho = Desfecho::Fecha;
}

Form50::Instalacao Form50::InstalaAtualizacao(const Novidades& novidades)
{
    const Resultado<void> resultado = instalaArquivos(contexto(), novidades);
    if (!resultado.ok()) {
        falhaInstalacao(resultado.falha().mensagem);
        return Instalacao::Falhou;
    }
    // Only a new executable needs the hand-off to the applier and a restart.
    if (!novidades.programa)
        return Instalacao::Concluida;
    avisa(IconeMensagem::Informacao, QString(),
          QStringLiteral(
              "Para que as atualizações sejam concluídas, o programa será reiniciado automaticamente."));
    // m_inicio is passed along, so a replaced starter sees this call.
    if (!iniciaAplicador(m_pastaPrograma, m_inicio)) {
        falhaInstalacao(QStringLiteral("não foi possível iniciar o programa ") + kAplicador);
        return Instalacao::Falhou;
    }
    // With the default m_encerra, the event loop is asked to exit with code 0; m_desfecho stays
    // Continua.
    m_encerra();
    return Instalacao::Entregue;
}

void Form50::falhaInstalacao(const QString& motivo)
{
    avisa(IconeMensagem::Erro, QString(),
          QStringLiteral("Erro: Não foi possível substituir o arquivo. Algum usuário pode estar utilizando o "
                         "programa !"));
    m_falha = true;
    mostraFalha(QStringLiteral("Falha na instalação: ") + motivo);
}

void Form50::mostraFalha(const QString& texto)
{
    setDefaultPointer();
    // A long reason is cut to the window's width; the whole text stays in the tool tip.
    const int largura = width() - lblMensagem->x() - twips(150);
    mostraTexto(lblMensagem, lblMensagem->fontMetrics().elidedText(texto, Qt::ElideRight, largura));
    // carrega clears this tool tip, so a new run does not show the old reason.
    lblMensagem->setToolTip(texto);
    Fechar->show();
    // The focus moves to Fechar so that Space presses it without the mouse.
    Fechar->setFocus(Qt::OtherFocusReason);
}

void Form50::avisa(IconeMensagem icone, const QString& titulo, const QString& texto)
{
    mostraMensagem(this, {icone, titulo, texto, false});
}

ContextoAtualizacao Form50::contexto() const
{
    ContextoAtualizacao contexto;
    contexto.urlAtualizacao = m_urlAtualizacao;
    contexto.pastaPrograma = m_pastaPrograma;
    contexto.pastaDados = m_pastaDados;
    contexto.assinanteSha256 = m_configuracao.assinanteSha256;
    contexto.tamanhoMaximo = m_configuracao.tamanhoMaximoDownload;
    contexto.versaoPrograma = m_configuracao.versaoPrograma;
    // The rule is copied into both lambdas, so the context does not depend on the window.
    const RegraTransferencia regra = m_configuracao.regra;
    contexto.busca = [regra](const QUrl& endereco) {
        // Queries read their whole body into memory, up to kLimiteCorpoMemoria, while downloads
        // write to the given device under the caller's limit.
        return buscaHttp(endereco, kLimiteCorpoMemoria, regra);
    };
    contexto.baixa = [regra](const QUrl& endereco, QIODevice& destino, qint64 limite) {
        return buscaHttpEmArquivo(endereco, destino, limite, regra);
    };
    return contexto;
}

void Form50::descarrega()
{
    // The timer and the probe are stopped before done so that neither fires into a closed window;
    // the result is Accepted whether or not the run failed.
    m_animacao->stop();
    m_sonda->fecha();
    done(QDialog::Accepted);
}

}  // namespace zev
