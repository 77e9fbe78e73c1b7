#pragma once

#include "games/shared/round_score.h"
#include "progress/store/result_record.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

namespace velandoria {

struct BirdDifficulty {
    QStringView id;
    int spawnMs;     // between new birds
    double speedMin; // px per second
    double speedMax;
    QStringView label;
    QStringView keys; // the physical keys whose texts the birds carry, unshifted
};

inline constexpr int birdDifficultyCount = 3;
// "easy", "medium", "hard".
extern const std::array<BirdDifficulty, birdDifficultyCount> birdDifficulties;

// The Karen texts the birds of a difficulty carry: the keyMap texts of its keys in key
// order, leaving out repeats and keys whose text is the key itself.
const QStringList &birdCharacterPool(int difficulty);
// The physical key (unshifted key value) whose text a bird carries, by the hard pool's
// keys in order; empty when no key of the pools types it.
QString birdKeyForCharacter(const QString &character);

// A balloon's colours as 0xrrggbb.
struct BalloonColors {
    quint32 top;
    quint32 bottom;
    quint32 outline;
};
inline constexpr int balloonPaletteCount = 6;
extern const std::array<BalloonColors, balloonPaletteCount> balloonPalette;

// A decorative cloud of the sky, placed from the field's left edge or, with
// `fromRight`, with its right edge that far from the field's right edge.
struct BirdCloud {
    double left; // or right, with fromRight
    double top;
    double width;
    double height;
    double opacity; // white at this opacity
    bool fromRight;
};
extern const std::array<BirdCloud, 3> birdClouds;

inline constexpr qint64 birdFeedbackMs = 280;
inline constexpr double birdMaxStepSeconds = 0.1;
inline constexpr double birdSpawnBeyondRight = 90; // a new bird's x beyond the field's width
inline constexpr double birdEscapeLeftOf = -112;   // a bird whose x falls below this escapes
inline constexpr double birdMinFieldWidth = 640;
inline constexpr double birdMinFieldHeight = 180;
inline constexpr double birdHighestTop = 8; // px from the field's top

struct Bird {
    int id = 0;
    QString character;
    double x = 0; // horizontal centre, px from the field's left edge
    double y = 0; // top, px from the field's top
    double speed = 0; // px per second, leftwards
    int color = 0;    // into balloonPalette
};

// The bird typing game: birds carrying Karen characters fly in from the right; a key
// that types a bird's character pops the leftmost such bird. Escapes cost hearts; a game
// lasts 60 seconds or until the hearts are gone. Holds no timer: the screen calls frame()
// every display frame and clockTick() every roundClockIntervalMs while playing, and
// clearFeedback() once birdFeedbackMs have passed since the last key it took. Random
// numbers come from the source it is given, uniform in [0, 1).
class BirdGame
{
public:
    using RandomSource = std::function<double()>;

    enum class Phase { Menu, Playing, Finished };

    struct Feedback {
        QString keyToken;
        QString mappedChar;
        bool matched = false;
    };

    explicit BirdGame(RandomSource random);

    // Only in the menu and the results; the difficulty stays for the next game.
    void selectDifficulty(int index);
    int difficulty() const { return m_difficulty; }
    const BirdDifficulty &difficultyRecord() const { return birdDifficulties[std::size_t(m_difficulty)]; }

    // A new game at `nowMs` of the frame clock; the first frame measures from it.
    void start(qint64 nowMs);
    // Back to the menu ("Settings").
    void showMenu();
    // The sky field's measured inner size. Birds in the sky keep their share of the height
    // they may fly at, so a smaller sky holds them all.
    void setFieldSize(double width, double height);
    // One display frame at `nowMs` of the frame clock.
    void frame(qint64 nowMs);
    void clockTick();

    // Whether keyPress() takes this key value now.
    bool takesKey(QStringView keyValue) const;
    // Returns whether the key was taken; a taken key sets the feedback, which the screen
    // clears birdFeedbackMs later unless another key comes first.
    bool keyPress(const QString &keyValue);
    void clearFeedback();

    Phase phase() const { return m_phase; }
    const RoundScore &round() const { return m_round; }
    int timeLeft() const { return m_round.timeLeft; }
    int timePercent() const { return m_round.timePercent(roundSeconds); }
    int score() const { return m_round.score; }
    int combo() const { return m_round.streak; }
    int bestCombo() const { return m_round.bestStreak; }
    int lives() const { return m_round.lives; }
    int missedBirds() const { return m_missed; }
    int mistakes() const { return m_mistakes; }
    const QList<Bird> &birds() const { return m_birds; }
    const std::optional<Feedback> &feedback() const { return m_feedback; }
    double fieldWidth() const { return m_fieldWidth; }
    double fieldHeight() const { return m_fieldHeight; }
    // The character of the leftmost bird, empty without birds; its key.
    QString nextTargetChar() const;
    QString targetKey() const;
    // "Time Up!" with hearts left, else "Game Over!".
    QString resultHeading() const;

    // Every taken key against the character it popped, or the leftmost bird's when it popped none.
    const KeyTallies &keyTallies() const { return m_tallies; }
    // The finished game as a result: a popped bird is a typed cluster, the mistakes its wrong keys.
    ResultRecord result(qint64 durationMs) const;

    // Birds in all since the game started, and those popped and escaped.
    int spawnedCount() const { return m_spawned; }
    int poppedCount() const { return m_popped; }
    int escapedCount() const { return m_escaped; }

private:
    // A bird's top lies between birdHighestTop and this.
    double lowestTop() const;
    // The index of the bird with the smallest x, the first among equals; -1 without birds.
    int leftmost(const QString &character = QString()) const;
    void spawn();
    double draw();

    RandomSource m_random;
    Phase m_phase = Phase::Menu;
    int m_difficulty = 0;
    RoundScore m_round{0, roundSeconds};
    int m_missed = 0;
    int m_mistakes = 0;
    QList<Bird> m_birds;
    std::optional<Feedback> m_feedback;
    double m_fieldWidth = 1100;
    double m_fieldHeight = 370;
    int m_nextId = 1;
    qint64 m_previousFrameMs = 0;
    std::optional<qint64> m_lastSpawnMs;
    int m_spawned = 0;
    int m_popped = 0;
    int m_escaped = 0;
    KeyTallies m_tallies;
};

} // namespace velandoria
