// The 3-D display panel of the calculator and setup windows: a bevelled rectangle with a one-line
// caption (shown as plain text, never as markup). Raised for captions, units and headings; sunken for
// result panels. It never takes the focus.
#pragma once

#include <QLabel>

namespace zev {

class Painel3D : public QLabel {
    Q_OBJECT
  public:
    enum class Chanfro { Alto, Baixo };

    explicit Painel3D(QWidget* parent = nullptr, Chanfro chanfro = Chanfro::Alto,
                      Qt::Alignment alignment = Qt::AlignCenter);

    QString caption() const { return text(); }
    void setCaption(const QString& caption) { setText(caption); }
    void setChanfro(Chanfro chanfro);
};

}  // namespace zev
