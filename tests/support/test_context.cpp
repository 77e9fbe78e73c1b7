/*
 * Bundles the inputs a screen is built from. The context points and calls back into this object,
 * which must outlive its use.
 */
#include "support/test_context.h"

#include "support/manual_time.h"

namespace velandoria::testing {

TestContext::TestContext(const ResourceStore &resources, QList<double> randoms)
    : m_resources(resources), m_random(ScriptedRandom::repeating(std::move(randoms)))
{
}

void TestContext::setRandoms(QList<double> randoms)
{
    m_random.reset(std::move(randoms));
}

ScreenContext TestContext::context()
{
    ScreenContext context;
    context.resources = &m_resources;
    context.random = m_random.source();
    // Evaluated at each call, so followTime() and setNow() also reach contexts already handed out.
    context.clock = [this] { return m_time ? m_time->now() : m_now; };
    context.theme = &m_theme;
    // Copied now: a later setResults() reaches only later contexts.
    context.results = m_results;
    return context;
}

ThemeScope::ThemeScope(ThemeSource &source, Theme theme) : m_source(source), m_before(source.theme())
{
    m_source.setTheme(theme);
}

ThemeScope::~ThemeScope()
{
    m_source.setTheme(m_before);
}

} // namespace velandoria::testing
