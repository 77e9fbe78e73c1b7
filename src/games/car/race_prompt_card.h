#pragma once

#include "games/car/race.h"
#include "ui/paint/box_painter.h"

#include <QPointer>
#include <QStaticText>
#include <QVariantAnimation>
#include <QWidget>

namespace velandoria {

class KarenTextView;
class ShadowLayer;

// The race's prompt card (race-prompt): "TYPE THIS CHARACTER", the prompt, and the
// "Esc = Skip Word" hint. A prompt typed as a sequence of keys shows the part typed so far
// in green. The card turns green or red while the flash is on, over 0.15 s.
class RacePromptCard : public QWidget
{
    Q_OBJECT
public:
    explicit RacePromptCard(QWidget *parent = nullptr);

    void setPrompt(const QString &prompt, const QString &typed);
    QString prompt() const { return m_prompt; }
    QString typed() const { return m_typed; }
    void setFlash(Race::Flash flash);
    Race::Flash flash() const { return m_flash; }
    // Colours again after a change of theme.
    void refresh();
    // Below 640 px of window width the prompt is smaller; never at the program's sizes.
    void setNarrow(bool narrow);

    // The box as now drawn (between two flashes while the change runs).
    BoxStyle currentBox() const;
    // The prompt's view: its contents rect is the prompt's line, and the view reaches
    // beyond it far enough to hold the marks above and below.
    KarenTextView *promptView() const { return m_view; }
    QRectF labelRect() const;
    QRectF hintRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    BoxStyle boxFor(Race::Flash flash) const;
    qreal promptHeight() const;
    void applyPromptSize();
    void placeView();
    void colourPrompt();

    QString m_prompt;
    QString m_typed;
    Race::Flash m_flash = Race::Flash::None;
    BoxStyle m_fromBox;
    qreal m_blend = 1; // from m_fromBox (0) to m_flash's look (1)
    QVariantAnimation m_change;
    bool m_narrow = false;
    int m_inkReach = 0; // px the prompt view reaches beyond its line, above and below
    mutable qreal m_hintWidth = -1;
    QStaticText m_labelText;
    QStaticText m_hintText;
    KarenTextView *m_view;
    QPointer<ShadowLayer> m_shadow;
};

} // namespace velandoria
