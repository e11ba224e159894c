#include "setup/installer/SequenciaInstalacao.h"

#include "platform/core/Arquivos.h"
#include "platform/core/AtalhosShell.h"
#include "platform/core/RaizesSistema.h"
#include "setup/comum/PlataformaInstalacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace zev {

namespace {

const QString kPastaBackup = QStringLiteral("Backup");
const QString kPassoSistema = QStringLiteral("Copiando arquivos de sistema ");
const QString kChaveRunOnce = QStringLiteral("SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUNONCE");
const QString kGrupo = QStringLiteral("ZEV 7KQ");

struct Controle {
    const char* file;
    const char* step;
    const char* failure;
};

// The controls of the program's windows, registered in this order.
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

// Replaces any file at target by a copy of source; the target is untouched when the copy fails.
bool copiaSubstituindo(const QString& source, const QString& target)
{
    const QString partial = target + QStringLiteral(".zevcopia");
    QFile::remove(partial);
    if (!QFile::copy(source, partial))
        return false;
    if (substituiArquivo(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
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

// A path of the boot batch file, quoted when it holds a blank.
QString caminhoLote(const QString& path)
{
    return path.contains(u' ') ? u'"' + path + u'"' : path;
}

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

    // The destination (one level) and the DAO folder with every folder above it.
    void criaPastas();
    // Copies a file of a medium folder into the system folder when missing there or older, and
    // registers a ".DLL". With adia, a failed delete or copy parks the medium's file.
    void copiaParaSistema(const QString& folder, const QString& name, bool adia);
    void copiaArquivosDeSistema();
    void copiaArquivosDoPrograma();
    void copiaBancosDeTrabalho();
    void copiaArquivosDAO();
    void copiaArquivosRunTime();
    void registraControles();
    void defineDataAbreviada();
    void criaAtalhos();
    void registraControleRelatorio();
    // RunOnce, the boot batch file and the reboot prompter.
    void preparaReinicio();
    void escreveLoteDeInicio(const QString& path);
    // Counts one medium entry (never reset between the groups), shows the percent, lets the screen paint.
    void contaArquivo(const QString& step);

    QString m_midia;
    const ValoresInstalador& m_valores;
    AcompanhamentoInstalacao& m_tela;
    QString m_destino;
    int m_arquivos = 0;
    ResultadoInstalacao m_resultado;
};

ResultadoInstalacao Instalacao::executa(const QString& destino)
{
    m_tela.MostraProgresso(0, QStringLiteral("Criando diretórios"));
    m_destino = destino;
    if (m_destino.endsWith(u'\\') || m_destino.endsWith(u'/'))
        m_destino.chop(1);
    m_resultado.destino = m_destino;
    criaPastas();

    m_tela.MostraProgresso(0, kPassoSistema);
    copiaArquivosDeSistema();
    copiaArquivosDoPrograma();
    copiaBancosDeTrabalho();
    copiaArquivosDAO();
    copiaArquivosRunTime();
    registraControles();
    defineDataAbreviada();
    criaAtalhos();
    registraControleRelatorio();
    RegistraDesinstalacao(m_destino);
    m_tela.MostraProgresso(100, QStringLiteral("Instalação realizada com sucesso"));
    m_tela.bipe();

    if (m_resultado.ReiniciarWindows)
        preparaReinicio();
    return m_resultado;
}

void Instalacao::criaPastas()
{
    QDir().mkdir(m_destino);
    // From the shortest prefix to the folder itself; existing folders are passed over.
    const QString& dao = m_valores.CaminhoDAO;
    for (qsizetype i = 0; i < dao.size(); ++i) {
        if ((dao[i] == u'\\' || dao[i] == u'/') && i > 0)
            QDir().mkdir(dao.left(i));
    }
}

void Instalacao::contaArquivo(const QString& step)
{
    ++m_arquivos;
    m_tela.MostraProgressoPorArquivos(m_arquivos, step);
    m_tela.processaEventos();
}

void Instalacao::copiaParaSistema(const QString& folder, const QString& name, bool adia)
{
    const QString source = daMidia(folder) + u'/' + name;
    const QString installed = noSistema(name);
    const auto falhou = [&](bool ok) {
        if (!ok && adia)
            AdiarArquivoParaReinicio(source, m_destino, m_resultado.ReiniciarWindows);
    };
    if (!ArquivoExiste(installed)) {
        falhou(QFile::copy(source, installed));
    } else if (VersaoMaisAntiga(VersaoDoArquivo(installed), VersaoDoArquivo(source))) {
        falhou(QFile::remove(installed));
        falhou(QFile::copy(source, installed));
    }
    if (terminaEm(name, ".DLL"))
        DLLSelfRegister(installed);
}

void Instalacao::copiaArquivosDeSistema()
{
    for (const QString& name : entradas(daMidia(QStringLiteral("WinSys")))) {
        contaArquivo(kPassoSistema);
        copiaParaSistema(QStringLiteral("WinSys"), name, false);
    }
}

void Instalacao::copiaArquivosDoPrograma()
{
    const QString app = daMidia(QStringLiteral("App"));
    for (const QString& name : entradas(app)) {
        if (terminaEm(name, ".MDB"))
            continue;
        contaArquivo(QStringLiteral("Copiando Banco de Dados"));
        copiaSubstituindo(app + u'/' + name, arquivoNaPasta(m_destino, name));
    }
}

void Instalacao::copiaBancosDeTrabalho()
{
    const QString app = daMidia(QStringLiteral("App"));
    for (const char* name : {"LOGON32.MDB", "DADOS32.MDB"}) {
        const QString database = QString::fromLatin1(name);
        if (!ArquivoExiste(arquivoNaPasta(m_destino, database)))
            QFile::copy(arquivoNaPasta(app, database), m_destino + u'/' + database);
    }
}

void Instalacao::copiaArquivosDAO()
{
    const QString& dao = m_valores.CaminhoDAO;
    const qsizetype last = std::max(dao.lastIndexOf(u'\\'), dao.lastIndexOf(u'/'));
    const QString folder = last < 0 ? QString() : dao.left(last);
    const QString shared = daMidia(QStringLiteral("Shared"));
    for (const QString& name : entradas(shared)) {
        contaArquivo(QStringLiteral("Copiando Dao350.dll"));
        const QString target = arquivoNaPasta(folder, name);
        copiaSubstituindo(shared + u'/' + name, target);
        if (terminaEm(name, ".DLL"))
            DLLSelfRegister(target);
    }
}

void Instalacao::copiaArquivosRunTime()
{
    const QString step = QStringLiteral("Copiando arquivos do Qt %1").arg(QStringLiteral(ZEV_VERSAO_QT));
    for (const QString& name : entradas(daMidia(QStringLiteral("RunTime")))) {
        contaArquivo(step);
        copiaParaSistema(QStringLiteral("RunTime"), name, true);
    }
}

void Instalacao::registraControles()
{
    for (const Controle& controle : kControles) {
        m_tela.MostraProgresso(95, QString::fromUtf8(controle.step));
        if (DllRegisterServer(QString::fromLatin1(controle.file)) != 0)
            m_resultado.registrosFalhos.append(QString::fromUtf8(controle.failure));
    }
}

void Instalacao::defineDataAbreviada()
{
    m_tela.MostraProgresso(97, QStringLiteral("Configurando a data do sistema"));
    if (SetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SSHORTDATE, QStringLiteral("dd/MM/yyyy")) == 0)
        m_tela.mostraMensagem(QStringLiteral("Erro na definição da data."));
}

void Instalacao::criaAtalhos()
{
    m_tela.MostraProgresso(98, QStringLiteral("Criando Icones"));
    const QString program = arquivoNaPasta(m_destino, QStringLiteral("ZEV7KQ"));
    fCreateShellFolder(kGrupo);
    fCreateShellLink(kGrupo, QStringLiteral("ZEV 7KQ"), program, QString());
    fCreateShellLink(kGrupo, QStringLiteral("Desinstalar o ZEV 7KQ"),
                     arquivoNaPasta(m_destino, QStringLiteral("Desinstalador")), QString());
    fCreateShellLink(kGrupo, QStringLiteral("Leia Me"),
                     arquivoNaPasta(m_destino, QStringLiteral("LeiaMe.txt")), QString());
    fCreateShellLink(QStringLiteral("..\\..\\Desktop"), QStringLiteral("ZEV 7KQ"), program, QString());
}

void Instalacao::registraControleRelatorio()
{
    m_tela.MostraProgresso(99, QStringLiteral("Registrando Crystl32.ocx"));
    if (DllRegisterServer(QStringLiteral("Crystl32.OCX")) != 0) {
        const QString runtime =
            arquivoNaPasta(daMidia(QStringLiteral("WinSys")), QStringLiteral("MSVCRT.DLL"));
        AdiarArquivoParaReinicio(runtime, m_destino, m_resultado.ReiniciarWindows,
                                 QStringLiteral("MSVCRT.DLL"));
    }
}

void Instalacao::preparaReinicio()
{
    Chave runOnce = 0;
    if (AbreChave(HKEY_LOCAL_MACHINE, kChaveRunOnce, runOnce)) {
        GravaValorChave(runOnce, QStringLiteral("ZEV7kq"),
                        CitaArgumento(m_destino + QStringLiteral("/Reinicia")));
        FechaChave(runOnce);
    }

    const QString root = raizSistema();
    if (!QFileInfo::exists(arquivoNaPasta(root, QStringLiteral("Autoback.zev")))) {
        const QString autoexec = arquivoNaPasta(root, QStringLiteral("Autoexec.bat"));
        // The boot batch file is rewritten only once it is saved (or when there is none to save).
        if (QFile::copy(autoexec, root + QStringLiteral("/Autoback.zev")) || !QFileInfo::exists(autoexec))
            escreveLoteDeInicio(arquivoNaPasta(root, QStringLiteral("AutoExec.bat")));
    }

    ExecutaEAguarda(CitaArgumento(arquivoNaPasta(m_midia, QStringLiteral("Pede"))), 0, true, false);
}

// Each parked file deleted from the system folder and copied back from the Backup folder at the next
// boot; the file ends with "cls".
void Instalacao::escreveLoteDeInicio(const QString& path)
{
    const QString backup = m_destino + u'/' + kPastaBackup;
    QString text;
    const QString fim = QStringLiteral("\r\n");
    for (const QString& name : entradas(backup)) {
        const QString installed = m_valores.CaminhoSistema + u'/' + name;
        text += QStringLiteral("Del ") + caminhoLote(installed) + fim;
        text +=
            QStringLiteral("Copy ") + caminhoLote(backup + u'/' + name) + u' ' + caminhoLote(installed) + fim;
    }
    text += QStringLiteral("cls") + fim;
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        file.commit();
    }
}

}  // namespace

int percentualPorArquivos(int count, int totalDeArquivos)
{
    if (totalDeArquivos <= 0)
        return 0;
    const long long twice = 2LL * count * 95;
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

void AdiarArquivoParaReinicio(const QString& origem, const QString& destino, bool& reiniciarWindows,
                              const QString& name)
{
    const QString backup = destino + u'/' + kPastaBackup;
    if (!QFileInfo::exists(backup))
        QDir().mkdir(backup);
    QFile::copy(origem, backup + u'/' + (name.isEmpty() ? QFileInfo(origem).fileName() : name));
    reiniciarWindows = true;
}

ResultadoInstalacao SequenciaDeInstalacao(const QString& midia, const QString& destino,
                                          const ValoresInstalador& valores, AcompanhamentoInstalacao& tela)
{
    return Instalacao(midia, valores, tela).executa(destino);
}

void RemovePastaBackup(const QString& destino)
{
    QDir().rmdir(destino + u'/' + kPastaBackup);
}

}  // namespace zev
