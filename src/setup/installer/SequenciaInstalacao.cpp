#include "setup/installer/SequenciaInstalacao.h"
#include "ConfiguracaoCompilacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/NomesPrograma.h"
#include "platform/core/RaizesSistema.h"
#include "setup/comum/AtalhosShell.h"
#include "setup/comum/PlataformaInstalacao.h"
#include "setup/midia/ProgramasMidia.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace zev {

namespace {

const QString kPassoSistema = QStringLiteral("Copiando arquivos de sistema ");
const QString kGrupo = QStringLiteral("ZEV 7KQ");

// The folder of the DAO library's path (given with either separator).
QString pastaDoArquivoDAO(const QString& dao)
{
    const qsizetype last = std::max(dao.lastIndexOf(u'\\'), dao.lastIndexOf(u'/'));
    return last < 0 ? QString() : dao.left(last);
}
const QString kSemLeitura = QStringLiteral("não foi possível ler o arquivo da mídia de instalação");
const QString kSemCarga = QStringLiteral("a biblioteca não pôde ser carregada");
const QString kLinkNoAtalho = QStringLiteral("há um link simbólico com esse nome no lugar do atalho");
constexpr int kMaximoDeNomes = 40;  // names listed per folder and reason in the message

struct Controle {
    const char* file;
    const char* step;
    const char* failure;
};

// The controls of the program's windows, registered in this order. None of them is part of this
// platform: each fails to load, which is expected and kept in ResultadoInstalacao::registrosFalhos.
constexpr Controle kControles[] = {
    {"COMDLG32.OCX", "Registrando Comdlg32.ocx", "Erro ao registrar RegCOMDLG32"},
    {"GRAPH32.OCX", "Registrando Graph32.ocx", "Erro ao registrar RegGRAPH32"},
    {"MSCOMCT2.OCX", "Registrando Mscomct2.ocx", "Erro ao registrar RegMSCOMCT2"},
    {"MSCOMCTL.OCX", "Registrando Mscomctl.ocx", "Erro ao registrar RegMSCOMCTL"},
    {"TABCTL32.OCX", "Registrando Tabctl32.ocx", "Erro ao registrar RegTABCTL32"},
    {"TDBGS32.OCX", "Registrando Tdbgs32.ocx", "Erro ao registrar RegTDBGS32"},
    {"THREED32.OCX", "Registrando Threed32.ocx", "Erro ao registrar RegTHREED32"},
    {"GRID32.OCX", "Registrando Grid32.ocx", "Erro ao registrar RegGRID32"},
    {"Gauge32.OCX", "Registrando Gauge32.ocx", "Erro ao registrar RegGAUGE32"},
    {"Mswinsck.OCX", "Registrando Mswinsck.ocx", "Erro ao registrar RegMSWINSCK"},
};

// The entries of a folder, files and sub-folders alike, in the order the file system gives them.
QStringList entradas(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Unsorted);
}

bool terminaEm(const QString& name, const char* suffix)
{
    return name.toUpper().endsWith(QLatin1String(suffix));
}

QByteArray caminhoLocal(const QString& path)
{
    return QFile::encodeName(path);
}

// Why a folder could not be made, for the user.
QString motivoGravacao(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("não há espaço livre no disco");
    case EROFS:
        return QStringLiteral("o disco é somente leitura");
    case EACCES:
    case EPERM:
        return QStringLiteral("não há permissão de gravação");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("a pasta não existe");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Whether a copy failed on the medium's side: its file could not be read.
bool falhaNaMidia(const FalhaOperacao& copia)
{
    return copia.tipo == TipoFalha::Ausente || copia.tipo == TipoFalha::Leitura;
}

// Why a copy failed, for the user, from the error that stopped it: the medium could not be read, a
// folder stands in the target's place, the disk is read-only or full, the folder may not be written or
// does not exist; else the copy's own reason.
QString motivoDaCopia(const FalhaOperacao& copia)
{
    if (falhaNaMidia(copia))
        return kSemLeitura;
    switch (copia.erro) {
    case EISDIR:
        return QStringLiteral("há uma pasta com esse nome no lugar");
    case ENOSPC:
    case EDQUOT:
    case EROFS:
    case EACCES:
    case EPERM:
    case ENOENT:
    case ENOTDIR:
        return motivoGravacao(copia.erro);
    default:
        return copia.mensagem;
    }
}

// The leading digits of a version part as a decimal text without leading zeros ("" for 0), so parts
// of any length compare without overflow.
QString parteNumerica(const QString& part)
{
    qsizetype end = 0;
    while (end < part.size() && part[end] >= u'0' && part[end] <= u'9')
        ++end;
    qsizetype start = 0;
    while (start < end && part[start] == u'0')
        ++start;
    return part.mid(start, end - start);
}

int comparaPartes(const QString& a, const QString& b)
{
    const QString x = parteNumerica(a);
    const QString y = parteNumerica(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

// Takes the first part (up to the first ".") off text and gives it back.
QString tiraParte(QString& text)
{
    const qsizetype dot = text.indexOf(u'.');
    const QString part = dot < 0 ? text : text.left(dot);
    text = dot < 0 ? QString() : text.mid(dot + 1);
    return part;
}

// A shortcut the installation writes.
struct Atalho {
    QString folder;
    QString caption;
    QString target;
    QString reason;  // why it failed, for the user
};

class Instalacao {
  public:
    Instalacao(const QString& midia, const ValoresInstalador& valores, AcompanhamentoInstalacao& tela)
        : m_midia(midia), m_valores(valores), m_tela(tela)
    {
    }

    ResultadoInstalacao executa(const QString& destino);

  private:
    QString daMidia(const QString& folder) const { return m_midia + u'/' + folder; }
    QString noSistema(const QString& name) const { return arquivoNaPasta(m_valores.CaminhoSistema, name); }
    QString pastaDAO() const;

    void mostra(int percent, const QString& step);
    void falha(const QString& item, const QString& folder, const QString& reason);
    // Copies one file, noting a failure under its name and target folder; true when it is in place.
    bool copia(const QString& source, const QString& target, const QString& name);
    // The result of an installation that stops here: the screen no longer speaks of success.
    ResultadoInstalacao interrompe();

    // Before anything changes: no folder the installation writes in (or above one) that another user
    // could change, no system or DAO folder that cannot be a library path, and no link at a name the
    // menu entries take. False, with each named, when there is one.
    bool verificaLugares();
    // The destination (one level; false when it is not a folder afterwards) and the DAO folder with
    // every folder above it, none of them writable by group or others.
    bool criaPastas();
    // Copies a file of a medium folder into the system folder when missing there or older, and
    // registers a ".DLL".
    void copiaParaSistema(const QString& folder, const QString& name);
    void copiaArquivosDeSistema();
    void copiaArquivosDoPrograma();
    void copiaBancosDeTrabalho();
    void copiaArquivosDAO();
    void copiaArquivosRunTime();
    // Qt's plugins of the medium's RunTime/plugins/ to the same category folders under
    // pastaPluginsInstalados, like the libraries (when missing or older).
    void copiaPluginsQt(const QString& step);
    // The qt.conf beside the installed programs, which sends them to the plugins placed for them.
    void gravaQtConf();
    void registraControles();
    void defineDataAbreviada();
    QList<Atalho> listaDeAtalhos() const;
    void criaAtalhos();
    void registraControleRelatorio();
    // Counts one medium entry (never reset between the groups), shows the percent, lets the screen paint.
    void contaArquivo(const QString& step);

    QString m_midia;
    const ValoresInstalador& m_valores;
    AcompanhamentoInstalacao& m_tela;
    QString m_destino;
    QStringList m_noSistema;  // the medium's files this installation put into the system folder
    int m_arquivos = 0;
    int m_percentual = 0;
    ResultadoInstalacao m_resultado;
};

ResultadoInstalacao Instalacao::executa(const QString& destino)
{
    mostra(0, QStringLiteral("Criando diretórios"));
    m_destino = destino;
    if (m_destino.endsWith(u'\\') || m_destino.endsWith(u'/'))
        m_destino.chop(1);
    m_resultado.destino = m_destino;
    if (!verificaLugares() || !criaPastas())
        return interrompe();

    removeSobrasInstalacao(m_destino, m_valores);

    mostra(0, kPassoSistema);
    copiaArquivosDeSistema();
    copiaArquivosDoPrograma();
    copiaBancosDeTrabalho();
    copiaArquivosDAO();
    copiaArquivosRunTime();
    // Nothing is registered and no shortcut points at an installation whose files are not all there.
    if (!m_resultado.concluida())
        return interrompe();

    registraControles();
    defineDataAbreviada();
    criaAtalhos();
    registraControleRelatorio();
    if (!m_resultado.concluida())
        return interrompe();
    mostra(kPercentualConcluida, QStringLiteral("Instalação realizada com sucesso"));
    m_tela.bipe();
    return m_resultado;
}

void Instalacao::mostra(int percent, const QString& step)
{
    m_percentual = percent;
    m_tela.MostraProgresso(percent, step);
}

void Instalacao::falha(const QString& item, const QString& folder, const QString& reason)
{
    m_resultado.falhas.append({item, folder, reason});
}

bool Instalacao::copia(const QString& source, const QString& target, const QString& name)
{
    // The mode is the installation's, whatever the medium shows.
    const ResultadoArquivo copia = copiaAtomica(source, target, PermissoesCopia::DaInstalacao);
    if (copia.ok())
        return true;
    const QString folder = QFileInfo(target).path();
    // Named where the fault lies: the medium's folder when it could not be read.
    falha(name, falhaNaMidia(copia.falha()) ? QFileInfo(source).path() : folder,
          motivoDaCopia(copia.falha()));
    return false;
}

ResultadoInstalacao Instalacao::interrompe()
{
    mostra(m_percentual, kPassoNaoConcluida);
    return m_resultado;
}

QString Instalacao::pastaDAO() const
{
    return pastaDoArquivoDAO(m_valores.CaminhoDAO);
}

bool Instalacao::verificaLugares()
{
    const QString destino = QStringLiteral("pasta de destino");
    const QString sistema = QStringLiteral("pasta do sistema");
    const QString dao = QStringLiteral("pasta do DAO");
    const QString menu = QStringLiteral("pasta dos atalhos");
    for (const auto& [pasta, papel] :
         {std::pair{m_valores.CaminhoSistema, sistema}, std::pair{pastaDAO(), dao}}) {
        if (const auto motivo = motivoCaminhoRecusado(pasta))
            falha(papel, pasta, *motivo);
    }
    QList<std::pair<QString, QString>> pastas = {
        {m_destino, destino}, {m_valores.CaminhoSistema, sistema}, {pastaDAO(), dao}};
    for (const QString& pasta : pastasDosAtalhos(kGrupo))
        pastas.append({pasta, menu});
    for (const auto& [pasta, papel] : pastas) {
        const auto alteravel = pastaAlteravelPorOutros(pasta);
        // Folders of one kind share their chain: each folder is named once for it.
        if (!alteravel)
            continue;
        m_resultado.alteravelPorOutros = true;
        if (!m_resultado.falhas.contains({papel, alteravel->pasta, alteravel->motivo}))
            falha(papel, alteravel->pasta, alteravel->motivo);
    }

    QStringList entradas = arquivosDoGrupo(kGrupo);
    for (const Atalho& atalho : listaDeAtalhos())
        if (const auto arquivo = arquivoDoAtalho(atalho.folder, atalho.caption))
            entradas.append(*arquivo);
    for (const QString& entrada : entradas) {
        if (QFileInfo(entrada).isSymLink()) {
            m_resultado.alteravelPorOutros = true;
            falha(QFileInfo(entrada).fileName(), QFileInfo(entrada).path(), kLinkNoAtalho);
        }
    }
    return m_resultado.concluida();
}

bool Instalacao::criaPastas()
{
    // Existing folders are passed over, and a folder that cannot be made shows as the failed copies
    // into it.
    if (!pastaDAO().isEmpty())
        criaPastaComAcima(pastaDAO());

    const QFileInfo info(m_destino);
    const QString name = info.fileName().isEmpty() ? m_destino : info.fileName();
    // Never writable by group or others, whatever the umask.
    if (::mkdir(caminhoLocal(m_destino).constData(), 0755) != 0 && errno != EEXIST) {
        falha(name, info.path(), motivoGravacao(errno));
        return false;
    }
    if (!QFileInfo(m_destino).isDir()) {
        falha(name, info.path(), QStringLiteral("há um arquivo com esse nome no lugar da pasta"));
        return false;
    }
    return true;
}

void Instalacao::contaArquivo(const QString& step)
{
    ++m_arquivos;
    m_percentual = percentualPorArquivos(m_arquivos, m_valores.TotalDeArquivos);
    m_tela.MostraProgressoPorArquivos(m_arquivos, step);
    m_tela.processaEventos();
}

void Instalacao::copiaParaSistema(const QString& folder, const QString& name)
{
    const QString source = daMidia(folder) + u'/' + name;
    if (QFileInfo(source).isDir())
        return;  // a folder of the medium is not a file to copy
    const QString installed = noSistema(name);
    if (!ArquivoExiste(installed) || VersaoMaisAntiga(VersaoDoArquivo(installed), VersaoDoArquivo(source))) {
        if (!copia(source, installed, name))
            return;
    }
    // Copied, or already there in the medium's version or a newer one.
    m_noSistema.append(QFileInfo(installed).fileName());
    if (terminaEm(name, ".DLL") && DLLSelfRegister(installed) != 0)
        falha(name, m_valores.CaminhoSistema, kSemCarga);
}

void Instalacao::copiaArquivosDeSistema()
{
    for (const QString& name : entradas(daMidia(QStringLiteral("WinSys")))) {
        contaArquivo(kPassoSistema);
        copiaParaSistema(QStringLiteral("WinSys"), name);
    }
}

void Instalacao::copiaArquivosDoPrograma()
{
    const QString app = daMidia(QStringLiteral("App"));
    for (const QString& name : entradas(app)) {
        if (terminaEm(name, ".MDB"))
            continue;
        contaArquivo(QStringLiteral("Copiando Banco de Dados"));
        if (!QFileInfo(app + u'/' + name).isDir())
            copia(app + u'/' + name, arquivoNaPasta(m_destino, name), name);
    }
    gravaQtConf();
}

void Instalacao::gravaQtConf()
{
    const QString name = QStringLiteral("qt.conf");
    const ResultadoArquivo gravacao = gravaAtomica(
        m_destino + u'/' + name, textoQtConf(pastaPluginsInstalados(m_valores.CaminhoSistema)),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!gravacao.ok())
        falha(name, m_destino, motivoDaCopia(gravacao.falha()));
}

void Instalacao::copiaBancosDeTrabalho()
{
    const QString app = daMidia(QStringLiteral("App"));
    const QStringList presentes = entradas(m_destino);
    for (const char* name : {"LOGON32.MDB", "DADOS32.MDB"}) {
        const QString database = QString::fromLatin1(name);
        // Anything of that name, whatever its case and whether or not it can be read, is the user's.
        struct stat info {};
        const bool presente = ::lstat(caminhoLocal(m_destino + u'/' + database).constData(), &info) == 0 ||
                              std::any_of(presentes.cbegin(), presentes.cend(), [&](const QString& entry) {
                                  return entry.compare(database, Qt::CaseInsensitive) == 0;
                              });
        if (!presente)
            copia(arquivoNaPasta(app, database), m_destino + u'/' + database, database);
    }
}

void Instalacao::copiaArquivosDAO()
{
    const QString folder = pastaDAO();
    const QString shared = daMidia(QStringLiteral("Shared"));
    for (const QString& name : entradas(shared)) {
        contaArquivo(QStringLiteral("Copiando Dao350.dll"));
        if (QFileInfo(shared + u'/' + name).isDir())
            continue;
        const QString target = arquivoNaPasta(folder, name);
        if (copia(shared + u'/' + name, target, name) && terminaEm(name, ".DLL") &&
            DLLSelfRegister(target) != 0)
            falha(name, folder, kSemCarga);
    }
}

void Instalacao::copiaArquivosRunTime()
{
    const QString step =
        QStringLiteral("Copiando arquivos do Qt %1").arg(QString::fromUtf8(compilacao::kVersaoQt));
    for (const QString& name : entradas(daMidia(QStringLiteral("RunTime")))) {
        if (name == kPastaPlugins)
            continue;
        contaArquivo(step);
        copiaParaSistema(QStringLiteral("RunTime"), name);
    }
    copiaPluginsQt(step);
}

void Instalacao::copiaPluginsQt(const QString& step)
{
    const QString medium = daMidia(QStringLiteral("RunTime/") + kPastaPlugins);
    const QString placed = pastaPluginsInstalados(m_valores.CaminhoSistema);
    for (const QString& categoria : entradas(medium)) {
        if (!QFileInfo(medium + u'/' + categoria).isDir())
            continue;
        const QString folder = placed + u'/' + categoria;
        // Made for the plugins, which programs load: never writable by others, whatever the umask. A
        // folder that cannot be made shows as the failed copies into it.
        for (const QString& made : {placed, folder}) {
            if (::mkdir(caminhoLocal(made).constData(), 0755) == 0)
                ::chmod(caminhoLocal(made).constData(), 0755);
        }
        for (const QString& name : entradas(medium + u'/' + categoria)) {
            contaArquivo(step);
            const QString source = medium + u'/' + categoria + u'/' + name;
            if (QFileInfo(source).isDir())
                continue;
            const QString installed = folder + u'/' + name;
            if (!ArquivoExiste(installed) ||
                VersaoMaisAntiga(VersaoDoArquivo(installed), VersaoDoArquivo(source)))
                copia(source, installed, name);
        }
    }
}

void Instalacao::registraControles()
{
    for (const Controle& controle : kControles) {
        mostra(kPercentualControles, QString::fromUtf8(controle.step));
        if (DllRegisterServer(QString::fromLatin1(controle.file), m_noSistema) != 0)
            m_resultado.registrosFalhos.append(QString::fromUtf8(controle.failure));
    }
}

void Instalacao::defineDataAbreviada()
{
    mostra(kPercentualDataAbreviada, QStringLiteral("Configurando a data do sistema"));
    if (SetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SSHORTDATE, QStringLiteral("dd/MM/yyyy")) == 0) {
        m_tela.mostraMensagem(QStringLiteral("Erro na definição da data."));
        falha(QStringLiteral("formato de data dd/MM/yyyy"), QString(),
              QStringLiteral("não foi possível gravar a configuração regional"));
    }
}

QList<Atalho> Instalacao::listaDeAtalhos() const
{
    const QString program = arquivoNaPasta(m_destino, kNomeExecutavel);
    const QString noMenu =
        QStringLiteral("não foi possível gravar o atalho no menu de aplicativos (grupo ZEV 7KQ)");
    return {
        {kGrupo, QStringLiteral("ZEV 7KQ"), program, noMenu},
        {kGrupo, QStringLiteral("Desinstalar o ZEV 7KQ"),
         arquivoNaPasta(m_destino, QStringLiteral("Desinstalador")), noMenu},
        {kGrupo, QStringLiteral("Leia Me"), arquivoNaPasta(m_destino, QStringLiteral("LeiaMe.txt")), noMenu},
        {QStringLiteral("..\\..\\Desktop"), QStringLiteral("ZEV 7KQ"), program,
         QStringLiteral("não foi possível gravar o atalho na área de trabalho")},
    };
}

void Instalacao::criaAtalhos()
{
    mostra(kPercentualAtalhos, QStringLiteral("Criando Icones"));
    // The programs start on the libraries installed for them (a link entry takes no environment).
    const QStringList ambiente = ambienteProgramasInstalados(m_valores.CaminhoSistema, m_valores.CaminhoDAO);
    // A shortcut of the group makes the group whole first, so a group that cannot be made shows as its
    // shortcuts.
    fCreateShellFolder(kGrupo);
    for (const Atalho& atalho : listaDeAtalhos()) {
        if (!fCreateShellLink(atalho.folder, atalho.caption, atalho.target, QString(), ambiente))
            falha(atalho.caption, QString(), atalho.reason);
    }
}

void Instalacao::registraControleRelatorio()
{
    mostra(kPercentualControleRelatorio, QStringLiteral("Registrando Crystl32.ocx"));
    // The report control is the print support of the report engine: the program cannot print without it.
    if (DllRegisterServer(QStringLiteral("Crystl32.OCX"), m_noSistema) != 0)
        falha(QStringLiteral("Crystl32.ocx (impressão de relatórios)"), QString(),
              QStringLiteral("a biblioteca de impressão não pôde ser carregada"));
}

}  // namespace

int percentualPorArquivos(int count, int totalDeArquivos)
{
    if (totalDeArquivos <= 0)
        return 0;
    const long long twice = 2LL * count * kPercentualCopias;
    return int((twice + totalDeArquivos) / (2LL * totalDeArquivos));
}

bool VersaoMaisAntiga(const QString& installed, const QString& medium)
{
    QString a = installed.isEmpty() ? QStringLiteral("0") : installed;
    QString b = medium.isEmpty() ? QStringLiteral("0") : medium;
    while (!a.isEmpty() && !b.isEmpty()) {
        const int order = comparaPartes(tiraParte(a), tiraParte(b));
        if (order != 0)
            return order < 0;
    }
    return false;
}

void removeSobrasInstalacao(const QString& destino, const ValoresInstalador& valores)
{
    QStringList pastas{destino, valores.CaminhoSistema, pastaDoArquivoDAO(valores.CaminhoDAO),
                       QFileInfo(arquivoRegistro()).absolutePath()};
    pastas += pastasDosAtalhos(kGrupo);
    for (const QString& pasta : pastas)
        if (!pasta.isEmpty())
            removeSobrasTemporarias(pasta);
}

ResultadoInstalacao SequenciaDeInstalacao(const QString& midia, const QString& destino,
                                          const ValoresInstalador& valores, AcompanhamentoInstalacao& tela)
{
    return Instalacao(midia, valores, tela).executa(destino);
}

QString textoInstalacaoNaoConcluida(const ResultadoInstalacao& resultado)
{
    // The failures grouped by folder and reason, in the order each group first failed.
    struct Grupo {
        QString pasta;
        QString motivo;
        QStringList itens;
    };
    QList<Grupo> grupos;
    for (const FalhaInstalacao& f : resultado.falhas) {
        auto it = std::find_if(grupos.begin(), grupos.end(),
                               [&](const Grupo& g) { return g.pasta == f.pasta && g.motivo == f.motivo; });
        if (it == grupos.end())
            grupos.append({f.pasta, f.motivo, {f.item}});
        else
            it->itens.append(f.item);
    }

    QString text = QStringLiteral("A instalação do ZEV 7KQ não foi concluída.\n");
    for (const Grupo& g : grupos) {
        text += u'\n';
        text += g.pasta.isEmpty() ? g.motivo.left(1).toUpper() + g.motivo.mid(1) + u':'
                                  : QStringLiteral("Em %1 (%2):").arg(g.pasta, g.motivo);
        QStringList names = g.itens.mid(0, kMaximoDeNomes);
        if (g.itens.size() > kMaximoDeNomes)
            names.append(QStringLiteral("e mais %1").arg(g.itens.size() - kMaximoDeNomes));
        text += QStringLiteral("\n    ") + names.join(QStringLiteral(", ")) + u'\n';
    }
    if (resultado.alteravelPorOutros)
        text += QStringLiteral(
            "\nNenhum programa é instalado onde outro usuário possa trocá-lo: tire dessas pastas a permissão "
            "de gravação do grupo e dos outros usuários (chmod go-w), apague os links no lugar dos atalhos, "
            "ou escolha outra pasta de destino.\n");
    text += QStringLiteral(
        "\nLibere espaço no disco, verifique se você tem permissão de gravação ou escolha outra pasta de "
        "destino, e instale de novo. Os arquivos que não puderam ser gravados ficaram como estavam, e "
        "LOGON32.MDB e DADOS32.MDB já existentes no destino foram mantidos.");
    return text;
}

}  // namespace zev
