#pragma once

#include "ui/paint/box_painter.h"
#include "ui/text/karen_line.h"
#include "ui/game/width_step.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <vector>

class QVariantAnimation;

namespace velandoria {

// How a key tile looks in one of its states.
struct KeyFace {
    QColor border;
    QColor fill;
    QColor text;
    QList<Shadow> shadows; // outer rings and inner shades
};

enum class KeyLight { Normal, Next, Hit, Miss };

// A moving game's drawn keyboard, as data for one width step: the panel with its caption,
// the key rows and the space row, and the faces of the keys' states.
struct KeyGridLook {
    BoxStyle panel;
    QMarginsF padding;
    QString caption;
    QFont captionFont; // capitals and letter spacing applied
    QColor captionColor;
    qreal captionGap = 4; // between the caption and the keys
    qreal maxWidth = 920; // of the rows, centred in the panel
    qreal rowGap = 6;
    qreal spaceRowExtra = 0; // above the space row, besides the row gap
    qreal columnGap = 4;
    qreal keyHeight = 40;
    qreal radius = 12;
    qreal borderWidth = 1;
    qreal labelDrop = 1;      // the main label sits this much below the centre
    QFont characterFont;      // a key's keyMap text
    QFont wideFont;           // Back, Tab, Caps, Enter and Shift
    QFont cornerFont;         // the physical key in the top-right corner
    QColor cornerColor;
    QPointF cornerInset{6, 4}; // from the right and the top
    KeyFace normal;
    KeyFace next;
    KeyFace hit;
    KeyFace miss;
    // The space row: blank tiles either side of the "Space" tile; they never light up.
    QColor spaceRowBorder;
    QColor blankFill;
    QColor spaceFill;
    QColor spaceText;
    QFont spaceFont;
    int transitionMs = 150;

    const KeyFace &face(KeyLight light) const;
};

// A moving game's drawn keyboard: four rows of 15, 15, 15 and 14
// columns (Back, Tab, Caps, Enter and Shift take two) and a space row of 12. Every
// character key shows its keyMap text large (the key itself where the map has none) and
// the physical key small in its corner. One key may be the next key and one the last key
// pressed, hit or missed, which wins over next; wide keys never light. A key changes its
// look over the look's transition, and only the keys that change are repainted. It takes
// no input.
class KeyGrid : public QWidget
{
    Q_OBJECT
public:
    using LookFor = std::function<KeyGridLook(WidthStep)>;

    struct Key {
        QString label;  // the physical key's unshifted key value; empty for a wide key
        QString symbol; // what a wide key shows
        int span = 1;   // columns
        int row = 0;
        KarenLine text; // a character key's keyMap text, shaped
        QRectF rect;    // in widget coordinates, at the current size
    };

    explicit KeyGrid(LookFor look, QWidget *parent = nullptr);
    ~KeyGrid() override;

    void setWidthStep(WidthStep step);
    WidthStep widthStep() const { return m_step; }
    const KeyGridLook &look() const { return m_look; }

    // Unshifted key values ("q", "1", ";"); a value that names no character key lights none.
    void setNextKey(const QString &key);
    void setLastKey(const QString &key, bool matched);
    void clearLastKey();
    QString nextKey() const { return m_next; }

    // The four key rows then the space row's three tiles.
    const std::vector<Key> &keys() const;
    // The character key with this label, or -1.
    int indexOf(const QString &label) const;
    KeyLight lightOf(int index) const;
    // The face of a key as now drawn, in the middle of a transition a blend.
    KeyFace shownFace(int index) const;
    bool isChanging(int index) const;
    QRectF keysRect() const;
    QRectF captionRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Change {
        KeyFace from;
        QVariantAnimation *animation = nullptr;
    };
    void buildKeys();
    // Places the keys for the widget's size when it changed since they were placed.
    void placeKeys() const;
    qreal contentHeight() const;
    void relight();
    void paintKey(QPainter &painter, int index) const;

    LookFor m_lookFor;
    KeyGridLook m_look;
    WidthStep m_step = WidthStep::Base;
    mutable std::vector<Key> m_keys;
    mutable QSize m_placedFor;
    std::vector<KeyLight> m_lights;
    std::vector<Change> m_changes;
    QString m_next;
    QString m_last;
    bool m_lastMatched = false;
};

} // namespace velandoria
