#pragma once

#include "progress/key_heat.h"
#include "ui/theme/theme.h"

#include <QWidget>

namespace velandoria {

class OnscreenKeyboard;

// The key heat map: the drawn keyboard with each key filled by its miss rate over the
// learner's recent presses, the keys never asked for hatched, and a legend under it. The
// figures of a key (asked, missed, miss rate, the keys most often pressed instead) show
// over the keyboard while the pointer rests on the key, or while the map has the focus
// and the arrow keys have chosen the key.
class HeatMap : public QWidget
{
    Q_OBJECT
public:
    explicit HeatMap(QWidget *parent = nullptr);

    void setStats(const QList<KeyStat> &stats);
    const QList<KeyHeat> &heats() const { return m_heats; }
    OnscreenKeyboard *keyboard() const { return m_keyboard; }
    // The key whose figures show, as an index into keyboardKeys(); -1 for none.
    int shownKey() const { return m_shown; }
    QString shownFigures() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int kLegendHeight = 22;
    static constexpr int kLegendGap = 12;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    qreal scaleFor(int width) const;
    void placeKeyboard();
    void applyFills();
    void showKey(int index);
    void describe();

    OnscreenKeyboard *m_keyboard;
    class HeatOverlay *m_overlay;
    QList<KeyHeat> m_heats;
    int m_shown = -1;
    int m_chosen = -1; // the key the arrow keys have reached
    Theme m_theme = Theme::Light;
};

} // namespace velandoria
