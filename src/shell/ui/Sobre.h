// "Sobre o ZEV 7KQ": the about box, modeless, never released (the menu shows the same window again).
// Its buttons and its one failure message are in English.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zev {

class Sobre : public QDialog {
    Q_OBJECT
  public:
    explicit Sobre(QWidget* parent = nullptr);

    QLabel* imgLogo;
    QLabel* lblLicenseTo;
    QLabel* lblProductName;
    QLabel* lblCompanyProduct;
    QLabel* lblPlatform;
    QLabel* lblVersion;
    QPushButton* EMAIL_ZEV;
    QPushButton* HPAGE_ZEV;
    QPushButton* INFO_SISTEMA;
    QPushButton* OK;

    // The system-information tool, or the English message when none can be started.
    void StartSysInfo();

    // No close box: only OK unloads the window.
    void reject() override {}

  Q_SIGNALS:
    // After OK hid the window (with the hourglass); the main window's activation restores the pointer.
    void descarregada();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void descarrega();
};

}  // namespace zev
