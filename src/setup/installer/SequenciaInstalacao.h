// The installation, without a window: the destination and DAO folders, the copies from the medium, the
// registrations, the short date, the shortcuts, the removal entry and, when a file in use could not be
// replaced, the preparation of the restart.
//
// The medium is the installer's own folder: WinSys/ (to the system folder, only when missing or
// older), App/ (to the destination; the working databases only when absent), Shared/ (to the DAO
// folder, always), RunTime/ (to the system folder like WinSys/, a file that cannot be replaced parked
// in the destination's Backup folder for the restart) and the reboot prompter Pede. Every step passes
// over its failures: the installation always ends with "Instalação realizada com sucesso".
#pragma once

#include "setup/comum/RotinasInstalacao.h"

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

struct ResultadoInstalacao {
    QString destino;                // the destination folder, normalised
    bool ReiniciarWindows = false;  // a file was parked: the restart path was taken
    QStringList registrosFalhos;    // the texts of the controls whose registration failed, in order
};

// The percent of count copied files when totalDeArquivos of them fill 95 %: count × 95 / total,
// rounded half up (143 of 286 is 48; 303 is 101). 0 for a total of 0 or less.
int percentualPorArquivos(int count, int totalDeArquivos);

// True when the installed version is older than the medium's: the dotted parts compared as whole
// numbers from the left, an empty text counting as "0"; equal versions, a newer installed one and an
// installed one whose parts run out first are not older.
bool VersaoMaisAntiga(const QString& installed, const QString& medium);

// Parks the file origem in the destination's Backup folder (created when missing) under name (its own
// name when empty) and sets reiniciarWindows, whether or not the copy succeeds.
void AdiarArquivoParaReinicio(const QString& origem, const QString& destino, bool& reiniciarWindows,
                              const QString& name = {});

// The steps from "Criando diretórios" to "Instalação realizada com sucesso", then, when a file was
// parked, the restart path: the RunOnce entry of Reinicia (when that key exists), the boot batch file
// that puts the parked files in place (when no Autoback.zev saves an earlier one) and the medium's
// Pede started and waited for. The windows before and after are the caller's.
ResultadoInstalacao SequenciaDeInstalacao(const QString& midia, const QString& destino,
                                          const ValoresInstalador& valores, AcompanhamentoInstalacao& tela);

// The no-restart path: removes the destination's Backup folder when it is empty.
void RemovePastaBackup(const QString& destino);

}  // namespace zev
