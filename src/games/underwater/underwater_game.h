#pragma once

#include "games/shared/round_score.h"
#include "lessons/word_list.h"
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

struct UnderwaterDifficulty
{
    QStringView id;
    QStringView label;
    int spawnMs;  // between two new animals
    int speedMin; // pixels per second, leftwards
    int speedMax;
};

inline constexpr int underwaterDifficultyCount = 3;
extern const std::array<UnderwaterDifficulty, underwaterDifficultyCount> underwaterDifficulties;
inline constexpr int underwaterDefaultDifficulty = 0; // "easy"

// An animal's colours as 0xRRGGBB.
struct SeaPalette
{
    quint32 fill;
    quint32 stroke;
    quint32 accent;
};

inline constexpr int seaPaletteCount = 5;
extern const std::array<SeaPalette, seaPaletteCount> seaPalettes;

enum class SeaVariant { Fish, Turtle, Jelly };
inline constexpr int seaVariantCount = 3;
QStringView seaVariantName(SeaVariant variant);

// One animal carrying a word across the scene.
struct SeaAnimal
{
    int id = 0; // running number from 1
    QString word;
    QStringList tokens; // its key tokens, 2 to 9
    int progress = 0;   // tokens typed so far
    double x = 0;       // horizontal centre, pixels from the scene's left edge
    double y = 0;       // top, pixels from the scene's top edge
    double speed = 0;   // pixels per second, leftwards
    int colorIndex = 0; // into seaPalettes
    SeaVariant variant = SeaVariant::Fish;
};

// The last key that counted: its key value as used ("esc" for Escape), its Karen text
// ("skip" for Escape) and whether an animal advanced.
struct SeaFeedback
{
    QString keyToken;
    QString mappedToken;
    bool matched = false;

    friend bool operator==(const SeaFeedback &, const SeaFeedback &) = default;
};

inline constexpr int underwaterFeedbackMs = 320;
// The longest step one frame may integrate, in seconds: a stalled frame moves no animal
// further than this much swimming.
inline constexpr double underwaterMaxFrameStep = 0.1;
// The scene until it is measured, and the least it counts with.
inline constexpr int underwaterDefaultSceneWidth = 1100;
inline constexpr int underwaterDefaultSceneHeight = 320;
inline constexpr int underwaterMinSceneWidth = 640;
inline constexpr int underwaterMinSceneHeight = 190;
// An animal's centre enters this far right of the scene's right edge and are gone left of this x.
inline constexpr int seaAnimalEntryOffset = 132;
inline constexpr int seaAnimalExitX = -130;
// A new animal's top lies between seaAnimalMinTop and max(seaAnimalMinTopRange, scene
// height - seaAnimalTopReserve).
inline constexpr int seaAnimalMinTop = 14;
inline constexpr int seaAnimalMinTopRange = 24;
inline constexpr int seaAnimalTopReserve = 152;
// An animal's figure, its label on top and its body below.
inline constexpr int seaAnimalWidth = 152;
inline constexpr int seaAnimalHeight = 126;

// The underwater game: animals carrying typable words swim from the right edge of the
// scene to the left; every key that types an animal's next key token advances it, and a
// completed word catches it. An animal that swims out, or one given up with Escape, costs
// one of five hearts. Holds no timer and reads no clock: frames, clock ticks and key
// presses come in as calls with the clock's time where it matters, random numbers from
// the source it is given (uniform in [0, 1)).
class UnderwaterGame
{
public:
    using RandomSource = std::function<double()>;

    enum class Phase { Menu, Playing, Finished };

    explicit UnderwaterGame(RandomSource random);

    // Typable-word loading: running until the words (or the error) arrive.
    void setLoading();
    void setWords(TypableWordList loaded);
    bool loading() const { return m_loading; }
    const QList<TypableWord> &words() const { return m_words; }
    QString loadError() const { return m_error; }
    bool canStart() const { return !m_loading && m_error.isEmpty() && !m_words.isEmpty(); }

    // Menu only.
    void selectDifficulty(int index);
    int difficultyIndex() const { return m_difficulty; }
    const UnderwaterDifficulty &difficulty() const { return underwaterDifficulties[std::size_t(m_difficulty)]; }

    // Start and "Play Again": a new game from `nowMs` on; nothing without words.
    void start(qint64 nowMs);
    // "Settings": back to the menu, keeping the difficulty.
    void showMenu();

    // The scene's inner size as measured; while playing a change restarts the frame clock,
    // and the animals keep their share of the height they may swim at.
    void setSceneSize(double width, double height, qint64 nowMs);
    int sceneWidth() const { return m_sceneWidth; }
    int sceneHeight() const { return m_sceneHeight; }

    // One display frame at `nowMs`: spawns when due, moves every animal by the time since
    // the previous frame (at most underwaterMaxFrameStep) and lets the ones out on the left go.
    void frame(qint64 nowMs);
    // One tick of the 1 s clock; the tick from 1 s ends the game.
    void clockTick();

    // Whether keyPress() would consume this key value now; it changes nothing.
    bool takesKey(QStringView keyValue) const;
    // A key press while playing; true when consumed. The screen restarts the feedback
    // timer for every consumed key and calls clearFeedback() when it runs out.
    bool keyPress(const QString &keyValue, qint64 nowMs);
    void clearFeedback();

    Phase phase() const { return m_phase; }
    bool playing() const { return m_phase == Phase::Playing; }
    const RoundScore &round() const { return m_round; }
    int timeLeft() const { return m_round.timeLeft; }
    int timePercent() const { return m_round.timePercent(roundSeconds); }
    int timeBarFillPercent() const { return playing() ? timePercent() : 0; }
    int score() const { return m_round.score; }
    int combo() const { return m_round.streak; }
    int bestCombo() const { return m_round.bestStreak; }
    int lives() const { return m_round.lives; }
    int missed() const { return m_missed; }
    int caught() const { return m_caught; }
    int mistakes() const { return m_mistakes; }
    const std::optional<SeaFeedback> &feedback() const { return m_feedback; }
    // In spawn order: always spawnedCount() less the caught and the missed.
    const QList<SeaAnimal> &animals() const { return m_animals; }
    int spawnedCount() const { return m_nextId; }

    // The animal with the smallest x (the first in spawn order among equals).
    const SeaAnimal *target() const;
    QString nextToken() const;
    QString targetWord() const;
    // The unshifted key value that types the next token.
    std::optional<char16_t> nextKey() const;

    // The frame clock's reading of the previous step, while playing.
    std::optional<qint64> previousFrameMs() const { return m_previousFrame; }

    // The results' heading.
    QStringView resultTitle() const;

    // Every typed key against the token it advanced, or the target animal's next one when it
    // advanced none.
    const KeyTallies &keyTallies() const { return m_tallies; }
    // The finished game as a result: the clusters of the caught animals' words, the mistakes, the score.
    ResultRecord result(qint64 durationMs) const;

private:
    // An animal's top lies between seaAnimalMinTop and this.
    double lowestTop() const;
    qsizetype targetIndex() const;
    qsizetype leftmostExpecting(QStringView token) const;
    void spawn();
    void loseHearts(int count);
    void followTarget(const QString &before, qint64 nowMs);

    RandomSource m_random;
    QList<TypableWord> m_words;
    QString m_error;
    bool m_loading = false;

    int m_difficulty = underwaterDefaultDifficulty;
    Phase m_phase = Phase::Menu;
    RoundScore m_round{0, roundSeconds};
    int m_missed = 0;
    int m_caught = 0;
    int m_mistakes = 0;
    int m_clusters = 0; // of the caught animals' words
    KeyTallies m_tallies;
    std::optional<SeaFeedback> m_feedback;
    QList<SeaAnimal> m_animals;
    int m_sceneWidth = underwaterDefaultSceneWidth;
    int m_sceneHeight = underwaterDefaultSceneHeight;
    int m_nextId = 0;
    std::optional<qint64> m_lastSpawn; // none until the first frame of a game
    std::optional<qint64> m_previousFrame;
};

} // namespace velandoria
