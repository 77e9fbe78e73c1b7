#pragma once

#include "ui/theme/game_looks.h"
#include "ui/theme/theme.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

namespace velandoria {

class OverflowLayer;
class Transition;

struct DifficultyChoice {
    QString id;
    QString label;
    QString emoji;                       // shown in the look's emoji tile, when it has one
    const ButtonSkin *selected = nullptr; // the choice's own selected look; else the group's
};

struct DifficultyButtonsLook {
    int columns = 0;  // 0: all in one row
    qreal gap = 8;    // between columns and between rows
    QMarginsF padding; // inside each button
    ButtonSkin normal;
    ButtonSkin hover;    // under the pointer, unless selected
    ButtonSkin selected; // wins over hover
    TextStyle label;      // the colour comes from the skins
    // An emoji tile above the label; none when tileSize is 0.
    qreal tileSize = 0;
    qreal tileRadius = 0;
    TextStyle tileText;
    ThemedColor tileFill;
    ThemedColor tileInk;
    ThemedColor tileFillSelected;
    ThemedColor tileInkSelected;
    qreal contentGap = 0; // between the tile and the label
    int transitionMs = 150;
    Curve curve = kEase;
};

// A row (or grid) of equal buttons of which one is selected. A click, or Space or Enter
// on the focused button, chooses a button: it becomes the selected one and chosen(id) is
// emitted, also when it was already selected. The arrow keys move the focus along the
// buttons; Tab reaches each. Hover and selection change over the look's transition.
// Raised buttons and their shadows are drawn in a layer above the group that reaches
// beyond its edges.
class DifficultyButtons : public QWidget
{
    Q_OBJECT
public:
    DifficultyButtons(const DifficultyButtonsLook &look, QList<DifficultyChoice> choices,
                      QWidget *parent = nullptr);

    void setLook(const DifficultyButtonsLook &look);
    const DifficultyButtonsLook &look() const { return m_look; }
    void setChoices(QList<DifficultyChoice> choices);
    const QList<DifficultyChoice> &choices() const { return m_choices; }

    // Selects without emitting chosen(); an unknown id selects nothing.
    void setSelectedId(const QString &id);
    QString selectedId() const;
    int selectedIndex() const { return m_selected; }

    QAbstractButton *button(int index) const;
    // The skin of a button as now drawn (hover and selection blended).
    ButtonSkin currentSkin(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chosen(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    friend class DifficultyButton;
    Theme theme() const;
    void refresh();
    void rebuild();
    void placeButtons();
    int columnCount() const;
    qreal buttonHeight() const;
    void choose(int index);
    void moveFocus(int from, int step);
    void paintButtons(QPainter &painter) const;
    const ButtonSkin &selectedSkin(int index) const;

    DifficultyButtonsLook m_look;
    QList<DifficultyChoice> m_choices;
    QList<QAbstractButton *> m_buttons;
    QList<Transition *> m_hover;
    QList<Transition *> m_selection;
    int m_selected = -1;
    QPointer<OverflowLayer> m_layer;
};

} // namespace velandoria
