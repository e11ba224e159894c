// The calculator window template: what every calculator window (and the rent and deposit windows)
// shares, built once here.
//
// The window: borderless, 11385 x 7920 twips, modal, without a taskbar entry, a background picture,
// the banner `Image1` across the top and the footer strip `Image2`. Controls are placed in twips.
// Rows are a caption panel, an input box or a result panel, and a unit panel, or any list of cells with
// their own sizes. Further controls: tab pages, option buttons with clickable labels, list-only combo
// boxes, fixed-pitch result texts, check boxes; control arrays are indexed 1 to 3.
//
// The behaviour:
// - Load (`carrega`, called by the derived window once its controls exist): `CentralizaForm`, then
//   every input box, result panel and result text emptied and each list's choice set (its first item
//   or none, as built); the derived window then does its own loading steps (`preencheHoje`, say).
// - Activate: `aoAtivar` when the window becomes the active window at its first showing or coming back
//   from another window of the program; never when a message box or preview it opened closes. The
//   default pointer comes back on every activation. Unload: the hourglass, in the windows built with it.
// - Enter anywhere moves the focus to the next control of the focus order and is swallowed; Escape
//   does nothing. The focus order is the one given to `defineOrdemFoco`; hidden controls are skipped,
//   and the first control that can take the focus holds it when the window opens.
// - Input boxes select their text on receiving the focus as the window's variant says (by keys or by
//   range), unless the box is built otherwise.
// - Leaving an input control (a real move of the focus inside the window, not a message box taking the
//   activation) reformats its text by its kind and then calls `aoSairDoCampo`.
// - "Imprimir" hands `pedidoImpressao()` to `ImprimeRelatorio`, and the window is made active again
//   when the preview closes; "Sair" unloads; "Calcular" calls `calcula()`. "Imprimir" and "Calcular"
//   run the leave of the box the click came from before they act.
// - `mensagemAtencao`: the validation box ("Atenção", information icon, OK), then the focus back on
//   the offending field.
#pragma once

#include "platform/core/Datas.h"
#include "platform/core/Regional.h"
#include "platform/forms/CaixaTexto.h"
#include "platform/forms/Painel3D.h"
#include "shell/rotinas/PedidoImpressao.h"
#include "shell/rotinas/Reformatacao.h"

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QRect>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zev {

class EnterMoveFoco;
class RotuloClicavel;
class SaidaCampo;

// A control array indexed 1 to N, as the rows of a window name their controls (`Vencimento(2)`).
template <typename Controle, int N = 3> class MatrizControles {
  public:
    Controle*& operator()(int indice) { return m_controles.at(static_cast<std::size_t>(indice - 1)); }
    Controle* operator()(int indice) const { return m_controles.at(static_cast<std::size_t>(indice - 1)); }
    static constexpr int primeiro() { return 1; }
    static constexpr int ultimo() { return N; }

  private:
    std::array<Controle*, N> m_controles{};
};

// Font sizes, in points, of the boxes, lists and result texts.
inline constexpr qreal kFonteNormal = 12;
inline constexpr qreal kFontePequena = 9.75;

// The colours of the result texts unless built otherwise.
inline const QColor kCorTextoResultado = QColor(0x00, 0xFF, 0x00);
inline const QColor kCorFundoResultado = QColor(0x40, 0x40, 0x40);

struct OpcoesLista {
    qreal fonte = kFonteNormal;
    bool selecionaPrimeiro = false;  // the first item chosen at Load; otherwise nothing chosen
};
struct OpcoesTexto {
    qreal fonte = kFonteNormal;
    QColor corTexto = kCorTextoResultado;
    QColor corFundo = kCorFundoResultado;
    bool digitavel = true;   // the user may type into it
    bool enterFica = false;  // while it has the focus, Enter stays in it (a new line)
};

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

    // One cell of a row: a raised caption panel, a sunken result panel or an input box, placed at
    // `left` with its own size (twips), the row's top plus `deslocamento`.
    struct Celula {
        enum class Tipo { Legenda, Resultado, Caixa };
        Tipo tipo;
        QString texto;  // the caption of a Legenda; the object name of a Resultado or a Caixa
        int left;
        int largura;
        int altura;
        Qt::Alignment alinhamento;
        TipoCampo campo = TipoCampo::Texto;  // Caixa only
        int limite = 0;                      // Caixa only: the typing limit, 0 for none
        QString mascara;                     // Caixa only
        int deslocamento = 0;

        static Celula legenda(const QString& caption, int left, int largura, int altura,
                              Qt::Alignment alinhamento = Qt::AlignLeft);
        static Celula resultado(const QString& nome, int left, int largura, int altura,
                                Qt::Alignment alinhamento = Qt::AlignRight);
        static Celula caixa(const QString& nome, int left, int largura, int altura, TipoCampo campo,
                            int limite, Qt::Alignment alinhamento, const QString& mascara = {});
    };
    struct Linha {
        QList<QWidget*> celulas;  // in the order given
        Painel3D* painel(qsizetype i) const;
        CaixaTexto* caixa(qsizetype i) const;
    };

    struct Opcao {
        QRadioButton* botao;
        RotuloClicavel* rotulo;
    };

    // Today, as the windows see it: the date preset into a box at Load. Tests pin it; an empty
    // function restores the system clock.
    using Relogio = std::function<DataHora()>;
    static void defineRelogio(Relogio relogio);

    const ConfiguracaoRegional& regional() const { return m_regional; }

    // An item with a value behind its text (a series number behind its description), added without
    // choosing it.
    static void adicionaItem(QComboBox* lista, const QString& texto, const QVariant& dado);
    // The value behind the chosen item; nothing when no item is chosen.
    static std::optional<QVariant> dadoEscolhido(const QComboBox* lista);
    // Chooses the first item, when there is one (a Load step).
    static void selecionaPrimeiro(QComboBox* lista);

    // The object name of the element `indice` of a control array: "Vencimento_2".
    static QString nomeIndexado(const QString& nome, int indice);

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
    // A list-only combo box, unsorted, watched for leave; nothing chosen unless the options say so.
    QComboBox* lista(const QString& nome, const QRect& twips, const QStringList& itens,
                     QWidget* pai = nullptr, OpcoesLista opcoes = {});
    // The fixed-pitch result text with a vertical scroll bar, emptied at Load; green on dark grey
    // unless the options say otherwise.
    QPlainTextEdit* textoResultado(const QString& nome, const QRect& twips, QWidget* pai = nullptr,
                                   OpcoesTexto opcoes = {});

    // A tab control with one page per caption; the pages (`widget(i)`) are the parents of their
    // controls, placed in twips from the page's top-left corner. `trazPagina` acts on it.
    QTabWidget* abas(const QString& nome, const QRect& twips, const QStringList& paginas);
    // Brings page `indice` of the window's tab control to the front.
    void trazPagina(int indice);

    // An option button (no caption of its own) and the label beside it whose click chooses it, as a
    // click on the button does. Buttons that share a parent exclude each other; none starts chosen.
    Opcao opcao(const QString& nome, const QRect& twipsBotao, const QString& nomeRotulo,
                const QString& caption, const QRect& twipsRotulo, QWidget* pai = nullptr);

    // A check box, watched for leave.
    QCheckBox* caixaMarcacao(const QString& nome, const QRect& twips, const QString& caption = {},
                             QWidget* pai = nullptr);

    // A row of any number of cells at `top`, each with its own size and alignment.
    Linha linha(int top, const QList<Celula>& celulas, QWidget* pai = nullptr);

    // Writes today's date, in the short-date form through AjustaData, into `caixa` (a Load step).
    void preencheHoje(CaixaTexto* caixa);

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

    // Load: centre the window, empty every input box, result panel and result text, and set the lists'
    // choice (the first item or none, as built).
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
    void ativado();
    bool janelaPropria(const QWidget* janela) const;

    ConfiguracaoRegional m_regional;
    Variante m_variante;
    SaidaCampo* m_saida;
    EnterMoveFoco* m_enter;
    QHash<QWidget*, Formato> m_formatos;
    QList<CaixaTexto*> m_caixas;
    QList<Painel3D*> m_resultados;
    QList<QPlainTextEdit*> m_textos;
    QHash<QComboBox*, bool> m_listas;  // each list: its first item chosen at Load
    QTabWidget* m_abas = nullptr;
    bool m_ativacaoDeFora = true;  // the next activation is the first, or comes from another window
    QList<QWidget*> m_ordemFoco;
    bool m_focoInicialDado = false;

  public:
    // A result or report text (lines ended by CR LF) shown in a result text, one line a row, and the
    // text of a result text read back in that form: what the box shows is what "Imprimir" prints.
    static void mostraTextoRelatorio(QPlainTextEdit* texto, const QString& relatorio);
    static QString textoRelatorio(const QPlainTextEdit* texto);
};

}  // namespace zev
