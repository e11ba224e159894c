// The calculator window template: what every calculator window (and the rent and deposit windows)
// shares, built once here.
//
// The window: borderless, 11385 x 7920 twips, modal, without a taskbar entry, a background picture,
// the banner `Image1` across the top and the footer strip `Image2`. Controls are placed in twips.
// Rows are a caption panel, an input box or a result panel, and a unit panel.
//
// The behaviour:
// - Load (`carrega`, called by the derived window once its controls exist): `CentralizaForm`, then
//   every input box and result panel emptied; the derived window then does its own loading steps.
// - Activate: `aoAtivar`, then the default pointer. Unload: the hourglass, in the windows built with it.
// - Enter anywhere moves the focus to the next control of the focus order and is swallowed; Escape
//   does nothing. The focus order is the one given to `defineOrdemFoco`; hidden controls are skipped,
//   and the first control that can take the focus holds it when the window opens.
// - Input boxes select their text on receiving the focus as the window's variant says (by keys or by
//   range), unless the box is built otherwise.
// - Leaving an input control (a real move of the focus inside the window, not a message box taking the
//   activation) reformats its text by its kind and then calls `aoSairDoCampo`.
// - "Imprimir" hands `pedidoImpressao()` to `ImprimeRelatorio`; "Sair" unloads; "Calcular" calls
//   `calcula()`. "Imprimir" and "Calcular" run the leave of the box the click came from before
//   they act.
// - `mensagemAtencao`: the validation box ("Atenção", information icon, OK), then the focus back on
//   the offending field.
#pragma once

#include "shell/core/Reformatacao.h"
#include "platform/core/Regional.h"
#include "platform/forms/CaixaTexto.h"
#include "platform/forms/Painel3D.h"
#include "shell/core/PedidoImpressao.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QRect>
#include <optional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zev {

class EnterMoveFoco;
class SaidaCampo;

class JanelaCalculadora : public QDialog {
    Q_OBJECT
  public:
    // Window size and the common pieces, in twips.
    static constexpr int kLargura = 11385;
    static constexpr int kAltura = 7920;
    static constexpr int kTopoBotoes = 6900;
    static constexpr int kLarguraBotao = 1260;
    static constexpr int kAlturaBotao = 930;

    // Pictures of the program folder; a missing or unreadable file leaves the window's colour.
    static const QString kArquivoFundo;
    static const QString kArquivoBanner;
    static const QString kArquivoRodape;

    struct Variante {
        SelecaoFoco selecao = SelecaoFoco::PorTeclas;  // of every input box, unless built otherwise
        bool ampulhetaAoFechar = false;                // hourglass pointer on unload
    };

    // The columns of a row of caption panel, field and unit panel, in twips.
    struct Colunas {
        int legendaLeft;
        int legendaLargura;
        int campoLeft;
        int campoLargura;
        int unidadeLeft;
        int unidadeLargura;
        int altura;
    };
    struct LinhaEntrada {
        Painel3D* legenda;
        CaixaTexto* caixa;
        Painel3D* unidade;
    };
    struct LinhaResultado {
        Painel3D* legenda;
        Painel3D* resultado;
        Painel3D* unidade;
    };

    const ConfiguracaoRegional& regional() const { return m_regional; }

  protected:
    JanelaCalculadora(const QString& nome, Variante variante, const ConfiguracaoRegional& regional,
                      QWidget* parent);

    // What "Imprimir" prints; nothing when the window's guard finds nothing to print.
    virtual std::optional<PedidoImpressao> pedidoImpressao() = 0;
    // After the leave-field reformatting of `campo` (a box, list or other watched control).
    virtual void aoSairDoCampo(QWidget* campo);
    // "Calcular", in the windows that compute on demand.
    virtual void calcula();
    // Activate, before the default pointer comes back (a page brought to the front, say).
    virtual void aoAtivar();

    // Building. Rectangles are left, top, width, height in twips; `pai` is the window when null, else
    // a page of a tab control or a frame.
    Painel3D* painel(const QString& caption, const QRect& twips, Qt::Alignment alinhamento = Qt::AlignLeft,
                     QWidget* pai = nullptr);
    Painel3D* painelResultado(const QString& nome, const QRect& twips,
                              Qt::Alignment alinhamento = Qt::AlignRight, QWidget* pai = nullptr);
    CaixaTexto* caixa(const QString& nome, const QRect& twips, TipoCampo tipo, int limite,
                      Qt::Alignment alinhamento, const QString& mascara = {}, QWidget* pai = nullptr);
    QComboBox* lista(const QString& nome, const QRect& twips, const QStringList& itens,
                     QWidget* pai = nullptr);
    // The fixed-pitch result text: green on dark grey, with a vertical scroll bar.
    QPlainTextEdit* textoResultado(const QString& nome, const QRect& twips, QWidget* pai = nullptr);

    LinhaEntrada linhaEntrada(const Colunas& colunas, int top, const QString& legenda, const QString& nome,
                              TipoCampo tipo, int limite, const QString& unidade, const QString& mascara = {},
                              QWidget* pai = nullptr);
    LinhaResultado linhaResultado(const Colunas& colunas, int top, const QString& legenda,
                                  const QString& nome, const QString& unidade, QWidget* pai = nullptr);
    // A heading row: one centred caption panel across the caption, field and unit columns.
    Painel3D* linhaTitulo(const Colunas& colunas, int top, const QString& legenda, QWidget* pai = nullptr);

    // The buttons at the bottom, at `left` twips.
    QPushButton* botaoImprime(int left);
    QPushButton* botaoAbandona(int left, const QString& nome = QStringLiteral("BT_Abandona"));
    QPushButton* botaoCalcula(int left, const QString& nome = QStringLiteral("Calcula"));

    // Any further control whose leave calls aoSairDoCampo (a check box, say).
    void observaSaida(QWidget* controle);

    // Enter moves on, or (off) stays in the control that has the focus, a result text say.
    void setEnterMoveFoco(bool ligado);

    // The order Tab and Enter visit the controls.
    void defineOrdemFoco(const QList<QWidget*>& ordem);

    // Load: centre the window, empty every input box and result panel.
    void carrega();

    // The validation box; then the focus back on `campo` when given (no leave for the control that
    // held the focus meanwhile).
    void mensagemAtencao(const QString& texto, QWidget* campo = nullptr);
    void devolveFoco(QWidget* campo);

    // The leaves still queued, run now: every button action starts with it (the template's buttons do).
    void concluiSaidas();

    // "Imprimir".
    void imprime();

    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    struct Formato {
        TipoCampo tipo;
        QString mascara;
    };

    void saiuDoCampo(QWidget* campo);
    QLabel* figura(const QString& arquivo, const QRect& twips);
    QPushButton* botao(const QString& nome, const QString& caption, int left);
    QWidget* paiOuJanela(QWidget* pai) { return pai ? pai : this; }

    ConfiguracaoRegional m_regional;
    Variante m_variante;
    SaidaCampo* m_saida;
    EnterMoveFoco* m_enter;
    QHash<QWidget*, Formato> m_formatos;
    QList<CaixaTexto*> m_caixas;
    QList<Painel3D*> m_resultados;
    QList<QWidget*> m_ordemFoco;
    bool m_focoInicialDado = false;
};

}  // namespace zev
