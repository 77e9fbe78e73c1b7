#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace velandoria::fuzz {

// The fuzzer's bytes read front to back as the choices of one run: numbers, key values,
// texts and random draws. Once the bytes run out every read gives zero (or an empty text)
// and exhausted() turns true, so a run always ends.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    bool exhausted() const { return m_at >= m_size; }
    std::uint8_t byte();
    std::uint16_t u16();
    // A whole number in [0, count); count must be positive.
    int pick(int count);
    // A number in [0, 1) from two bytes, as the games' random sources give; once the bytes
    // are spent, from a fixed generator, since a source stuck on one value would make any
    // draw-again-until-different loop spin for ever.
    double unit();
    // Up to maxLength UTF-16 code units, lone surrogates and all.
    QString utf16(int maxLength);
    // A key value of any kind the window reports: a layout key with or without Shift, the
    // space bar, the grave accent, a named key, a host-layout Karen text or any text.
    QString keyValue();
    // A random source for a model, drawing from the same bytes.
    std::function<double()> randomSource();

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
    std::uint64_t m_spent = 0x9e3779b97f4a7c15ull;
};

// Follows the ids of a game's moving units from step to step: an id comes once and,
// once gone, never comes back. update() takes the ids present now and gives how many
// of the previous ones have gone.
class UnitLedger
{
public:
    void reset();
    int update(const QList<int> &present);

private:
    QSet<int> m_present;
    QSet<int> m_gone;
};

// Once per process: a fixed hash seed so a crashing input replays the same way.
void initialiseFuzzing();

// Prints the broken invariant and the values behind it, then aborts (libFuzzer keeps the input).
[[noreturn]] void invariantBroken(const char *file, int line, const char *condition, const QString &details);

} // namespace velandoria::fuzz

// Checks a model invariant after a step; `details` (a QString) says what was seen.
#define FUZZ_CHECK(condition, details)                                                             \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::velandoria::fuzz::invariantBroken(__FILE__, __LINE__, #condition, (details));        \
    } while (false)
