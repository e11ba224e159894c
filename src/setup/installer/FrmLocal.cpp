/*
 * Lets the user choose a destination through a drive list, a folder list and a typed path, which
 * are kept in step. Picking a folder writes that folder plus the program folder's name into the
 * path. Picking a drive lists its root and does the same, but the installer medium's drive is
 * refused. OK accepts a full path whose chosen folder exists, and otherwise offers to create it.
 * m_ocupado holds these updates off during loading until the first show, and while OK runs.
 */
#include "setup/installer/FrmLocal.h"

#include "platform/forms/Aplicacao.h"
#include "platform/forms/Mensagens.h"
#include "platform/forms/Twips.h"
#include "setup/installer/Destino.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>

namespace zev {

namespace {

const QString kAcima = QStringLiteral("..");

// The drives: the home folder first, then every mounted, ready file system.
QStringList unidades()
{
    // The home folder is cleaned so that it matches what raizDaUnidade returns, and each root is
    // added only once.
    QStringList roots{QDir::cleanPath(QDir::homePath())};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    return roots;
}

void erro(QWidget* parent, const QString& text)
{
    mensagemErro(parent, programTitle(), text);
}

}  // namespace

ListaPastas::ListaPastas(QWidget* parent) : QListWidget(parent)
{
    // Activating ".." goes to the parent of the shown folder, and any other item goes into that
    // subfolder. pastaMudou is emitted only when the new folder could be listed.
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        semFalhaEscapando([&] {
            const QString target =
                item->text() == kAcima ? QFileInfo(m_pasta).path() : QDir(m_pasta).filePath(item->text());
            if (definePasta(target))
                Q_EMIT pastaMudou();
        });
    });
}

bool ListaPastas::definePasta(const QString& folder)
{
    const QFileInfo info(folder);
    // On failure the shown folder and the list stay as they were.
    if (folder.isEmpty() || !info.isDir())
        return false;
    m_pasta = QDir::cleanPath(info.absoluteFilePath());
    clear();
    // ".." is offered everywhere except at the file system root. The subfolders follow, sorted by
    // name with case ignored.
    if (!QDir(m_pasta).isRoot())
        addItem(kAcima);
    addItems(QDir(m_pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    return true;
}

frmLocal::frmLocal(const QString& destino, const QString& pastaInstalador, QWidget* parent)
    : QDialog(parent), m_destinoInicial(destino), m_pastaInstalador(pastaInstalador),
      m_drive(new QComboBox(this)), m_dir(new ListaPastas(this)), m_txtcaminho(new QLineEdit(this))
{
    setObjectName(QStringLiteral("frmLocal"));
    setWindowTitle(QStringLiteral("Local de Instalação"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twipsSize(5295, 4440));
    move(twips(2475), twips(2250));

    auto* caption1 = new QLabel(QStringLiteral("Selecionar o Local:"), this);
    caption1->setObjectName(QStringLiteral("Selecionar1"));
    caption1->move(twips(480), twips(330));
    m_drive->setObjectName(QStringLiteral("Drive"));
    m_drive->setGeometry(twips(450), twips(540), twips(1785), m_drive->sizeHint().height());
    m_drive->addItems(unidades());
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_dir->setGeometry(twipsRect(450, 930, 4365, 2055));
    auto* caption0 = new QLabel(QStringLiteral("Caminho da Instalação:"), this);
    caption0->setObjectName(QStringLiteral("Selecionar0"));
    caption0->move(twips(480), twips(3120));
    m_txtcaminho->setObjectName(QStringLiteral("txtcaminho"));
    m_txtcaminho->setGeometry(twips(450), twips(3330), twips(4365), m_txtcaminho->sizeHint().height());
    auto* command1 = new QPushButton(QStringLiteral("OK"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setGeometry(twipsRect(2730, 3720, 1005, 315));
    command1->setDefault(true);
    auto* command2 = new QPushButton(QStringLiteral("Cancelar"), this);
    command2->setObjectName(QStringLiteral("Command2"));
    command2->setGeometry(twipsRect(3810, 3720, 1005, 315));
    command2->setAutoDefault(false);

    // Load: the typed path and its drive, with the change events held off.
    m_ocupado = true;
    m_txtcaminho->setText(destino);
    // For "/home/u/Zev7kq" this chooses the home drive. The signals are connected only below, so
    // this choice runs no handler.
    escolheUnidade(raizDaUnidade(destino));

    connect(m_dir, &ListaPastas::pastaMudou, this, [this] { semFalhaEscapando([this] { pastaMudou(); }); });
    connect(m_drive, &QComboBox::currentIndexChanged, this,
            [this] { semFalhaEscapando([this] { unidadeMudou(); }); });
    connect(command1, &QPushButton::clicked, this, [this] { semFalhaEscapando([this] { ok(); }); });
    connect(command2, &QPushButton::clicked, this, &QDialog::reject);
}

QString frmLocal::caminho() const
{
    return m_txtcaminho->text();
}

void frmLocal::escolheUnidade(const QString& root)
{
    // A root that is not in the list is appended and then chosen.
    int index = m_drive->findText(root);
    if (index < 0) {
        m_drive->addItem(root);
        index = m_drive->count() - 1;
    }
    m_drive->setCurrentIndex(index);
}

void frmLocal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_ativado)
        return;
    // Activate: the folder list on the destination's folder, when it exists.
    m_ativado = true;
    // Lists the folder the destination lies in: for "/opt/Zev7kq" that is "/opt/". When that
    // folder does not exist, the list stays empty.
    m_dir->definePasta(pastaDaEscolha(m_txtcaminho->text()));
    m_ocupado = false;
}

void frmLocal::pastaMudou()
{
    // For the folder "/mnt/d" the path becomes "/mnt/d/Zev7kq".
    if (!m_ocupado)
        m_txtcaminho->setText(destinoNaPasta(m_dir->pasta()));
}

void frmLocal::unidadeMudou()
{
    if (m_ocupado)
        return;
    const QString root = m_drive->currentText();
    if (mesmaUnidade(root, m_pastaInstalador)) {
        erro(this, QStringLiteral("Local não disponível !!"));
        return;
    }
    m_txtcaminho->setText(root);
    if (m_dir->definePasta(root)) {
        pastaMudou();
        return;
    }
    erro(this, QStringLiteral("Local não disponível !!"));
    // A drive that cannot be listed sends the choice back to the initial destination's drive.
    // Setting the index fires currentIndexChanged, so this method runs again for that drive.
    const QString back = raizDaUnidade(m_destinoInicial);
    if (back != root)
        escolheUnidade(back);
}

void frmLocal::ok()
{
    const QString path = m_txtcaminho->text();
    const ChecagemDestino checagem = checaDestino(path);
    if (checagem != ChecagemDestino::Valido) {
        erro(this, mensagemDestino(checagem));
        m_txtcaminho->setFocus();
        return;
    }
    m_ocupado = true;
    // Only the chosen folder has to exist: "/opt/Zev7kq" is accepted when "/opt/" exists, while
    // "/opt/x" needs "/opt/x" itself.
    if (m_dir->definePasta(pastaDaEscolha(path))) {
        accept();
        return;
    }
    Mensagem question{IconeMensagem::Pergunta, programTitle(), perguntaCriarPasta(path), true};
    // Answering no, or a failed creation, leaves the dialog open with the typed path kept.
    if (mostraMensagem(this, question)) {
        if (CriaPastaDestino(path)) {
            accept();
            return;
        }
        erro(this, mensagemFalhaCriacao(path));
    }
    m_ocupado = false;
}

}  // namespace zev
