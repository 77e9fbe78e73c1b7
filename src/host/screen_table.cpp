/*
 * Resolves a canonical screen address to the function that builds that screen. One constant table
 * pairs addresses with factories; the lookup scans it, and no screen exists until somebody calls
 * the factory it hands back with a context and a parent.
 */
#include "host/screen_table.h"

#include "games/bird/bird_screen.h"
#include "games/car/race_screen.h"
#include "games/dictionary/dictionary_game_screen.h"
#include "games/fruitninja/fruit_ninja_screen.h"
#include "games/normal/normal_game_screen.h"
#include "games/underwater/underwater_screen.h"
#include "lessons/dictionary_practice_screen.h"
#include "lessons/lesson_screen.h"
#include "progress/progress_screen.h"
#include "progress/weak_keys_screen.h"
#include "ui/frame/menu_screens.h"

#include <array>

namespace velandoria {

namespace {

// A constructor's address cannot be taken, so each instantiation wraps one in a function whose
// signature fits the table.
template<typename S>
Screen *make(const ScreenContext &context, QWidget *parent)
{
    return new S(context, parent);
}

Screen *learnMenu(const ScreenContext &context, QWidget *parent)
{
    return MenuScreen::learnMenu(context, parent);
}

Screen *gameMenu(const ScreenContext &context, QWidget *parent)
{
    return MenuScreen::gameMenu(context, parent);
}

// The addresses are views of string literals, which live as long as the program, so entries can be
// copied freely.
const std::array kScreens{
    ScreenEntry{u"/", make<HomeScreen>},
    ScreenEntry{u"/learn-typing/", learnMenu},
    ScreenEntry{u"/learn/", make<LessonScreen>},
    ScreenEntry{u"/learn/weak-keys/", make<WeakKeysScreen>},
    ScreenEntry{u"/dictionary/learn/", make<DictionaryPracticeScreen>},
    ScreenEntry{u"/game/", gameMenu},
    ScreenEntry{u"/game/normal/", make<NormalGameScreen>},
    ScreenEntry{u"/game/car/", make<RaceScreen>},
    ScreenEntry{u"/game/bird/", make<BirdScreen>},
    ScreenEntry{u"/game/fruit-ninja/", make<FruitNinjaScreen>},
    ScreenEntry{u"/game/dictionary/", make<DictionaryGameScreen>},
    ScreenEntry{u"/game/underwater/", make<UnderwaterScreen>},
    ScreenEntry{u"/progress/", make<ProgressScreen>},
    ScreenEntry{u"/404", make<NotFoundScreen>},
};

} // namespace

// The span refers to the static table itself and copies nothing.
std::span<const ScreenEntry> screenEntries()
{
    return kScreens;
}

// The match is exact: "/game/" finds the game menu, while "/game" without its final slash falls
// through to the home screen, as does an empty address.
ScreenFactory screenFactoryFor(QStringView canonicalAddress)
{
    for (const ScreenEntry &entry : kScreens)
        if (entry.address == canonicalAddress)
            return entry.create;
    return make<HomeScreen>;
}

} // namespace velandoria
