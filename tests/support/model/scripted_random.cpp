/*
 * Plays scripted numbers back as a model's random source, keeping a count of draws apart from the
 * read position, and offers a seeded generator for unscripted runs.
 */
#include "support/model/scripted_random.h"

#include <QtGlobal>

#include <memory>
#include <random>

namespace velandoria::testing {

ScriptedRandom::ScriptedRandom(QList<double> values, WhenSpent whenSpent)
    : m_values(std::move(values)), m_whenSpent(whenSpent)
{
}

void ScriptedRandom::reset(QList<double> values)
{
    m_values = std::move(values);
    m_next = 0;
    m_drawn = 0;
}

double ScriptedRandom::next()
{
    const qsizetype drawn = m_drawn++;
    // Wraps on the draw count, not m_next: with three values the fourth draw has count 3 and takes
    // index 0.
    if (m_whenSpent == WhenSpent::StartOver)
        return m_values.isEmpty() ? 0.0 : m_values[drawn % m_values.size()];
    if (m_next < m_values.size())
        return m_values[m_next++];
    if (m_whenSpent == WhenSpent::Fail)
        qFatal("the model drew more random numbers than scripted");
    return 0.5;
}

std::function<double()> ScriptedRandom::source()
{
    return [this] { return next(); };
}

std::function<double()> seeded(unsigned seed)
{
    // Shared, so copies of the returned function advance one generator.
    auto generator = std::make_shared<std::mt19937>(seed);
    return [generator] { return std::uniform_real_distribution<double>(0, 1)(*generator); };
}

} // namespace velandoria::testing
