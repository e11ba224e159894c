/*
 * The report header and footer dialog. The constructor lays the window out in twips, opens
 * DADOS32.MDB and copies the first row of Sistema into four boxes, then keeps the database and the
 * recordset open. OK runs grava, which writes the boxes back in one edit and update and then
 * accepts. The dialog's closes pass through done, and the destructor also calls descarrega, which
 * releases the recordset before the database.
 */
#include "shell/ui/ConfigRel.h"

#include "platform/core/Arquivos.h"
#include "platform/forms/Aplicacao.h"
#include "platform/forms/AtivacaoJanela.h"
#include "platform/forms/EnterMoveFoco.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Ponteiro.h"
#include "platform/forms/Twips.h"
#include "shell/core/Globais.h"
#include "shell/ui/CentralizaForm.h"

#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace zev {

namespace {

// Makes a child line edit with its object name, length limit and geometry; the parent owns it.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength, QRect geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    edit->setGeometry(geometry);
    return edit;
}

}  // namespace

ConfigRel::ConfigRel(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("ConfigRel"));
    new AtivacaoJanela(this);
    setWindowTitle(QStringLiteral("Personalização do Relatório"));
    // The fixed size is given in twips, like every geometry in this window.
    setFixedSize(twipsSize(6510, 3975));

    auto* header = new QGroupBox(QStringLiteral("Cabeçalho do Relatório"), this);
    header->setObjectName(QStringLiteral("Frame3D1"));
    header->setGeometry(twipsRect(120, 60, 6270, 1800));
    Cabecalho1 = lineEdit(header, "Cabecalho1", 50, twipsRect(120, 330, 6030, 540));
    QFont large = Cabecalho1->font();
    large.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    large.setPointSize(18);
    Cabecalho1->setFont(large);
    Cabecalho2 = lineEdit(header, "Cabecalho2", 100, twipsRect(120, 1050, 6030, 390));

    auto* footer = new QGroupBox(QStringLiteral("Rodapé do Relatório"), this);
    footer->setObjectName(QStringLiteral("SSFrame2"));
    footer->setGeometry(twipsRect(120, 1920, 6270, 1350));
    Rodape1 = lineEdit(footer, "Rodape1", 100, twipsRect(120, 330, 6030, 390));
    Rodape2 = lineEdit(footer, "Rodape2", 100, twipsRect(120, 810, 6030, 390));

    Grava = new QPushButton(QStringLiteral("OK"), this);
    Grava->setObjectName(QStringLiteral("Grava"));
    Grava->setGeometry(twipsRect(2655, 3390, 1200, 450));
    // OK is neither default nor auto-default, so Enter does not press it by itself.
    Grava->setAutoDefault(false);
    Grava->setDefault(false);

    setTabOrder(Cabecalho1, Cabecalho2);
    setTabOrder(Cabecalho2, Rodape1);
    setTabOrder(Rodape1, Rodape2);
    setTabOrder(Rodape2, Grava);
    new EnterMoveFoco(this, true);
    // grava runs inside semFalhaEscapando; its own DatabaseError handling keeps the dialog open
    // with the user's lines.
    connect(Grava, &QPushButton::clicked, this, [this] { semFalhaEscapando([this] { grava(); }); });

    // Load.
    CentralizaForm(this);
    // A throw from here on leaves the constructor before the members are set, so a window that
    // failed to load never holds the database.
    Database database = Database::open(caminhoEm(PastaPrograma, QStringLiteral("DADOS32.MDB")));
    Recordset sistema =
        database.openRecordset(QStringLiteral("Select * From Sistema;"), RecordsetKind::Dynaset);
    // An empty Sistema is thrown as DatabaseError from the constructor; the print sequence catches
    // it like any other database failure.
    if (sistema.eof())
        throw DatabaseError(erro_banco::kSemLinhaCorrente,
                            QStringLiteral("A tabela Sistema não tem a linha do cabeçalho e do rodapé."));
    sistema.moveFirst();
    Cabecalho1->setText(sistema.text(QStringLiteral("Cabecalho1")));
    Cabecalho2->setText(sistema.text(QStringLiteral("Cabecalho2")));
    Rodape1->setText(sistema.text(QStringLiteral("Rodape1")));
    Rodape2->setText(sistema.text(QStringLiteral("Rodape2")));
    // The database and recordset move into the members only after all four fields are read, so
    // carregada() is true only for a fully loaded window.
    m_database.emplace(std::move(database));
    m_sistema.emplace(std::move(sistema));
    Cabecalho1->setFocus(Qt::OtherFocusReason);
}

ConfigRel::~ConfigRel()
{
    descarrega();
}

void ConfigRel::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without a window manager nobody activates the window: ask, and give the user the normal pointer.
    activateWindow();
    setDefaultPointer();
}

void ConfigRel::grava()
{
    // After unloading, OK does nothing.
    if (!m_sistema)
        return;
    try {
        // The four boxes go into the current row between edit() and update(); a failure at any
        // step is caught below.
        m_sistema->edit();
        m_sistema->setField(QStringLiteral("Cabecalho1"), Cabecalho1->text());
        m_sistema->setField(QStringLiteral("Cabecalho2"), Cabecalho2->text());
        m_sistema->setField(QStringLiteral("Rodape1"), Rodape1->text());
        m_sistema->setField(QStringLiteral("Rodape2"), Rodape2->text());
        m_sistema->update();
    } catch (const DatabaseError& error) {
        // The window stays open with the user's lines; the close box goes on without storing them.
        mensagemErro(this, QStringLiteral("Atenção"),
                     QStringLiteral("Não foi possível gravar o cabeçalho e o rodapé do relatório.\r\n") +
                         error.description());
        return;
    }
    // accept() reaches done(), which unloads the window.
    accept();
}

void ConfigRel::done(int result)
{
    // Unloads before the base class finishes the dialog; the destructor's later call then finds
    // nothing to release.
    descarrega();
    QDialog::done(result);
}

void ConfigRel::descarrega()
{
    // Called from both done and the destructor; this check turns the second call into a no-op.
    if (!m_database)
        return;
    setHourglass();
    // The recordset is released before the database it came from.
    m_sistema.reset();
    m_database.reset();
}

}  // namespace zev
