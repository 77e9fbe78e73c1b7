#pragma once

#include "host/base/resource_store.h"
#include "support/model/scripted_random.h"
#include "ui/frame/screen_context.h"
#include "ui/theme/theme_source.h"

#include <QList>

namespace velandoria::testing {

class ManualTime;

// What a test hands a screen: a store (the embedded one unless a fixture is given), a
// fixed sequence of random numbers, a clock that moves only when the test moves it, and
// a theme source of its own.
class TestContext
{
public:
    explicit TestContext(const ResourceStore &resources = ResourceStore::embedded(),
                         QList<double> randoms = {0.0});

    ScreenContext context();

    ThemeSource &themeSource() { return m_theme; }
    // The values the random source returns in turn, round and round.
    void setRandoms(QList<double> randoms);
    int randomDraws() const { return int(m_random.drawn()); }
    // The clock reads the manual time from now on, or else the value set here.
    void followTime(const ManualTime &time) { m_time = &time; }
    void setNow(qint64 ms) { m_now = ms; }
    // The results store that screens made from the context record in; none by default.
    void setResults(ResultsStore *results) { m_results = results; }

private:
    const ResourceStore &m_resources;
    ScriptedRandom m_random;
    const ManualTime *m_time = nullptr;
    qint64 m_now = 0;
    ThemeSource m_theme;
    ResultsStore *m_results = nullptr;
};

// Sets a theme source's theme for as long as it lives, then puts the former one back.
class ThemeScope
{
public:
    ThemeScope(ThemeSource &source, Theme theme);
    ~ThemeScope();
    ThemeScope(const ThemeScope &) = delete;
    ThemeScope &operator=(const ThemeScope &) = delete;

private:
    ThemeSource &m_source;
    Theme m_before;
};

} // namespace velandoria::testing
