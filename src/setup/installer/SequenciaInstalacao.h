// The installation, without a window: the destination and DAO folders, the copies from the medium, the
// registrations, the short date and the shortcuts (this platform keeps no removal entry).
//
// The medium is the installer's own folder: WinSys/ (to the system folder, only when missing or
// older), App/ (to the destination; the working databases only when absent), Shared/ (to the DAO
// folder, always) and RunTime/ (to the system folder like WinSys/, and Qt's plugins of its plugins/ to
// the same category folders under the system folder's plugins/, pastaPluginsInstalados). Beside the
// installed programs goes a qt.conf that sends them to those plugins. Every file is copied atomically
// (copiaAtomica), so a file that cannot be written leaves the one it was to replace whole, and an
// existing LOGON32.MDB or DADOS32.MDB is never written at all. What a copy cut short left behind in
// those folders is removed first.
//
// An installation either completes or says what failed: every copy runs, and when one failed the
// sequence ends there, before the registrations, the short date and the shortcuts; a failure among
// those is collected too. A file in use is replaced by the rename like any other, so a file that still
// cannot be replaced is a failure, not a reason to restart.
#pragma once

#include "setup/comum/RotinasInstalacao.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zev {

// What the sequence shows while it runs; the progress screen supplies it.
class AcompanhamentoInstalacao {
  public:
    virtual ~AcompanhamentoInstalacao() = default;
    virtual void MostraProgresso(int percent, const QString& step) = 0;
    // The percent of count copied files (percentualPorArquivos), then as MostraProgresso.
    virtual void MostraProgressoPorArquivos(int count, const QString& step) = 0;
    // Lets pending window events run once, so the screen paints between two files.
    virtual void processaEventos() {}
    // A message box titled "Instalador", without an icon, with an OK button.
    virtual void mostraMensagem(const QString& text) { Q_UNUSED(text); }
    // The system beep.
    virtual void bipe() {}
};

// One thing the installation could not put in place.
struct FalhaInstalacao {
    QString item;    // a file's name, a shortcut, a control or a setting
    QString pasta;   // where it failed: its target folder, or the medium's when it could not be read;
                     // empty for what has no folder
    QString motivo;  // why, for the user (lower case, no final stop)

    bool operator==(const FalhaInstalacao&) const = default;
};

struct ResultadoInstalacao {
    QString destino;                  // the destination folder, normalised
    QList<FalhaInstalacao> falhas;    // in the order they happened; empty when the installation completed
    QStringList registrosFalhos;      // the texts of the controls of another platform, which do not load here
    bool alteravelPorOutros = false;  // refused: a folder or an entry's name another user could change

    bool concluida() const { return falhas.isEmpty(); }
};

// The step text shown when the installation ends with a failure.
inline const QString kPassoNaoConcluida = QStringLiteral("A instalação não foi concluída");

// The progress bar's marks: the copies fill it up to kPercentualCopias, then each later step moves it on
// to its own mark.
inline constexpr int kPercentualCopias = 95;
inline constexpr int kPercentualControles = 95;
inline constexpr int kPercentualDataAbreviada = 97;
inline constexpr int kPercentualAtalhos = 98;
inline constexpr int kPercentualControleRelatorio = 99;
inline constexpr int kPercentualConcluida = 100;

// The percent of count copied files when totalDeArquivos of them fill kPercentualCopias:
// count × 95 / total, rounded half up (143 of 286 is 48; 303 is 101). 0 for a total of 0 or less.
int percentualPorArquivos(int count, int totalDeArquivos);

// True when the installed version is older than the medium's: the dotted parts compared as whole
// numbers from the left, an empty text counting as "0"; equal versions, a newer installed one and an
// installed one whose parts run out first are not older.
bool VersaoMaisAntiga(const QString& installed, const QString& medium);

// Removes what an installation cut short left (see platform/core/Arquivos.h) from every folder the
// installer writes: the destination, the system and DAO folders, the shortcuts' folders and the
// registry store's folder. Run at the installer's start, with the default destination, and again
// once the destination is chosen.
void removeSobrasInstalacao(const QString& destino, const ValoresInstalador& valores);

// The steps from "Criando diretórios" to "Instalação realizada com sucesso", or to
// kPassoNaoConcluida when something failed. The windows before and after are the caller's.
ResultadoInstalacao SequenciaDeInstalacao(const QString& midia, const QString& destino,
                                          const ValoresInstalador& valores, AcompanhamentoInstalacao& tela);

// The message of an installation that did not complete: what failed, grouped by folder and reason,
// what to do about it, and that the files already in place were kept.
QString textoInstalacaoNaoConcluida(const ResultadoInstalacao& resultado);

}  // namespace zev
