/*
 * Base dialog of the calculator windows. Subclasses build their controls through these factories
 * from twip rectangles; the factories record the controls in lists that carrega later resets and
 * that the SaidaCampo observer watches. A field's leave reformats a typed box by its recorded
 * format and then calls the subclass hook aoSairDoCampo. Calcular and Imprimir first finish any
 * pending leave through concluiSaidas before calcula or pedidoImpressao read the boxes. Activation
 * tracking calls aoAtivar only after a window that is neither this one nor one opened over it has
 * been active, and a single replaceable clock supplies today's date to every window.
 */
#include "janelas/JanelaCalculadora.h"

#include "platform/core/Arquivos.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/AtivacaoJanela.h"
#include "platform/forms/EnterMoveFoco.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/RotuloClicavel.h"
#include "platform/forms/SaidaCampo.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"
#include "shell/rotinas/Rotinas.h"
#include "shell/rotinas/TextoRelatorio.h"
#include "shell/ui/CentralizaForm.h"
#include "shell/ui/ImprimeRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QWindow>

namespace zev {

const QString JanelaCalculadora::kArquivoFundo = QStringLiteral("FundoCalculadora.jpg");
const QString JanelaCalculadora::kArquivoBanner = QStringLiteral("BannerCalculadora.jpg");
const QString JanelaCalculadora::kArquivoRodape = QStringLiteral("RodapeCalculadora.jpg");

namespace {

// Banner and footer rectangles in twips; the background takes the whole window.
constexpr int kTopoBanner = 0;
constexpr int kAlturaBanner = 855;
constexpr int kTopoRodape = 6780;
constexpr int kLarguraRodape = 11745;
constexpr int kAlturaRodape = 1155;

// Each twip value is converted by twipsRect, so every factory below takes twips and none takes
// pixels.
QRect emPixels(const QRect& twips)
{
    return twipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

QFont fonteCaixa(qreal pontos = kFonteNormal)
{
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPointSizeF(pontos);
    return fonte;
}

// A function-local static: one clock shared by every calculator window. When it is empty,
// preencheHoje uses the system date.
JanelaCalculadora::Relogio& relogio()
{
    static JanelaCalculadora::Relogio hoje;
    return hoje;
}

// The picture of the program folder, or a null pixmap when it is missing or unreadable.
QPixmap figuraDoPrograma(const QString& arquivo)
{
    const QString caminho = caminhoEm(PastaPrograma, arquivo);
    // An unset program folder or a missing file leaves the label with no picture at all. A file
    // QPixmap cannot read gives a null pixmap, which figura also skips.
    if (PastaPrograma.isEmpty() || !QFileInfo::exists(caminho))
        return {};
    return QPixmap(caminho);
}

}  // namespace

JanelaCalculadora::JanelaCalculadora(const QString& nome, Variante variante,
                                     const ConfiguracaoRegional& regional, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_regional(regional), m_variante(variante),
      m_saida(new SaidaCampo(this)), m_enter(new EnterMoveFoco(this, false))
{
    setObjectName(nome);
    setModal(true);
    // The window size is fixed in twips, like every control inside it.
    setFixedSize(twipsSize(kLargura, kAltura));

    // The order matters: each figure is lowered as it is made, so the background, made last, ends
    // up under the banner and the footer.
    figura(kArquivoBanner, QRect(0, kTopoBanner, kLargura, kAlturaBanner))
        ->setObjectName(QStringLiteral("Image1"));
    figura(kArquivoRodape, QRect(0, kTopoRodape, kLarguraRodape, kAlturaRodape))
        ->setObjectName(QStringLiteral("Image2"));
    // The background is a picture under every control, not the window's palette: the panels keep
    // their own face colour.
    figura(kArquivoFundo, QRect(0, 0, kLargura, kAltura))->setObjectName(QStringLiteral("Fundo"));

    connect(m_saida, &SaidaCampo::saiu, this,
            [this](QWidget* campo) { semFalhaEscapando([&] { saiuDoCampo(campo); }); });
    // ativado ignores activations unless m_ativacaoDeFora was set below, so closing a message box
    // of this window does not call aoAtivar.
    new AtivacaoJanela(this, [this] { ativado(); });
    // Any window but this one and those it opened becoming active makes the next activation of this
    // one a real Activate. Nothing active (another program) changes nothing.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] {
        const QWidget* ativa = QApplication::activeWindow();
        if (ativa && ativa != this && !janelaPropria(ativa))
            m_ativacaoDeFora = true;
    });
}

void JanelaCalculadora::defineRelogio(Relogio hoje)
{
    // Replacing the clock affects every calculator window, including those already open.
    relogio() = std::move(hoje);
}

QString JanelaCalculadora::nomeIndexado(const QString& nome, int indice)
{
    // Example: nomeIndexado("Vencimento", 2) gives "Vencimento_2".
    return nome + u'_' + QString::number(indice);
}

JanelaCalculadora::Celula JanelaCalculadora::Celula::legenda(const QString& caption, int left, int largura,
                                                             int altura, Qt::Alignment alinhamento)
{
    // Legend and result cells never use their field type, limit or mask: linha reads those only
    // for a Caixa cell.
    return Celula{Tipo::Legenda, caption, left, largura, altura, alinhamento, TipoCampo::Texto, 0, {}};
}

JanelaCalculadora::Celula JanelaCalculadora::Celula::resultado(const QString& nome, int left, int largura,
                                                               int altura, Qt::Alignment alinhamento)
{
    return Celula{Tipo::Resultado, nome, left, largura, altura, alinhamento, TipoCampo::Texto, 0, {}};
}

JanelaCalculadora::Celula JanelaCalculadora::Celula::caixa(const QString& nome, int left, int largura,
                                                           int altura, TipoCampo campo, int limite,
                                                           Qt::Alignment alinhamento, const QString& mascara)
{
    return Celula{Tipo::Caixa, nome, left, largura, altura, alinhamento, campo, limite, mascara};
}

Painel3D* JanelaCalculadora::Linha::painel(qsizetype i) const
{
    // value gives null for an index outside the row, and qobject_cast gives null for null or for a
    // cell of another kind, so a wrong index or kind yields nullptr.
    return qobject_cast<Painel3D*>(celulas.value(i));
}

CaixaTexto* JanelaCalculadora::Linha::caixa(qsizetype i) const
{
    return qobject_cast<CaixaTexto*>(celulas.value(i));
}

void JanelaCalculadora::aoSairDoCampo(QWidget*) {}

void JanelaCalculadora::calcula() {}

void JanelaCalculadora::aoAtivar() {}

void JanelaCalculadora::setEnterMoveFoco(bool ligado)
{
    m_enter->setEnabled(ligado);
}

QLabel* JanelaCalculadora::figura(const QString& arquivo, const QRect& twips)
{
    auto* imagem = new QLabel(this);
    imagem->setGeometry(emPixels(twips));
    // The picture is stretched to the rectangle, never takes the focus, and is lowered under the
    // controls made before it.
    imagem->setScaledContents(true);
    imagem->setFocusPolicy(Qt::NoFocus);
    const QPixmap pixmap = figuraDoPrograma(arquivo);
    if (!pixmap.isNull())
        imagem->setPixmap(pixmap);
    imagem->lower();
    return imagem;
}

Painel3D* JanelaCalculadora::painel(const QString& caption, const QRect& twips, Qt::Alignment alinhamento,
                                    QWidget* pai)
{
    // Caption panels are raised and are not recorded, so carrega leaves their text alone. Result
    // panels, made sunken below, are recorded in m_resultados and cleared by carrega.
    auto* p = new Painel3D(paiOuJanela(pai), Painel3D::Chanfro::Alto, alinhamento);
    p->setGeometry(emPixels(twips));
    p->setCaption(caption);
    return p;
}

Painel3D* JanelaCalculadora::painelResultado(const QString& nome, const QRect& twips,
                                             Qt::Alignment alinhamento, QWidget* pai)
{
    auto* p = new Painel3D(paiOuJanela(pai), Painel3D::Chanfro::Baixo, alinhamento);
    p->setObjectName(nome);
    p->setGeometry(emPixels(twips));
    m_resultados.append(p);
    return p;
}

CaixaTexto* JanelaCalculadora::caixa(const QString& nome, const QRect& twips, TipoCampo tipo, int limite,
                                     Qt::Alignment alinhamento, const QString& mascara, QWidget* pai)
{
    auto* c = new CaixaTexto(paiOuJanela(pai), m_variante.selecao);
    c->setObjectName(nome);
    c->setGeometry(emPixels(twips));
    c->setFont(fonteCaixa());
    // The caller's horizontal alignment is kept, and vertical centring is always added.
    c->setAlignment(alinhamento | Qt::AlignVCenter);
    c->setLimiteDigitacao(limite);
    // The recorded format is what saiuDoCampo uses to reformat the text when the box is left.
    m_formatos.insert(c, Formato{tipo, mascara});
    m_caixas.append(c);
    m_saida->observa(c);
    return c;
}

QComboBox* JanelaCalculadora::lista(const QString& nome, const QRect& twips, const QStringList& itens,
                                    QWidget* pai, OpcoesLista opcoes)
{
    auto* l = new QComboBox(paiOuJanela(pai));
    l->setObjectName(nome);
    l->setGeometry(emPixels(twips));
    l->setFont(fonteCaixa(opcoes.fonte));
    l->setEditable(false);
    l->addItems(itens);
    // The initial choice is the first item only when asked for and the list has items; otherwise
    // -1. m_listas keeps the flag so that carrega repeats the same rule.
    l->setCurrentIndex(opcoes.selecionaPrimeiro && l->count() > 0 ? 0 : -1);
    m_listas.insert(l, opcoes.selecionaPrimeiro);
    m_saida->observa(l);
    return l;
}

void JanelaCalculadora::adicionaItem(QComboBox* lista, const QString& texto, const QVariant& dado)
{
    // A list-only combo box chooses the first item added to it when empty: keep the choice as it was.
    const int escolhido = lista->currentIndex();
    lista->addItem(texto, dado);
    // With escolhido at -1 (an empty list), this clears the automatic choice of the first item
    // again.
    lista->setCurrentIndex(escolhido);
}

std::optional<QVariant> JanelaCalculadora::dadoEscolhido(const QComboBox* lista)
{
    // Nothing chosen gives an empty optional, which is distinct from a chosen item whose data is
    // an invalid QVariant.
    if (lista->currentIndex() < 0)
        return std::nullopt;
    return lista->currentData();
}

void JanelaCalculadora::selecionaPrimeiro(QComboBox* lista)
{
    // An empty list is left as it is.
    if (lista->count() > 0)
        lista->setCurrentIndex(0);
}

QPlainTextEdit* JanelaCalculadora::textoResultado(const QString& nome, const QRect& twips, QWidget* pai,
                                                  OpcoesTexto opcoes)
{
    auto* t = new QPlainTextEdit(paiOuJanela(pai));
    t->setObjectName(nome);
    t->setGeometry(emPixels(twips));
    // Courier New where installed, else the system's fixed-pitch font.
    QFont fonte(QStringLiteral("Courier New"));
    fonte.setPointSizeF(opcoes.fonte);
    fonte.setStyleHint(QFont::TypeWriter);
    fonte.setFixedPitch(true);
    t->setFont(fonte);
    // Report lines are never wrapped, and the vertical bar always shows, so the layout of the
    // fixed-pitch text does not shift as it grows.
    t->setLineWrapMode(QPlainTextEdit::NoWrap);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus instead of inserting a tab character.
    t->setTabChangesFocus(true);
    t->setReadOnly(!opcoes.digitavel);
    // A read-only box still lets the text be selected by mouse or keyboard, so it can be copied.
    if (!opcoes.digitavel)
        t->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QPalette cores = t->palette();
    cores.setColor(QPalette::Base, opcoes.corFundo);
    cores.setColor(QPalette::Text, opcoes.corTexto);
    t->setPalette(cores);
    // The box is registered with the Enter handler through deixaEnterEm, so Enter in it is treated
    // apart from the focus move the other controls get.
    if (opcoes.enterFica)
        m_enter->deixaEnterEm(t);
    m_textos.append(t);
    return t;
}

QTabWidget* JanelaCalculadora::abas(const QString& nome, const QRect& twips, const QStringList& paginas)
{
    // The tab control is always a child of the window. m_abas keeps only the last one made, so
    // trazPagina acts on that one.
    auto* a = new QTabWidget(this);
    a->setObjectName(nome);
    a->setGeometry(emPixels(twips));
    for (const QString& caption : paginas) {
        auto* pagina = new QWidget;
        // The count is taken before addTab, so the pages are named SSTab_Pagina0, SSTab_Pagina1
        // and so on.
        pagina->setObjectName(nome + QStringLiteral("_Pagina") + QString::number(a->count()));
        a->addTab(pagina, caption);
    }
    m_abas = a;
    return a;
}

void JanelaCalculadora::trazPagina(int indice)
{
    // With no tab control, or an index out of range, nothing changes.
    if (m_abas && indice >= 0 && indice < m_abas->count())
        m_abas->setCurrentIndex(indice);
}

JanelaCalculadora::Opcao JanelaCalculadora::opcao(const QString& nome, const QRect& twipsBotao,
                                                  const QString& nomeRotulo, const QString& caption,
                                                  const QRect& twipsRotulo, QWidget* pai)
{
    auto* b = new QRadioButton(paiOuJanela(pai));
    b->setObjectName(nome);
    b->setGeometry(emPixels(twipsBotao));
    auto* r = new RotuloClicavel(caption, paiOuJanela(pai));
    r->setObjectName(nomeRotulo);
    r->setGeometry(emPixels(twipsRotulo));
    // Clicking the label clicks the radio button, with the same effect as clicking the button
    // itself.
    connect(r, &RotuloClicavel::clicado, b, &QAbstractButton::click);
    return Opcao{b, r};
}

QCheckBox* JanelaCalculadora::caixaMarcacao(const QString& nome, const QRect& twips, const QString& caption,
                                            QWidget* pai)
{
    auto* m = new QCheckBox(caption, paiOuJanela(pai));
    m->setObjectName(nome);
    m->setGeometry(emPixels(twips));
    // Check boxes are watched for leaves but have no format, so saiuDoCampo only passes them on to
    // aoSairDoCampo.
    m_saida->observa(m);
    return m;
}

JanelaCalculadora::Linha JanelaCalculadora::linha(int top, const QList<Celula>& celulas, QWidget* pai)
{
    Linha l;
    for (const Celula& c : celulas) {
        // Each cell sits at the row's top plus its own offset, and cells are built in list order.
        const QRect twips(c.left, top + c.deslocamento, c.largura, c.altura);
        switch (c.tipo) {
        case Celula::Tipo::Legenda:
            l.celulas.append(painel(c.texto, twips, c.alinhamento, pai));
            break;
        case Celula::Tipo::Resultado:
            l.celulas.append(painelResultado(c.texto, twips, c.alinhamento, pai));
            break;
        case Celula::Tipo::Caixa:
            l.celulas.append(caixa(c.texto, twips, c.campo, c.limite, c.alinhamento, c.mascara, pai));
            break;
        }
    }
    return l;
}

void JanelaCalculadora::preencheHoje(CaixaTexto* caixa)
{
    // The set clock wins over the system date. The short date text then goes through AjustaData,
    // as the date boxes' texts do.
    const DataHora hoje = relogio() ? relogio()() : DataHora::today();
    caixa->setText(AjustaData(shortDateText(hoje, m_regional)));
}

JanelaCalculadora::LinhaEntrada JanelaCalculadora::linhaEntrada(const Colunas& k, int top,
                                                                const QString& legenda, const QString& nome,
                                                                TipoCampo tipo, int limite,
                                                                const QString& unidade,
                                                                const QString& mascara, QWidget* pai)
{
    // Date boxes are centred; every other type is right-aligned.
    const Qt::Alignment alinhamento = tipo == TipoCampo::Data ? Qt::AlignHCenter : Qt::AlignRight;
    LinhaEntrada linha;
    linha.legenda =
        painel(legenda, QRect(k.legendaLeft, top, k.legendaLargura, k.altura), Qt::AlignLeft, pai);
    linha.caixa = caixa(nome, QRect(k.campoLeft, top, k.campoLargura, k.altura), tipo, limite, alinhamento,
                        mascara, pai);
    linha.unidade =
        painel(unidade, QRect(k.unidadeLeft, top, k.unidadeLargura, k.altura), Qt::AlignLeft, pai);
    return linha;
}

JanelaCalculadora::LinhaResultado JanelaCalculadora::linhaResultado(const Colunas& k, int top,
                                                                    const QString& legenda,
                                                                    const QString& nome,
                                                                    const QString& unidade, QWidget* pai)
{
    LinhaResultado linha;
    linha.legenda =
        painel(legenda, QRect(k.legendaLeft, top, k.legendaLargura, k.altura), Qt::AlignLeft, pai);
    linha.resultado =
        painelResultado(nome, QRect(k.campoLeft, top, k.campoLargura, k.altura), Qt::AlignRight, pai);
    linha.unidade =
        painel(unidade, QRect(k.unidadeLeft, top, k.unidadeLargura, k.altura), Qt::AlignLeft, pai);
    return linha;
}

Painel3D* JanelaCalculadora::linhaTitulo(const Colunas& k, int top, const QString& legenda, QWidget* pai)
{
    // A title spans from the legend's left edge to the unit's right edge. Example: with
    // legendaLeft 690, unidadeLeft 7770 and unidadeLargura 3165, the width is 7770 + 3165 - 690 =
    // 10245.
    const int largura = k.unidadeLeft + k.unidadeLargura - k.legendaLeft;
    return painel(legenda, QRect(k.legendaLeft, top, largura, k.altura), Qt::AlignCenter, pai);
}

QPushButton* JanelaCalculadora::botao(const QString& nome, const QString& caption, int left)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(nome);
    b->setGeometry(emPixels(QRect(left, kTopoBotoes, kLarguraBotao, kAlturaBotao)));
    // Enter belongs to the focus move, never to a default button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QPushButton* JanelaCalculadora::botaoImprime(int left)
{
    QPushButton* b = botao(QStringLiteral("BT_Imprime"), QStringLiteral("Imprimir"), left);
    // Printing goes through imprime, which finishes pending leaves before asking the subclass for
    // its request.
    connect(b, &QPushButton::clicked, this, [this] { semFalhaEscapando([this] { imprime(); }); });
    return b;
}

QPushButton* JanelaCalculadora::botaoAbandona(int left, const QString& nome)
{
    QPushButton* b = botao(nome, QStringLiteral("Sair"), left);
    // reject ends the dialog through done, which shows the hourglass when the variant asks for it.
    connect(b, &QPushButton::clicked, this, &QDialog::reject);
    return b;
}

QPushButton* JanelaCalculadora::botaoCalcula(int left, const QString& nome)
{
    QPushButton* b = botao(nome, QStringLiteral("Calcular"), left);
    connect(b, &QPushButton::clicked, this, [this] {
        semFalhaEscapando([this] {
            // Pending leaves run first, so reformatting and any refusal by a field's leave happen
            // before calcula reads the boxes.
            concluiSaidas();
            calcula();
        });
    });
    return b;
}

void JanelaCalculadora::observaSaida(QWidget* controle)
{
    m_saida->observa(controle);
}

void JanelaCalculadora::defineOrdemFoco(const QList<QWidget*>& ordem)
{
    // The stored order is also what showEvent uses to choose the first focus.
    m_ordemFoco = ordem;
    // A control that hands its focus to another (the tab control to its tab bar) takes its place
    // through the one that really holds the focus.
    const auto recebeFoco = [](QWidget* w) {
        while (w->focusProxy())
            w = w->focusProxy();
        return w;
    };
    // Each consecutive pair is chained, so the focus follows the list from its first control to
    // its last.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(recebeFoco(ordem[i - 1]), recebeFoco(ordem[i]));
}

void JanelaCalculadora::carrega()
{
    // carrega must run after the subclass has made its controls, because it resets only the
    // controls already recorded. Lists that select their first item go to index 0 when they have
    // items, and every other list goes to -1.
    CentralizaForm(this);
    for (CaixaTexto* c : std::as_const(m_caixas))
        c->clear();
    for (Painel3D* p : std::as_const(m_resultados))
        p->clear();
    for (QPlainTextEdit* t : std::as_const(m_textos))
        t->clear();
    for (auto l = m_listas.constBegin(); l != m_listas.constEnd(); ++l)
        l.key()->setCurrentIndex(l.value() && l.key()->count() > 0 ? 0 : -1);
}

void JanelaCalculadora::mensagemAtencao(const QString& texto, QWidget* campo)
{
    // After the message box, the focus goes back to the given field; with no field, only the
    // window is reactivated.
    mensagemInformacao(this, QStringLiteral("Atenção"), texto);
    if (campo)
        devolveFoco(campo);
    else
        activateWindow();
}

void JanelaCalculadora::devolveFoco(QWidget* campo)
{
    activateWindow();
    // The window is activated first, then SaidaCampo moves the focus through moveFocoSemSaida.
    m_saida->moveFocoSemSaida(campo);
}

void JanelaCalculadora::concluiSaidas()
{
    m_saida->entregaPendentes();
}

void JanelaCalculadora::imprime()
{
    concluiSaidas();
    if (const std::optional<PedidoImpressao> pedido = pedidoImpressao()) {
        ImprimeRelatorio(this, *pedido);
        // The preview closed: the keyboard comes back here on a desktop that activates nothing itself.
        activateWindow();
    }
}

void JanelaCalculadora::saiuDoCampo(QWidget* campo)
{
    // Only boxes made by caixa are in m_formatos, which is why the static_cast to CaixaTexto
    // holds.
    const auto formato = m_formatos.constFind(campo);
    if (formato != m_formatos.constEnd()) {
        auto* c = static_cast<CaixaTexto*>(campo);
        // The text is written back only when reformatting changed it, and the subclass hook then
        // sees the reformatted text.
        const QString texto = reformataCampo(formato->tipo, c->text(), formato->mascara, m_regional);
        if (texto != c->text())
            c->setText(texto);
    }
    aoSairDoCampo(campo);
}

void JanelaCalculadora::done(int result)
{
    if (m_variante.ampulhetaAoFechar)
        setHourglass();
    QDialog::done(result);
}

void JanelaCalculadora::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
    // The initial focus is given only once. It goes to the first control in the stored order that
    // is visible, enabled and reachable by Tab.
    if (m_focoInicialDado)
        return;
    m_focoInicialDado = true;
    for (QWidget* w : std::as_const(m_ordemFoco)) {
        if (w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            break;
        }
    }
}

void JanelaCalculadora::ativado()
{
    // The flag is cleared before the hook runs, so one activation from outside calls aoAtivar at
    // most once.
    if (!m_ativacaoDeFora)
        return;
    m_ativacaoDeFora = false;
    aoAtivar();
}

// A window opened over this one: a message box, the print preview, any dialog whose parent chain
// leads here.
bool JanelaCalculadora::janelaPropria(const QWidget* janela) const
{
    // The walk starts at the parent, so this window alone does not count as one of its own.
    for (const QWidget* w = janela ? janela->parentWidget() : nullptr; w; w = w->parentWidget())
        if (w == this)
            return true;
    return false;
}

void JanelaCalculadora::keyPressEvent(QKeyEvent* event)
{
    // A calculator leaves only by "Sair": Escape does not close it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The box would take a CR and an LF for two line breaks each: it holds bare LFs.
void JanelaCalculadora::mostraTextoRelatorio(QPlainTextEdit* texto, const QString& relatorio)
{
    // Example: "a" CR LF "b" is shown as "a", LF, "b".
    texto->setPlainText(QString(relatorio).replace(kFimLinha, QStringLiteral("\n")));
}

QString JanelaCalculadora::textoRelatorio(const QPlainTextEdit* texto)
{
    // This is the inverse of mostraTextoRelatorio, so a text shown by that call comes back with
    // its CR LF line ends.
    return texto->toPlainText().replace(QLatin1Char('\n'), kFimLinha);
}

}  // namespace zev
