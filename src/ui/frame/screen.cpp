/*
 * Passes results and time through from the screen's context, where either may be absent, and
 * freezes the screen while its window is hidden. Hiding pauses the running animations and notes
 * the time; showing adds the gap to a running total and resumes them. The shown clock subtracts
 * that total.
 */
#include "ui/frame/screen.h"

#include "progress/store/results_store.h"
#include "ui/theme/theme_source.h"

#include <QAbstractAnimation>
#include <QShortcut>

#include <utility>

namespace velandoria {

Screen::Screen(const ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    if (m_context.theme)
        m_context.theme->installOn(this);
}

void Screen::recordResult(const ResultRecord &result) const
{
    if (m_context.results)
        m_context.results->record(result);
}

qint64 Screen::contextClockMs() const
{
    return m_context.clock ? m_context.clock() : 0;
}

void Screen::setWindowShown(bool shown)
{
    if (shown == m_windowShown)
        return;
    m_windowShown = shown;
    if (!shown) {
        m_hiddenSinceMs = contextClockMs();
        // A group comes before its members, which pause with it.
        for (QAbstractAnimation *animation : findChildren<QAbstractAnimation *>()) {
            // Only running animations are noted, so one that was already paused stays paused when
            // the window shows again.
            if (animation->state() == QAbstractAnimation::Running) {
                animation->pause();
                m_paused.append(animation);
            }
        }
        return;
    }
    m_hiddenMs += contextClockMs() - m_hiddenSinceMs;
    // One stopped or restarted in the meantime stays as it is.
    for (const QPointer<QAbstractAnimation> &animation : std::exchange(m_paused, {}))
        if (animation && animation->state() == QAbstractAnimation::Paused)
            animation->resume();
}

void Screen::keepShortcutsBeforeKeys(const QList<QShortcut *> &shortcuts)
{
    // Pointers to deleted shortcuts have become null; dropping them keeps the list from filling up
    // over repeated calls.
    m_shortcutsBeforeKeys.removeAll(nullptr);
    for (QShortcut *shortcut : shortcuts)
        if (!m_shortcutsBeforeKeys.contains(shortcut))
            m_shortcutsBeforeKeys.append(shortcut);
}

qint64 Screen::shownClockMs() const
{
    const qint64 now = contextClockMs();
    // Hidden from 1000 to 4000, this stays at 1000 meanwhile and gives 2000 at 5000.
    return now - m_hiddenMs - (m_windowShown ? 0 : now - m_hiddenSinceMs);
}

} // namespace velandoria
