#pragma once

#include "games/shared/round_score.h"
#include "progress/store/result_record.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>
#include <span>

namespace velandoria {

// The character pools pieces are drawn from.
extern const std::array<QStringView, 22> fruitBasicPool;
extern const std::array<QStringView, 16> fruitRarePool;     // rare letters and digits
extern const std::array<QStringView, 7> fruitCompositePool;

struct FruitDifficulty {
    QStringView id;
    QStringView label;
    int baseIntervalMs;
    int pointsPerSlice;
    QStringView description;
    int poolCount; // how many of basic, rare and composite, in that order, it draws from

    // The draw list: the pools' texts in order.
    QList<QStringView> drawList() const;
};
inline constexpr int fruitDifficultyCount = 3;
extern const std::array<FruitDifficulty, fruitDifficultyCount> fruitDifficulties; // easy, medium, hard

struct FruitSpeed {
    QStringView id;
    QStringView label;
    double multiplier;
    QStringView description;
};
inline constexpr int fruitSpeedCount = 4;
extern const std::array<FruitSpeed, fruitSpeedCount> fruitSpeeds; // slow, normal, fast, veryFast

inline constexpr int fruitDefaultDifficulty = 0; // easy
inline constexpr int fruitDefaultSpeed = 1;      // normal

// max(250, base / multiplier) rounded, halves upwards.
int fruitSpawnIntervalMs(const FruitDifficulty &difficulty, const FruitSpeed &speed);

// A fruit's gradient, from its top-left to its bottom-right corner.
struct FruitGradient {
    QStringView name;
    unsigned from; // 0xrrggbb
    unsigned to;
};
inline constexpr int fruitGradientCount = 8;
extern const std::array<FruitGradient, fruitGradientCount> fruitGradients;

// A flying piece. x is its centre in percent of the arena's width, y its centre in px
// from the arena's top; velocities are per 16 ms frame unit, negative vy upwards.
struct Fruit {
    int id = 0;
    QString text;
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    int color = 0; // index into fruitGradients
};

// A sliced piece's burst, live from `bornMs` until it is removed.
struct Slash {
    int id = 0;
    double x = 0;
    double y = 0;
    QString text;
    qint64 bornMs = 0;
};

struct BackgroundDot {
    double left = 0; // percent of the arena
    double top = 0;
};

// Where each slash's six particles fly, in px from its centre.
struct ParticleOffset {
    int dx;
    int dy;
};
extern const std::array<ParticleOffset, 6> fruitParticleOffsets;

inline constexpr int fruitBackgroundDotCount = 30;
inline constexpr qint64 fruitFeedbackMs = 300;
inline constexpr qint64 fruitSlashMs = 600;
inline constexpr double fruitFrameUnitMs = 16;
inline constexpr double fruitMaxFrameUnits = 3;
inline constexpr double fruitGravity = 0.12;
inline constexpr int fruitMinArenaHeight = 280;
inline constexpr double fruitMissBelow = 60; // px below the arena's bottom
inline constexpr int fruitComboBannerFrom = 3;
inline constexpr int fruitComboAmberFrom = 5;

// One game of fruit ninja, from its menu through play to its results. Holds no timer and
// reads no clock: frames, clock ticks and key presses come in as calls with their time,
// random numbers from the injected source (uniform in [0, 1)), so a game replays exactly.
//
// Pieces whose text no single key types (the composite pool's "ကျ" and the like) are
// sliced by a sequence of keys: the keys' texts are collected while they form a proper
// beginning of some flying piece's text, and the piece is sliced when they form all of it.
class FruitNinja
{
public:
    using RandomSource = std::function<double()>;

    enum class Phase { Menu, Playing, Finished };

    // Draws the arena's background dots, which stay for the game's lifetime.
    explicit FruitNinja(RandomSource random);

    // Menu only.
    void selectDifficulty(int index);
    void setSpeed(int index);

    // A fresh game with the chosen settings; the frame loop starts at `nowMs`.
    void start(qint64 nowMs);
    // Back to the menu, keeping the settings.
    void showMenu();

    // The arena's inner height while playing; a change restarts the frame loop's time
    // at `nowMs`, and pieces in the air keep their height above its bottom edge.
    void setArenaHeight(double innerHeight, qint64 nowMs);

    // One display frame while playing: spawns, moves, misses, expires feedback and slashes.
    void frame(qint64 nowMs);
    // One tick of the round clock while playing.
    void clockTick();

    // Whether a key press would be taken now (and keyPress() would return true).
    bool takesKey(QStringView keyValue) const;
    bool keyPress(const QString &keyValue, qint64 nowMs);

    Phase phase() const { return m_phase; }
    bool playing() const { return m_phase == Phase::Playing; }
    int difficultyIndex() const { return m_difficulty; }
    int speedIndex() const { return m_speed; }
    const FruitDifficulty &difficulty() const { return fruitDifficulties[std::size_t(m_difficulty)]; }
    const FruitSpeed &speed() const { return fruitSpeeds[std::size_t(m_speed)]; }
    int spawnIntervalMs() const { return fruitSpawnIntervalMs(difficulty(), speed()); }

    const RoundScore &round() const { return m_round; }
    int score() const { return m_round.score; }
    int combo() const { return m_round.streak; }
    int bestCombo() const { return m_round.bestStreak; }
    int missed() const { return m_missed; }
    int lives() const { return m_round.lives; }
    int timeLeft() const { return m_round.timeLeft; }
    int arenaHeight() const { return m_arenaHeight; }
    int sliced() const;
    bool gameOver() const { return m_round.lives == 0; } // else the time ran out

    const QList<Fruit> &fruits() const { return m_fruits; }
    const QList<Slash> &slashes() const { return m_slashes; }
    std::span<const BackgroundDot> backgroundDots() const { return m_dots; }

    // The keys collected towards a piece, or empty.
    const QString &pending() const { return m_pending; }
    // Whether the collected keys could still become this piece.
    bool pendingCouldBecome(const Fruit &fruit) const;
    // What the Typed card shows: the collected keys, else the last key's text for 300 ms.
    QString typedShown() const { return m_pending.isEmpty() ? m_feedback : m_pending; }

    int timePercent() const { return m_round.timePercent(roundSeconds); }
    bool timeUrgent() const { return m_round.timeUrgent(); }
    bool comboBannerShown() const { return m_round.streak >= fruitComboBannerFrom; }
    QStringView resultTitle() const;

    // Every taken key: a key that slices or continues a piece counts for its own text; any
    // other is a wrong key, counted against what the lowest piece needed next.
    const KeyTallies &keyTallies() const { return m_tallies; }
    int wrongKeys() const { return m_wrongKeys; }
    // The finished game as a result, its level "difficulty/speed": the clusters of the sliced
    // pieces, the wrong keys, the score.
    ResultRecord result(qint64 durationMs) const;

private:
    // What the lowest piece needs next, after the keys collected when it begins with them.
    std::optional<QString> lowestPieceNeeds() const;
    void spawn();
    // The index of the lowest piece with this text (the first spawned of equals).
    std::optional<qsizetype> lowestWithText(QStringView text) const;
    bool isProperPrefixOfAPiece(QStringView text) const;
    void slice(qsizetype index, qint64 nowMs);
    void finish();

    RandomSource m_random;
    std::array<BackgroundDot, fruitBackgroundDotCount> m_dots;
    Phase m_phase = Phase::Menu;
    int m_difficulty = fruitDefaultDifficulty;
    int m_speed = fruitDefaultSpeed;
    RoundScore m_round{0, roundSeconds};
    int m_missed = 0;
    int m_arenaHeight = 500;
    QList<Fruit> m_fruits;
    QList<Slash> m_slashes;
    QString m_feedback;
    qint64 m_feedbackUntil = 0;
    QString m_pending;
    int m_lastFruitId = 0;
    int m_lastSlashId = 0;
    std::optional<qint64> m_lastSpawnMs; // none: the next frame spawns
    qint64 m_prevFrameMs = 0;
    KeyTallies m_tallies;
    int m_wrongKeys = 0;
    int m_clusters = 0; // of the sliced pieces
};

} // namespace velandoria
