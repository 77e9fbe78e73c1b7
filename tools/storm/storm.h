#pragma once

#include "held_results.h"
#include "storm_event.h"
#include "support/manual_time.h"
#include "support/model/temporary_results.h"
#include "support/shown_frame.h"

#include <QImage>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <memory>
#include <random>

class QObject;
class QWidget;

namespace velandoria {
class KeyDispatcher;
class Screen;
class ScreenFrame;
}

namespace velandoria::storm {

// The whole program in this process, driven by one seeded stream of events: the
// program's frame with its screen table and key dispatch, its screens given random
// numbers from the seed and a clock that moves only with the storm's time steps. The
// same seed makes the same events and the same program states, so a run replays.
class Storm
{
public:
    explicit Storm(quint64 seed);
    ~Storm();
    Storm(const Storm &) = delete;
    Storm &operator=(const Storm &) = delete;

    // The next event, chosen by the seed from what the window shows now.
    StormEvent next();
    // Delivers the event as the window system and the event loop would, with the
    // posted events (deferred deletes included) delivered afterwards.
    void apply(const StormEvent &event);
    // The first broken invariant after the last event, as one line; empty when all hold.
    QString check();

    ScreenFrame *frame() const;
    qint64 eventCount() const { return m_applied; }

    // Collects Qt's warnings and critical messages, which check() then reports (and
    // clears); returns the handler it replaces.
    static QtMessageHandler installMessageHandler();

private:
    QString checkWindow() const;
    QString checkLeftScreen();
    QString checkScreenModel() const;
    StormEvent keyEvent();
    StormEvent pointerEvent(StormEvent::Kind kind);
    QString helpfulKey() const;
    QList<QObject *> frameObjectsBesideScreen() const;
    void paint();

    std::mt19937_64 m_events;
    std::mt19937_64 m_screenRandom;
    testing::ManualTime m_time;
    testing::TestThemeController m_theme;
    // The screens record their results here, as the program's do in the learner's file.
    testing::TemporaryResults m_progress;
    std::unique_ptr<testing::ShownFrame> m_shown;
    std::unique_ptr<KeyDispatcher> m_dispatcher;
    std::unique_ptr<HeldResults> m_results;
    QImage m_canvas;
    qint64 m_applied = 0;
    // The screen the last navigation left: gone once the deferred deletes are delivered.
    QPointer<Screen> m_left;
    bool m_navigated = false;
    // The frame's own objects (the screen host, theme button, footer and their insides)
    // at the start: what a screen that has been left must not add to.
    QSet<const QObject *> m_frameOwn;
    int m_frameOwnTimers = 0;
    QSet<const QWidget *> m_topLevels;
};

} // namespace velandoria::storm
