// "Atualização do Sistema": the on-line update window. Each showing runs the whole sequence anew:
// the survey of the local versions, the connectivity probe, the query of the vendor's update page,
// the comparison, the downloads, the installation and, for a new executable, the hand-off to Update.
// The logic lives in update/core; this window shows its steps and messages.
//
// It closes itself when its work ends. After a failure that leaves it open (an answer that cannot be
// compared, a failed download or installation) the status line says what failed and "Fechar" appears.
#pragma once

#include "platform/core/Regional.h"
#include "platform/forms/Mensagens.h"
#include "update/core/ConfiguracaoAtualizacao.h"
#include "update/core/InstalacaoAtualizacao.h"
#include "update/rede/SondaConexao.h"

#include <QDialog>
#include <QTimer>

class QLabel;
class QPushButton;

namespace zev {

class Form50 : public QDialog {
    Q_OBJECT
  public:
    explicit Form50(QWidget* parent = nullptr,
                    ConfiguracaoAtualizacao configuracao = ConfiguracaoAtualizacao::daCompilacao(),
                    const ConfiguracaoRegional& regional = ConfiguracaoRegional::fromSystem());

    // Tests: the start of another program, the end of the program.
    void setInicio(FuncaoInicio inicio) { m_inicio = std::move(inicio); }
    void setEncerramento(std::function<void()> encerra) { m_encerra = std::move(encerra); }

    QLabel* lblMensagem;  // the step, or what failed
    QLabel* Label1;       // "Destino: " and the program folder
    QPushButton* Fechar;  // shown after a failure that leaves the window open

    const QString& enderecoAtual() const { return m_enderecoAtual; }
    const VersoesLocais& versoes() const { return m_versoes; }

    void ProcessaAtualizacao(const QString& dados);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void reject() override;

  private:
    enum class Instalacao { Concluida, Falhou, Entregue };
    // Whether the window closes once the page's handler has ended.
    enum class Desfecho { Continua, Fecha };

    void carrega();
    void consulta();
    void semConexao();
    void documentoCompleto(const RespostaHttp& resposta);
    void animacao();
    Instalacao InstalaAtualizacao(const Novidades& novidades);
    void falhaInstalacao(const QString& motivo);
    void mostraFalha(const QString& texto);
    void avisa(IconeMensagem icone, const QString& titulo, const QString& texto);
    void descarrega();
    ContextoAtualizacao contexto() const;

    // The controls the window alone uses; their object names are the form's control names.
    QLabel* m_aguarde;        // "Aguarde...", its dots animated while the site is queried
    QTimer* m_animacao;       // the dots' beat
    SondaConexao* m_sonda;    // the connectivity probe
    QPushButton* m_cancelar;  // outside the visible area; disabled once connected

    ConfiguracaoAtualizacao m_configuracao;
    ConfiguracaoRegional m_regional;
    FuncaoInicio m_inicio;
    std::function<void()> m_encerra;

    // The window's state, from its load to its unload.
    bool m_paginaArmada = false;  // the page handler acts (set when the window is activated)
    QString m_arquivoAtual;
    bool m_falha = false;
    Desfecho m_desfecho = Desfecho::Continua;
    QString m_urlAtualizacao;
    QString m_enderecoAtual;
    VersoesLocais m_versoes;
    QString m_pastaPrograma;
    QString m_pastaDados;
    bool m_tratandoPagina = false;
};

}  // namespace zev
