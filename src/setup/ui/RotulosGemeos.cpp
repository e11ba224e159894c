/*
 * Each call to adiciona makes a label and a hidden twin. The window's event filter shows the twin
 * when the mouse enters its label and hides every twin when the mouse moves over the window
 * itself. Both labels connect to the same onClick.
 */
#include "setup/ui/RotulosGemeos.h"

#include "platform/forms/Twips.h"

#include <QEvent>
#include <QWidget>

namespace zev {

namespace {

const QColor kAmareloClaro(0xFF, 0xFF, 0xC0);
// The twin is offset 30 twips right and down from its label.
constexpr int kDeslocamentoTwips = 30;

}  // namespace

RotulosGemeos::RotulosGemeos(QWidget* window) : QObject(window), m_window(window)
{
    // Without mouse tracking, the window gets MouseMove only while a button is held, so the twins
    // would stay shown.
    window->setMouseTracking(true);
    window->installEventFilter(this);
}

RotuloClicavel* RotulosGemeos::adiciona(const QString& caption, const QFont& font, int left, int top,
                                        const QString& name, const QString& twinName,
                                        std::function<void()> onClick)
{
    auto* label = new RotuloClicavel(caption, m_window);
    auto* twin = new RotuloClicavel(caption, m_window);
    label->setObjectName(name);
    twin->setObjectName(twinName);
    // Both labels get the same font and onClick, so a click on either runs it.
    for (RotuloClicavel* l : {label, twin}) {
        l->setFont(font);
        l->setWordWrap(false);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->setCursor(Qt::PointingHandCursor);
        l->adjustSize();
        connect(l, &RotuloClicavel::clicado, this, onClick);
    }
    label->move(twips(left), twips(top));
    twin->move(twips(left + kDeslocamentoTwips), twips(top + kDeslocamentoTwips));
    twin->setCorTexto(kAmareloClaro);
    // The twin starts hidden and is raised in front of its label, so it covers the label while
    // shown.
    twin->hide();
    twin->raise();
    // WA_Hover lets the label receive HoverEnter as well as Enter.
    label->setAttribute(Qt::WA_Hover);
    label->installEventFilter(this);
    m_pairs.append(std::make_pair(label, twin));
    return label;
}

void RotulosGemeos::defineTexto(RotuloClicavel* label, const QString& caption)
{
    // gemeo returns null for a label this object did not create; that entry is skipped.
    for (RotuloClicavel* l : {label, gemeo(label)}) {
        if (!l)
            continue;
        l->setText(caption);
        l->adjustSize();
    }
}

RotuloClicavel* RotulosGemeos::gemeo(RotuloClicavel* label) const
{
    for (const auto& [l, twin] : m_pairs)
        if (l == label)
            return twin;
    return nullptr;
}

bool RotulosGemeos::eventFilter(QObject* watched, QEvent* event)
{
    // A move over a label reaches that label rather than the window, so only a move over the bare
    // surface hides the twins.
    if (watched == m_window && event->type() == QEvent::MouseMove) {
        for (const auto& pair : m_pairs)
            pair.second->hide();
    } else if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter) {
        for (const auto& [label, twin] : m_pairs)
            if (label == watched)
                twin->show();
    }
    // Returns the base result, so the events still reach the window and the labels.
    return QObject::eventFilter(watched, event);
}

}  // namespace zev
