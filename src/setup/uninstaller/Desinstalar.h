// The uninstaller's window: "Desinstalar o ZEV 7KQ" asks for confirmation, removes the installation
// of the uninstaller's folder and says so; "Cancelar" gives up. Both labels have hover twins. The
// window ends nothing itself: it emits encerrado when the uninstaller is done, and the program quits
// on it.
#pragma once

#include <QWidget>

namespace zev {

class RotuloClicavel;
class RotulosGemeos;

class Desinstalar : public QWidget {
    Q_OBJECT
  public:
    // pasta: the uninstaller's own folder, the installation it removes.
    explicit Desinstalar(const QString& pasta, QWidget* parent = nullptr);

    // The question, then the removal and the final message; encerrado in either case.
    void RemovePrograma();

  Q_SIGNALS:
    void encerrado();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void encerra();

    QString m_pasta;
    RotulosGemeos* m_gemeos;
    RotuloClicavel* m_lblInstall;
    // The removal lets events run: while it runs, a second click, "Cancelar" or closing the window
    // must neither start it again nor end the program halfway. Once ended, the window closes freely
    // (the program's quit closes it).
    enum class Estado { Esperando, Removendo, Encerrado };
    Estado m_estado = Estado::Esperando;
};

}  // namespace zev
