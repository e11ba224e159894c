// "Atualizando": the update applier's window. Made, it removes the leftovers of a run cut short from its
// folder (see platform/core/Arquivos.h). On its first showing it waits two to three seconds
// for the main program to end, puts ZEV7KQ.EX_ in place of ZEV7KQ once its signature is the vendor's
// (retrying for a few seconds while the copy fails), reports the outcome and starts the main program of
// its own folder.
#pragma once

#include "setup/applier/AplicaAtualizacao.h"

#include <QDialog>
#include <QStringList>

class QLabel;

namespace zev {

using FuncaoInicioPrograma =
    std::function<bool(const QString& programa, const QStringList& argumentos, const QString& pasta)>;

class Form1 : public QDialog {
    Q_OBJECT
  public:
    // pasta: the applier's own folder; linhaComando: the arguments, shown and otherwise unused;
    // assinanteSha256: the fingerprint of the vendor's code-signing certificate.
    Form1(const QString& pasta, const QStringList& linhaComando, const QByteArray& assinanteSha256,
          QWidget* parent = nullptr);

    // Tests: the clock of the waits, and the start of the main program.
    void setRelogio(Relogio relogio) { m_relogio = std::move(relogio); }
    void setInicio(FuncaoInicioPrograma inicio) { m_inicio = std::move(inicio); }
    // The version a new program may not be older than: the applier's own release.
    void setVersaoMinima(const PartesVersao& versao) { m_versaoMinima = versao; }
    // Attempts of the copy, one a second (the first right after the wait).
    static constexpr int kTentativas = 5;

    QLabel* lblMensagem;  // the step
    QLabel* Label1;       // the command line

    // The whole work; the window closes at its end.
    void executa();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QLabel* m_aguarde;  // "Aguarde..."; its object name is the form's control name, Label6
    QString m_pasta;
    QString m_linhaComando;
    QByteArray m_assinanteSha256;
    PartesVersao m_versaoMinima{};
    Relogio m_relogio;
    FuncaoInicioPrograma m_inicio;
    bool m_iniciado = false;
};

}  // namespace zev
