#pragma once

#include <QList>

#include <functional>

namespace velandoria::testing {

// A random source that hands out the values a test scripts, uniform values in [0, 1),
// in order, so a test replays a model's draws exactly and can count them.
class ScriptedRandom
{
public:
    // What a draw past the last scripted value does.
    enum class WhenSpent {
        Fail,      // fails the test: the model drew more than the test expected
        StartOver, // the values again from the first, round and round (0 if there are none)
        Middle,    // 0.5, the middle of every range, for ever
    };

    explicit ScriptedRandom(QList<double> values = {}, WhenSpent whenSpent = WhenSpent::Fail);
    static ScriptedRandom repeating(QList<double> values)
    {
        return ScriptedRandom(std::move(values), WhenSpent::StartOver);
    }

    // More values after the ones scripted so far: the next draws past the end take them.
    void append(const QList<double> &values) { m_values += values; }
    // A new script in place of the old one, counted from no draw.
    void reset(QList<double> values);
    qsizetype drawn() const { return m_drawn; }

    double next();
    // A source for a model; it draws from this object, which must outlive it.
    std::function<double()> source();

private:
    QList<double> m_values;
    WhenSpent m_whenSpent;
    qsizetype m_next = 0; // the next scripted value to hand out
    qsizetype m_drawn = 0;
};

// A value in [0, 1) that picks entry `index` of `count`: the middle of its share.
inline double pick(int index, qsizetype count)
{
    return (index + 0.5) / double(count);
}

// Uniform values from a seeded generator, so every run draws the same.
std::function<double()> seeded(unsigned seed);

} // namespace velandoria::testing
