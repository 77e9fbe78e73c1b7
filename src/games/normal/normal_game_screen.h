#pragma once

#include "games/normal/key_matcher.h"
#include "games/normal/normal_game.h"
#include "ui/frame/page_widgets.h"

#include "ui/motion/clock_ticker.h"

#include <QPointer>

#include <memory>

namespace velandoria {

class HudStat;
class HudStatRow;
class ModernButton;
class NormalGameActionButton;
class NormalGamePlaceholder;
class NormalGameStatus;
class NotificationArea;
class TimeBar;
class TypingPanel;

// The normal typing game: a 60-second round in which every completed text scores 10
// points and brings the next one. The round is the NormalGame model; each shown text
// has its own typing panel and key matcher, built anew for every text.
class NormalGameScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit NormalGameScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~NormalGameScreen() override;

    const NormalGame &game() const { return m_game; }
    // The panel's matcher while a round runs, else null.
    const KeyMatcher *matcher() const { return m_matcher.get(); }

    HudStatRow *chips() const { return m_chips; }
    NormalGameActionButton *actionButton() const { return m_action; }
    // Beside the action button once a round is over: leads to "/progress/".
    ModernButton *progressButton() const { return m_progressLink; }
    TimeBar *timeBar() const { return m_timeBar; }
    NormalGameStatus *status() const { return m_status; }
    NormalGamePlaceholder *placeholder() const { return m_placeholder; }
    TypingPanel *panel() const;
    NotificationArea *notifications() const;
    bool isClockRunning() const { return m_roundClock.isActive(); }
    bool isCompact() const { return m_compact; }

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;
    void compositionChanged(bool composing) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void actionClicked();
    void clockTicked();
    // Builds or removes the typing panel as the round asks, then shows everything.
    void followRound();
    void showRound();
    void setBodyFilled(bool filled);
    void showPanel();
    void typingChanged();
    KeyMatcher::TextBox textBox() const;
    void textBoxEdited(const QString &content);
    void clearClicked();

    NormalGame m_game;
    ScreenContext::Clock m_clock;
    ClockTicker m_roundClock;
    quint64 m_panelGeneration = 0;
    bool m_composing = false;
    bool m_compact = false;

    HudStatRow *m_chips;
    NormalGameActionButton *m_action;
    ModernButton *m_progressLink;
    TimeBar *m_timeBar;
    QWidget *m_body;
    NormalGameStatus *m_status;
    NormalGamePlaceholder *m_placeholder;
    QPointer<TypingPanel> m_panel;
    std::unique_ptr<KeyMatcher> m_matcher;
    QPointer<NotificationArea> m_notifications;
};

} // namespace velandoria
