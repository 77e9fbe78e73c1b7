/*
 * Gives six different game screens one common way to be played, by reading each game's state and
 * clicking the buttons on its own screen. A caller makes a player from the table at the end,
 * attaches the matching screen, and then lets the reported phase decide whether to start a round,
 * ask for the next key or leave the results. The players keep no state besides the attached screen
 * pointer, so each answer reflects the game at that moment. Asking for the expected key types
 * nothing; sending it is up to the caller.
 */
#include "game_player.h"

#include "games/bird/bird_screen.h"
#include "games/car/race_screen.h"
#include "games/dictionary/dictionary_game_screen.h"
#include "games/fruitninja/fruit_menu.h"
#include "games/fruitninja/fruit_ninja_screen.h"
#include "games/normal/normal_game_action_button.h"
#include "games/normal/normal_game_screen.h"
#include "games/underwater/underwater_menu.h"
#include "games/underwater/underwater_screen.h"
#include "keyboard/karen_layout.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "support/keys.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/widgets/controls.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/widgets/typing_panel.h"

#include <QAbstractButton>

namespace velandoria {

namespace {

// The first key value of what is left to type of `text`.
QString firstKeyOf(QStringView text)
{
    // value(0) yields an empty string when the list is empty, so text that is fully typed gives no
    // key instead of failing.
    return testing::keysTyping(text).value(0);
}

// An index without a button clicks nothing and leaves the present choice as it was.
void choose(DifficultyButtons *buttons, int index)
{
    if (QAbstractButton *button = buttons->button(index))
        button->click();
}

// The games that end on the shared results card.
template<typename S>
class CardGamePlayer : public GamePlayer
{
public:
    void playAgain() override { as()->results()->primaryButton()->click(); }
    void backToMenu() override { as()->results()->secondaryButton()->click(); }

protected:
    // The cast is unchecked: the attached screen must really be an S, and attach must come before
    // any call that goes through here.
    S *as() const { return static_cast<S *>(m_screen); }
};

// The games whose menu is a row of difficulty buttons and a start button on the screen.
template<typename S>
class ButtonMenuGamePlayer : public CardGamePlayer<S>
{
public:
    // The base class depends on the template parameter, so as() is only found when it is written
    // with this->.
    int difficulties() const override { return int(this->as()->difficultyButtons()->choices().size()); }
    // The choice is clicked before the start button, so that the round begins with the difficulty
    // asked for.
    void start(int difficulty) override
    {
        choose(this->as()->difficultyButtons(), difficulty);
        this->as()->startButton()->click();
    }
};

// Plays the game that has a single action button and no difficulty choice. That button serves for
// starting and for playing again.
class NormalPlayer : public GamePlayer
{
public:
    // The switch lists every phase without a default, which lets the compiler point out a phase
    // added later. Finished leaves the switch and reaches the last return; the other players do
    // the same.
    Phase phase() const override
    {
        switch (as()->game().phase()) {
        case NormalGame::Phase::Menu:
            return Phase::Menu;
        case NormalGame::Phase::Playing:
            return Phase::Playing;
        case NormalGame::Phase::Finished:
            break;
        }
        return Phase::Finished;
    }
    // With one difficulty, the only index is 0, and start ignores its argument.
    int difficulties() const override { return 1; }
    void start(int) override { as()->actionButton()->click(); }
    // Reads the key from what the on-screen keyboard lights, with a composite key ahead of the
    // current one. The result is empty when there is no panel, when nothing is lit, or when the
    // lit key has no key value.
    QString expectedKey() const override
    {
        const TypingPanel *panel = as()->panel();
        if (!panel)
            return {};
        const OnscreenKeyboard *keyboard = panel->keyboard();
        const std::optional<QString> lit =
            keyboard->compositeExpected() ? keyboard->compositeExpected() : keyboard->currentKey();
        return lit ? keyValueTyping(*lit).value_or(QString()) : QString();
    }
    void playAgain() override { as()->actionButton()->click(); }
    // The game has no menu: its one button starts the next round.
    void backToMenu() override { playAgain(); }

private:
    NormalGameScreen *as() const { return static_cast<NormalGameScreen *>(m_screen); }
};

// Plays the race, whose countdown is reported as Starting: the round has been launched but the
// game is not yet in its playing phase.
class RacePlayer : public ButtonMenuGamePlayer<RaceScreen>
{
public:
    Phase phase() const override
    {
        switch (as()->race().phase()) {
        case Race::Phase::Menu:
            return Phase::Menu;
        case Race::Phase::Countdown:
            return Phase::Starting;
        case Race::Phase::Playing:
            return Phase::Playing;
        case Race::Phase::Finished:
            break;
        }
        return Phase::Finished;
    }
    QString expectedKey() const override
    {
        const Race &race = as()->race();
        // Skips as many characters as are already typed: with the prompt "cat" and "ca" typed, "t"
        // is left. A finished prompt leaves nothing and gives an empty key.
        return firstKeyOf(QStringView(race.prompt()).mid(race.typedPart().size()));
    }
};

class BirdPlayer : public ButtonMenuGamePlayer<BirdScreen>
{
public:
    Phase phase() const override
    {
        switch (as()->game().phase()) {
        case BirdGame::Phase::Menu:
            return Phase::Menu;
        case BirdGame::Phase::Playing:
            return Phase::Playing;
        case BirdGame::Phase::Finished:
            break;
        }
        return Phase::Finished;
    }
    // The target is already a single key value and needs no splitting.
    QString expectedKey() const override { return as()->game().targetKey(); }
};

class DictionaryPlayer : public ButtonMenuGamePlayer<DictionaryGameScreen>
{
public:
    // The game stays in its menu phase while it loads. Reporting Starting then tells a caller not
    // to press start a second time.
    Phase phase() const override
    {
        const DictionaryGame &game = as()->game();
        switch (game.phase()) {
        case DictionaryGame::Phase::Menu:
            return game.loading() ? Phase::Starting : Phase::Menu;
        case DictionaryGame::Phase::Playing:
            return Phase::Playing;
        case DictionaryGame::Phase::Finished:
            break;
        }
        return Phase::Finished;
    }
    QString expectedKey() const override
    {
        const DictionaryGame &game = as()->game();
        // What is typed so far is taken off the front of the word, so the key is the one that
        // continues it.
        return firstKeyOf(game.currentWord().mid(game.typed().size()));
    }
};

class FruitPlayer : public CardGamePlayer<FruitNinjaScreen>
{
public:
    Phase phase() const override
    {
        switch (as()->game().phase()) {
        case FruitNinja::Phase::Menu:
            return Phase::Menu;
        case FruitNinja::Phase::Playing:
            return Phase::Playing;
        case FruitNinja::Phase::Finished:
            break;
        }
        return Phase::Finished;
    }
    // Difficulty and speed together: three of each.
    int difficulties() const override
    {
        const FruitMenu *menu = as()->menu();
        return int(menu->difficultyButtons()->choices().size() * menu->speedButtons()->choices().size());
    }
    // Splits one index into two choices, with speed changing fastest. With three speeds, 5 becomes
    // difficulty 1 and speed 2, and 0 to 8 reach each pair once. Both choices are made before the
    // start click.
    void start(int difficulty) override
    {
        FruitMenu *menu = as()->menu();
        const int speeds = int(menu->speedButtons()->choices().size());
        choose(menu->difficultyButtons(), difficulty / speeds);
        choose(menu->speedButtons(), difficulty % speeds);
        menu->startButton()->click();
    }
    // The rest of the fruit the typed keys are on their way to, else of the lowest fruit.
    QString expectedKey() const override
    {
        // One pass does both searches. A fruit that continues the pending keys ends it at once;
        // with "ka" pending, "kat" gives "t". The lowest fruit is used only when no fruit matches
        // or nothing is pending, and with no fruit at all the key is empty.
        const FruitNinja &game = as()->game();
        const Fruit *lowest = nullptr;
        for (const Fruit &fruit : game.fruits()) {
            if (!game.pending().isEmpty() && game.pendingCouldBecome(fruit) && fruit.text.startsWith(game.pending()))
                return firstKeyOf(QStringView(fruit.text).mid(game.pending().size()));
            // A larger y is further down. The comparison is strict, so of two fruits at the same
            // height the earlier one stays.
            if (!lowest || fruit.y > lowest->y)
                lowest = &fruit;
        }
        return lowest ? firstKeyOf(lowest->text) : QString();
    }
};

// Plays the game whose buttons sit on a separate menu object, while its results use the shared
// card. Loading counts as Starting here too.
class UnderwaterPlayer : public CardGamePlayer<UnderwaterScreen>
{
public:
    Phase phase() const override
    {
        const UnderwaterGame &game = as()->game();
        switch (game.phase()) {
        case UnderwaterGame::Phase::Menu:
            return game.loading() ? Phase::Starting : Phase::Menu;
        case UnderwaterGame::Phase::Playing:
            return Phase::Playing;
        case UnderwaterGame::Phase::Finished:
            break;
        }
        return Phase::Finished;
    }
    int difficulties() const override { return int(as()->menu()->difficultyButtons()->choices().size()); }
    void start(int difficulty) override
    {
        choose(as()->menu()->difficultyButtons(), difficulty);
        as()->menu()->startButton()->click();
    }
    QString expectedKey() const override
    {
        // The game names one UTF-16 unit or none, and none becomes the empty string that means no
        // key would help.
        const std::optional<char16_t> key = as()->game().nextKey();
        return key ? QString(QChar(*key)) : QString();
    }
};

// A plain function for each player type, so that its address fits the function pointer in
// GameEntry. Each call makes a new player, which the caller owns and has to attach to a screen.
template<typename P>
std::unique_ptr<GamePlayer> make()
{
    return std::make_unique<P>();
}

} // namespace

// The names are what the command line is matched against, and the order is the order of play when
// all games run. The length must agree with the declaration in the header, and an added game needs
// both changed.
const GameEntry soakGames[6] = {
    {"normal", "/game/normal/", make<NormalPlayer>},
    {"car", "/game/car/", make<RacePlayer>},
    {"bird", "/game/bird/", make<BirdPlayer>},
    {"dictionary", "/game/dictionary/", make<DictionaryPlayer>},
    {"fruitninja", "/game/fruit-ninja/", make<FruitPlayer>},
    {"underwater", "/game/underwater/", make<UnderwaterPlayer>},
};

} // namespace velandoria
