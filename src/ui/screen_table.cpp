/*
 * Maps canonical addresses to functions that create the screen for them. screenFactoryFor() only
 * picks the function; the caller runs it with the parent for the new screen. Screens with a class
 * of their own have a small function each, while the activity pages share one template that is
 * filled from constant data.
 */
#include "ui/screen_table.h"

#include "games/normal/normal_game_screen.h"
#include "lessons/dictionary_practice_screen.h"
#include "lessons/lesson_screen.h"
#include "ui/menu_screens.h"
#include "ui/page_widgets.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <array>

namespace velandoria {

namespace {

Screen *homeScreen(QWidget *parent)
{
    return new HomeScreen(parent);
}

Screen *learnMenu(QWidget *parent)
{
    return MenuScreen::learnMenu(parent);
}

Screen *gameMenu(QWidget *parent)
{
    return MenuScreen::gameMenu(parent);
}

Screen *lessonPractice(QWidget *parent)
{
    return new LessonScreen(parent);
}

Screen *dictionaryPractice(QWidget *parent)
{
    return new DictionaryPracticeScreen(parent);
}

Screen *normalGame(QWidget *parent)
{
    // The clock starts when the screen is created and is shared with the callback, which keeps it
    // alive as long as any copy of the callback exists. The game gets random numbers from 0 up to
    // but not including 1, and elapsed milliseconds.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    return new NormalGameScreen([] { return QRandomGenerator::global()->generateDouble(); },
                                [clock] { return clock->elapsed(); }, parent);
}

Screen *notFound(QWidget *parent)
{
    return new NotFoundScreen(parent);
}

// An activity's page: its top bar with the back button and title over its body.
struct ActivityPage {
    const char16_t *title;
    const char16_t *backLabel;
    const char16_t *backAddress;
};

// The page is a template argument, so each instance is a function taking just the parent, like the
// others in the table. Such an argument needs static storage, which is why the pages are constants
// at namespace scope.
template<const ActivityPage &Page>
Screen *activity(QWidget *parent)
{
    auto *page = new PageScreen(QString::fromUtf16(Page.title), QString::fromUtf16(Page.backLabel),
                                QString::fromUtf16(Page.backAddress), parent);
    // Takes up the height below the top bar, which would otherwise not stay at the top.
    page->pageLayout()->addStretch(1);
    return page;
}

constexpr ActivityPage kCar{u"Racing Car Typing", u"Games", u"/game/"};
constexpr ActivityPage kBird{u"Bird Typing", u"Games", u"/game/"};
constexpr ActivityPage kFruit{u"Fruit Ninja Typing", u"Games", u"/game"};
constexpr ActivityPage kDictionaryGame{u"Dictionary Typing Game", u"Games", u"/game"};
constexpr ActivityPage kUnderwater{u"Underwater Sea Animal Typing", u"Games", u"/game"};

const std::array kScreens{
    ScreenEntry{u"/", homeScreen},
    ScreenEntry{u"/learn-typing/", learnMenu},
    ScreenEntry{u"/learn/", lessonPractice},
    ScreenEntry{u"/dictionary/learn/", dictionaryPractice},
    ScreenEntry{u"/game/", gameMenu},
    ScreenEntry{u"/game/normal/", normalGame},
    ScreenEntry{u"/game/car/", activity<kCar>},
    ScreenEntry{u"/game/bird/", activity<kBird>},
    ScreenEntry{u"/game/fruit-ninja/", activity<kFruit>},
    ScreenEntry{u"/game/dictionary/", activity<kDictionaryGame>},
    ScreenEntry{u"/game/underwater/", activity<kUnderwater>},
    ScreenEntry{u"/404", notFound},
};

} // namespace

// Addresses must match exactly, trailing slash included: "/learn/" finds the lesson, "/learn" does
// not. An address that isn't in the table gets the home screen; the not-found screen is reached
// only through "/404".
ScreenFactory screenFactoryFor(QStringView canonicalAddress)
{
    for (const ScreenEntry &entry : kScreens)
        if (entry.address == canonicalAddress)
            return entry.create;
    return homeScreen;
}

} // namespace velandoria
