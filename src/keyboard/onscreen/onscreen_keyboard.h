#pragma once

#include "keyboard/keyboard_lighting.h"
#include "keyboard/keyboard_scale.h"

#include <QBrush>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace velandoria {

// The drawn US QWERTY keyboard with the Karen layout on its keys. It lights the key
// that types the next text and the Shift key to press with it. Display only: it takes
// no clicks and no focus, and shows hover looks only.
//
// The keyboard is drawn in its 688 x 296 design box, scaled by the owning screen's
// factor and placed inside this widget's rectangle as the screen's placement says;
// whatever falls outside the widget is clipped.
class OnscreenKeyboard : public QWidget
{
    Q_OBJECT
public:
    explicit OnscreenKeyboard(QWidget *parent = nullptr);
    ~OnscreenKeyboard() override;

    void setCurrentKey(std::optional<QString> currentKey);
    void setCompositeExpected(std::optional<QString> compositeExpected);
    void setScale(qreal scale);
    void setPlacement(KeyboardPlacement placement);
    // Fills drawn inside the keys' borders and under their legends, one per key of
    // keyboardKeys() (Qt::NoBrush for none); an empty list draws none.
    void setKeyFills(QList<QBrush> fills);

    const std::optional<QString> &currentKey() const { return m_currentKey; }
    const std::optional<QString> &compositeExpected() const { return m_compositeExpected; }
    qreal scale() const { return m_scale; }
    KeyboardPlacement placement() const { return m_placement; }
    const KeyboardLighting &lighting() const { return m_lighting; }
    const QList<QBrush> &keyFills() const { return m_fills; }
    // The key under the pointer, as an index into keyboardKeys(); -1 for none.
    int hoveredKey() const { return m_hovered; }

    // In this widget's coordinates: the scaled design box (its origin on a whole device
    // pixel) and a key of keyboardKeys().
    QRectF boxRect() const;
    QRectF keyRect(int index) const;

    // The scaled design box, rounded up.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

signals:
    void hoveredKeyChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct KeyState;
    struct Pixmaps;
    enum class Channel { Lit, Hover };

    void applyLighting();
    void setHoveredKey(int index);
    void animate(int index, Channel channel, bool on);
    QRect dirtyRect(int index) const;
    Pixmaps &pixmaps() const;

    std::optional<QString> m_currentKey;
    std::optional<QString> m_compositeExpected;
    KeyboardLighting m_lighting;
    qreal m_scale = initialKeyboardScale;
    KeyboardPlacement m_placement = KeyboardPlacement::LessonPractice;
    int m_hovered = -1;
    QList<QBrush> m_fills;
    std::vector<KeyState> m_keys;
    mutable std::unique_ptr<Pixmaps> m_pixmaps;
};

} // namespace velandoria
