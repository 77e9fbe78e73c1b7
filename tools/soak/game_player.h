#pragma once

#include <QString>

#include <memory>

namespace velandoria {

class Screen;

// Plays one game's screen as a learner would: through its own buttons (difficulty, start,
// play again, back to the settings) and the key the game waits for next. Each game
// shows these in its own way; the soak sees them all the same.
class GamePlayer
{
public:
    enum class Phase {
        Menu,     // choosing the difficulty
        Starting, // a countdown or the word list loading
        Playing,
        Finished, // the results
    };

    virtual ~GamePlayer() = default;

    Screen *screen() const { return m_screen; }
    void attach(Screen *screen) { m_screen = screen; }

    virtual Phase phase() const = 0;
    // The number of difficulties the menu offers (1 where there is no choice).
    virtual int difficulties() const = 0;
    // From the menu: picks a difficulty and starts a round.
    virtual void start(int difficulty) = 0;
    // The key value the game waits for now; empty when no key would help (nothing to type).
    virtual QString expectedKey() const = 0;
    // From the results: the same round again, or back to the menu.
    virtual void playAgain() = 0;
    virtual void backToMenu() = 0;

protected:
    Screen *m_screen = nullptr;
};

// The moving games by name, each with its screen's address.
struct GameEntry {
    const char *name;
    const char *address;
    std::unique_ptr<GamePlayer> (*make)();
};
extern const GameEntry soakGames[6];

} // namespace velandoria
