#include "ui/screen_table.h"

#include "ui/placeholder_screen.h"

#include <array>

namespace velandoria {

namespace {

Screen *homeScreen(QWidget *parent)
{
    return new PlaceholderScreen(QStringLiteral("Velandoria Typing Tutor"),
                                 {{QStringLiteral("Learn Typing"), QStringLiteral("/learn-typing/")},
                                  {QStringLiteral("Typing Games"), QStringLiteral("/game/")}},
                                 parent);
}

Screen *learnMenu(QWidget *parent)
{
    return new PlaceholderScreen(QStringLiteral("Learn Typing"),
                                 {{QStringLiteral("Learn Typing"), QStringLiteral("/learn/")},
                                  {QStringLiteral("Dictionary Typing"), QStringLiteral("/dictionary/learn/")},
                                  {QStringLiteral("Back"), QStringLiteral("/")}},
                                 parent);
}

Screen *gameMenu(QWidget *parent)
{
    return new PlaceholderScreen(QStringLiteral("Typing Games"),
                                 {{QStringLiteral("Normal Typing"), QStringLiteral("/game/normal/")},
                                  {QStringLiteral("Fruit Ninja"), QStringLiteral("/game/fruit-ninja/")},
                                  {QStringLiteral("Dictionary Game"), QStringLiteral("/game/dictionary/")},
                                  {QStringLiteral("Racing Car"), QStringLiteral("/game/car/")},
                                  {QStringLiteral("Bird Typing"), QStringLiteral("/game/bird/")},
                                  {QStringLiteral("Underwater"), QStringLiteral("/game/underwater/")},
                                  {QStringLiteral("Back"), QStringLiteral("/")}},
                                 parent);
}

template<const char16_t *Title, const char16_t *Back>
Screen *activity(QWidget *parent)
{
    return new PlaceholderScreen(QString::fromUtf16(Title), {{QStringLiteral("Back"), QString::fromUtf16(Back)}},
                                 parent);
}

constexpr char16_t kLearnBack[] = u"/learn-typing/";
constexpr char16_t kGameBack[] = u"/game/";
constexpr char16_t kLesson[] = u"Learn Typing";
constexpr char16_t kDictionary[] = u"Dictionary Typing";
constexpr char16_t kNormal[] = u"Normal Typing Game";
constexpr char16_t kCar[] = u"Racing Car Typing Game";
constexpr char16_t kBird[] = u"Bird Typing Game";
constexpr char16_t kFruit[] = u"Fruit Ninja Typing Game";
constexpr char16_t kDictionaryGame[] = u"Dictionary Typing Game";
constexpr char16_t kUnderwater[] = u"Underwater Typing Game";

Screen *notFound(QWidget *parent)
{
    return new PlaceholderScreen(QStringLiteral("Page not found"),
                                 {{QStringLiteral("Home"), QStringLiteral("/")}}, parent);
}

const std::array kScreens{
    ScreenEntry{u"/", homeScreen},
    ScreenEntry{u"/learn-typing/", learnMenu},
    ScreenEntry{u"/learn/", activity<kLesson, kLearnBack>},
    ScreenEntry{u"/dictionary/learn/", activity<kDictionary, kLearnBack>},
    ScreenEntry{u"/game/", gameMenu},
    ScreenEntry{u"/game/normal/", activity<kNormal, kGameBack>},
    ScreenEntry{u"/game/car/", activity<kCar, kGameBack>},
    ScreenEntry{u"/game/bird/", activity<kBird, kGameBack>},
    ScreenEntry{u"/game/fruit-ninja/", activity<kFruit, kGameBack>},
    ScreenEntry{u"/game/dictionary/", activity<kDictionaryGame, kGameBack>},
    ScreenEntry{u"/game/underwater/", activity<kUnderwater, kGameBack>},
    ScreenEntry{u"/404", notFound},
};

} // namespace

ScreenFactory screenFactoryFor(QStringView canonicalAddress)
{
    for (const ScreenEntry &entry : kScreens)
        if (entry.address == canonicalAddress)
            return entry.create;
    return homeScreen;
}

} // namespace velandoria
