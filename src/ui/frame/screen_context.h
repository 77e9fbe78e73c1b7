#pragma once

#include <QtGlobal>

#include <functional>

namespace velandoria {

class ResourceStore;
class ResultsStore;
class ThemeSource;

// What every screen is given, and all it may use beyond its own state and the constant
// tables: no screen, nor any widget inside one, reads a global store, random generator,
// clock or theme. The program hands in its own; a test hands in fixtures and fixed
// sequences.
struct ScreenContext {
    using Random = std::function<double()>;  // uniform in [0, 1)
    using Clock = std::function<qint64()>;   // monotonic milliseconds

    const ResourceStore *resources = nullptr;
    Random random;
    Clock clock;
    ThemeSource *theme = nullptr; // widgets reach it with themeOf()
    ResultsStore *results = nullptr; // where a screen records each result it shows; none in most tests
};

// The program's own random numbers and monotonic clock.
ScreenContext::Random systemRandom();
ScreenContext::Clock systemClock();

} // namespace velandoria
