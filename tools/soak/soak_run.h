#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

class QTextStream;

namespace velandoria {

class ObjectCensus;
struct GameEntry;
struct ProgramWindow;

struct SoakOptions {
    int minutes = 60;
    quint64 seed = 1;
    int renderEvery = 60;  // frames between two renders of the whole window
    qint64 memoryToleranceKb = 2048; // resident floor after the first minute, heap on the results
};

// One simulated minute's reading, taken as the minute ends. Objects and timers are the
// game's: made since its screen opened, Qt's process-wide objects left out. Resident
// memory is read every simulated second: the minute's lowest reading is the floor a leak
// raises; its highest also holds what lives only a moment (a fade's picture of the view).
struct MinuteSample {
    int minute = 0;
    QString phase;
    int rounds = 0;
    qint64 rssKb = 0;     // lowest in the minute
    qint64 rssPeakKb = 0; // highest in the minute
    qint64 heapKb = 0; // in use on the C heap: what a leak raises, unlike freed but kept pages
    int objects = 0;
    int timers = 0;
    int animations = 0;
};

// A reading taken in the same place of every round: on the results, before the next round.
struct RoundSample {
    int round = 0;
    int difficulty = 0;
    qint64 atMs = 0;
    qint64 heapKb = 0;
    int objects = 0;
    int timers = 0;
    QMap<QString, int> classes;
};

struct SoakReport {
    QList<MinuteSample> minutes;
    QList<RoundSample> rounds;
    qint64 wallMs = 0;
    qint64 simulatedMs = 0;
    int keys = 0;
    QStringList failures; // empty when the game stayed flat and left nothing behind
};

// Plays the game's rounds back to back for the simulated time in `window`, then leaves it
// for the home screen, and judges what it measured.
SoakReport soakGame(const GameEntry &game, const SoakOptions &options, ProgramWindow &window,
                    const ObjectCensus &census, QTextStream &out);

} // namespace velandoria
