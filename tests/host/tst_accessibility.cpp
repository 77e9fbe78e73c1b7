#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "games/normal/normal_game_screen.h"
#include "support/manual_time.h"
#include "support/shown_frame.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/typing_panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace velandoria;
using namespace velandoria::testing;

namespace {

// One element of the accessibility tree, as assistive technology reads it.
struct Element {
    QAccessible::Role role;
    QString name;
    QString value;
    QString description;
    bool focusable;
    QAccessibleInterface *node;
};

void collect(QAccessibleInterface *node, QList<Element> &out)
{
    if (!node || !node->isValid() || node->state().invisible)
        return;
    out.append({node->role(), node->text(QAccessible::Name), node->text(QAccessible::Value),
                node->text(QAccessible::Description), bool(node->state().focusable), node});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

// What is shown, from the window down; hidden widgets are left out.
QList<Element> accessibilityTree(QWidget *window)
{
    QList<Element> elements;
    collect(QAccessible::queryAccessibleInterface(window), elements);
    return elements;
}

std::optional<Element> find(const QList<Element> &tree, const QString &name,
                            std::optional<QAccessible::Role> role = std::nullopt)
{
    for (const Element &e : tree)
        if (e.name == name && (!role || e.role == *role))
            return e;
    return std::nullopt;
}

bool isInteractive(const Element &e)
{
    static const QList<QAccessible::Role> roles = {
        QAccessible::Button,   QAccessible::CheckBox, QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::Slider, QAccessible::SpinBox, QAccessible::Link,
        QAccessible::PageTab,  QAccessible::ButtonMenu, QAccessible::ButtonDropDown};
    return e.focusable || roles.contains(e.role);
}

// Presses a button the way assistive technology does; the button clicks a moment later.
bool pressLikeAssistiveTechnology(const Element &e)
{
    QSignalSpy clicked(qobject_cast<QAbstractButton *>(e.node->object()), &QAbstractButton::clicked);
    e.node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return clicked.wait(5000);
}

QString describe(const Element &e)
{
    return QStringLiteral("%1 (role 0x%2)").arg(QString::fromLatin1(e.node->object()->metaObject()->className()))
        .arg(int(e.role), 0, 16);
}

const QStringList kAddresses = {"/", "/learn-typing/", "/game/", "/learn/", "/dictionary/learn/",
                                "/game/normal/", "/game/car/", "/game/bird/", "/game/fruit-ninja/",
                                "/game/dictionary/", "/game/underwater/"};

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT
private slots:
    void everyInteractiveElementHasAName_data();
    void everyInteractiveElementHasAName();
    void screensExposeTheirNames_data();
    void screensExposeTheirNames();
    void gamesInPlayNameEveryControl_data();
    void gamesInPlayNameEveryControl();
    void selectsReadAsTheirLabelWithTheOptionAsValue();
    void themeButtonOffersTheOtherTheme();
    void normalGameExposesItsTypingControlsAndTheInvalidEntry();
};

void AccessibilityTest::everyInteractiveElementHasAName_data()
{
    QTest::addColumn<QString>("address");
    for (const QString &address : kAddresses)
        QTest::newRow(qPrintable(address)) << address;
}

void AccessibilityTest::everyInteractiveElementHasAName()
{
    QFETCH(QString, address);
    TestThemeController theme;
    ShownFrame shown(theme.controller(), address);
    QVERIFY(shown.exposed());
    finishBackgroundWork();
    int interactive = 0;
    for (const Element &e : accessibilityTree(shown.frame())) {
        if (!isInteractive(e))
            continue;
        ++interactive;
        QVERIFY2(!e.name.trimmed().isEmpty(), qPrintable(describe(e) + QStringLiteral(" has no name")));
    }
    QVERIFY(interactive > 0);
}

void AccessibilityTest::screensExposeTheirNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("home") << "/"
                          << QStringList{"Velandoria Typing Tutor", "Learn Typing", "Typing Game", "Switch to dark mode"};
    QTest::newRow("learn menu") << "/learn-typing/" << QStringList{"Home", "Learn", "Learn Typing", "Dictionary Typing"};
    QTest::newRow("game menu") << "/game/"
                               << QStringList{"Home", "Typing Games", "Normal Typing Game", "Fruit Ninja Typing",
                                              "Dictionary Typing Game", "Racing Car Typing", "Bird Typing",
                                              "Underwater Sea Animal Typing"};
    QTest::newRow("lesson") << "/learn/"
                            << QStringList{"Learn Back", "Difficulty Level", "Exercise", "Retry", "Type this text",
                                           "On-screen keyboard layout", "Progress 0%"};
    QTest::newRow("dictionary practice")
        << "/dictionary/learn/" << QStringList{"Back", "Prev", "Random", "Retry", "Next", "On-screen keyboard layout"};
    QTest::newRow("normal game") << "/game/normal/" << QStringList{"Games", "Start Game", "Time left"};
    QTest::newRow("bird game") << "/game/bird/" << QStringList{"Games", "Easy", "Medium", "Hard", "Start Bird Typing"};
    QTest::newRow("fruit ninja") << "/game/fruit-ninja/"
                                 << QStringList{"Games", "Easy", "Medium", "Hard", "Slow", "Normal", "Fast",
                                                "Very Fast", "Start Game"};
    QTest::newRow("dictionary game") << "/game/dictionary/"
                                     << QStringList{"Games", "Easy", "Medium", "Hard", "Show English meaning",
                                                    "Start Game"};
    QTest::newRow("racing car") << "/game/car/"
                                << QStringList{"Games", "Beginner", "Easy", "Medium", "Hard", "Start Race"};
    QTest::newRow("underwater") << "/game/underwater/"
                                << QStringList{"Games", "Easy", "Medium", "Hard", "Start Sea Animal Typing"};
}

void AccessibilityTest::gamesInPlayNameEveryControl_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("start");
    QTest::newRow("normal game") << "/game/normal/" << "Start Game";
    QTest::newRow("bird game") << "/game/bird/" << "Start Bird Typing";
    QTest::newRow("fruit ninja") << "/game/fruit-ninja/" << "Start Game";
    QTest::newRow("dictionary game") << "/game/dictionary/" << "Start Game";
    QTest::newRow("racing car") << "/game/car/" << "Start Race";
    QTest::newRow("underwater") << "/game/underwater/" << "Start Sea Animal Typing";
}

void AccessibilityTest::gamesInPlayNameEveryControl()
{
    QFETCH(QString, address);
    QFETCH(QString, start);
    TestThemeController theme;
    ShownFrame shown(theme.controller(), address);
    QVERIFY(shown.exposed());
    finishBackgroundWork();
    const std::optional<Element> startButton = find(accessibilityTree(shown.frame()), start, QAccessible::Button);
    QVERIFY(startButton);
    QVERIFY(pressLikeAssistiveTechnology(*startButton));
    finishBackgroundWork();
    for (const Element &e : accessibilityTree(shown.frame()))
        if (isInteractive(e))
            QVERIFY2(!e.name.trimmed().isEmpty(), qPrintable(describe(e) + QStringLiteral(" has no name")));
}

void AccessibilityTest::screensExposeTheirNames()
{
    QFETCH(QString, address);
    QFETCH(QStringList, names);
    TestThemeController theme;
    ShownFrame shown(theme.controller(), address);
    QVERIFY(shown.exposed());
    finishBackgroundWork();
    const QList<Element> tree = accessibilityTree(shown.frame());
    for (const QString &name : names)
        QVERIFY2(find(tree, name), qPrintable(name));
}

void AccessibilityTest::selectsReadAsTheirLabelWithTheOptionAsValue()
{
    TestThemeController theme;
    ShownFrame shown(theme.controller(), QStringLiteral("/learn/"));
    const QList<Element> tree = accessibilityTree(shown.frame());
    const std::optional<Element> level = find(tree, QStringLiteral("Difficulty Level"));
    QVERIFY(level);
    QCOMPARE(level->role, QAccessible::ComboBox);
    QCOMPARE(level->value, QStringLiteral("Beginner"));
    const std::optional<Element> exercise = find(tree, QStringLiteral("Exercise"));
    QVERIFY(exercise);
    QCOMPARE(exercise->role, QAccessible::ComboBox);
    QCOMPARE(exercise->value, QStringLiteral("Exercise 1"));
    QVERIFY(exercise->node->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
}

void AccessibilityTest::themeButtonOffersTheOtherTheme()
{
    TestThemeController theme;
    ShownFrame shown(theme.controller(), QStringLiteral("/game/"));
    const std::optional<Element> button = find(accessibilityTree(shown.frame()), QStringLiteral("Switch to dark mode"));
    QVERIFY(button);
    QCOMPARE(button->role, QAccessible::Button);
    QVERIFY(pressLikeAssistiveTechnology(*button));
    QCOMPARE(theme.controller().theme(), Theme::Dark);
    QVERIFY(find(accessibilityTree(shown.frame()), QStringLiteral("Switch to light mode")));
}

void AccessibilityTest::normalGameExposesItsTypingControlsAndTheInvalidEntry()
{
    ManualTime time;
    TestContext context(ResourceStore::embedded(), {0.0});
    context.followTime(time);
    ShownScreen shown(QStringLiteral("/game/normal/"), context.context());
    time.advance(400);
    const std::optional<Element> start = find(accessibilityTree(shown.window()), QStringLiteral("Start Game"));
    QVERIFY(start);
    QVERIFY(pressLikeAssistiveTechnology(*start));

    QList<Element> tree = accessibilityTree(shown.window());
    for (const char *name : {"Type here", "Copy", "Clear", "Target Text", "On-screen keyboard layout"})
        QVERIFY2(find(tree, QString::fromLatin1(name)), name);
    std::optional<Element> box = find(tree, QStringLiteral("Type here"), QAccessible::EditableText);
    QVERIFY(box);
    QCOMPARE(box->description, QString());

    // A key whose Karen text is not the one the lit key types.
    const OnscreenKeyboard *keyboard = shown.screenAs<NormalGameScreen>()->panel()->keyboard();
    const QString lit = keyboard->currentKey().value_or(QString());
    const QString wrong = mapKeyValue(QStringLiteral("z")) == lit ? QStringLiteral("x") : QStringLiteral("z");
    shown.press(wrong);
    box = find(accessibilityTree(shown.window()), QStringLiteral("Type here"), QAccessible::EditableText);
    QVERIFY(box);
    QCOMPARE(box->description, QStringLiteral("Invalid entry"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
