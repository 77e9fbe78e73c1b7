/*
 * Drives the application's screens and checks what a screen reader gets from them through Qt's
 * accessibility interfaces. The tests show a frame or a screen at an address, flatten its
 * accessibility tree into a list of Element values and search that list by name and role. The
 * strings in a list stay as they were when it was taken, so a test takes a new list after a step
 * that changes the screen. Buttons are pressed through their accessible action, and typed keys go
 * through the shown screen. Spoken messages are caught by a listener that has to exist before the
 * keys are pressed.
 */
#include "host/base/resource_store.h"
#include "keyboard/karen_layout.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "games/dictionary/dictionary_game_word_card.h"
#include "games/normal/normal_game_screen.h"
#include "lessons/lesson_screen.h"
#include "support/manual_time.h"
#include "support/shown_frame.h"
#include "support/shown_screen.h"
#include "support/test_context.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/game/how_to_card.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/controls.h"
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
    // Borrowed from Qt's accessibility layer, not owned: it can be used only while the object
    // behind it lives. Unlike the strings above, it answers with the current state each time it is
    // asked.
    QAccessibleInterface *node;
};

// Appends the node before its children and the children in their own order, so the list runs depth
// first from the window down.
void collect(QAccessibleInterface *node, QList<Element> &out)
{
    // A null, invalid or invisible node ends its whole branch, so nothing below it is visited. The
    // null test has to come first because the other two call through the pointer.
    if (!node || !node->isValid() || node->state().invisible)
        return;
    // The state flags are one-bit fields; the cast to bool avoids a narrowing conversion, which
    // brace initialisation does not allow.
    out.append({node->role(), node->text(QAccessible::Name), node->text(QAccessible::Value),
                node->text(QAccessible::Description), bool(node->state().focusable), node});
    for (int i = 0; i < node->childCount(); ++i)
        collect(node->child(i), out);
}

// What is shown, from the window down; hidden widgets are left out.
QList<Element> accessibilityTree(QWidget *window)
{
    // A window without an accessible interface gives an empty list, because collect returns at
    // once on null.
    QList<Element> elements;
    collect(QAccessible::queryAccessibleInterface(window), elements);
    return elements;
}

// Compares the whole name, case included, and returns a copy of the first match in tree order.
// Without a role, a caption and a control with the same text both match and the earlier one wins;
// passing a role settles which one is meant.
std::optional<Element> find(const QList<Element> &tree, const QString &name,
                            std::optional<QAccessible::Role> role = std::nullopt)
{
    for (const Element &e : tree)
        if (e.name == name && (!role || e.role == *role))
            return e;
    return std::nullopt;
}

// Counts an element that can take the focus, or one whose role is a control's. The role list
// catches controls that are left out of the focus order, such as a button that only the mouse
// reaches.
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
    // The spy has to be connected before the action runs, or a click could be missed. The element
    // must wrap a QAbstractButton. The wait ends at the first click and gives false if none comes
    // within five seconds.
    QSignalSpy clicked(qobject_cast<QAbstractButton *>(e.node->object()), &QAbstractButton::clicked);
    e.node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return clicked.wait(5000);
}

// Identifies an element by its class and role, which still works when its name is empty. A
// QPushButton with the role QAccessible::Button reads "QPushButton (role 0x2b)". The node must
// have an object behind it.
QString describe(const Element &e)
{
    return QStringLiteral("%1 (role 0x%2)").arg(QString::fromLatin1(e.node->object()->metaObject()->className()))
        .arg(int(e.role), 0, 16);
}

// What the screen's announcers were given to speak, in order.
class Announcements
{
public:
    // Finds the announcers that exist below the window at this moment. One created later is not
    // heard, so a test builds this only after the screen has reached the state it wants to listen
    // to.
    explicit Announcements(QWidget *window)
    {
        for (Announcer *announcer : window->findChildren<Announcer *>())
            QObject::connect(announcer, &Announcer::announced, &m_context,
                             [this](const QString &message) { m_spoken.append(message); });
    }
    QStringList spoken() const { return m_spoken; }

private:
    // Stands as the receiver of the connections. When it is destroyed with this object they are
    // cut, so an announcer that lives longer no longer calls a lambda whose captured pointer is
    // gone.
    QObject m_context;
    QStringList m_spoken;
};

// The text the screen waits for next: the lit key's, or the start of the word to type.
QString expectedNext(QWidget *window)
{
    // A visible keyboard with a lit key has priority, and the word card is asked only when there
    // is none. An empty result means that nothing is left to type, which is what ends the typing
    // loop in typingMessagesAreAnnounced.
    for (const OnscreenKeyboard *keyboard : window->findChildren<OnscreenKeyboard *>())
        if (keyboard->isVisible() && keyboard->currentKey())
            return *keyboard->currentKey();
    // Drops as many characters as have been typed: with two of five typed it returns the last
    // three, and with all five typed an empty string.
    if (const auto *card = window->findChild<DictionaryGameWordCard *>())
        return card->word().mid(card->typed().size());
    return {};
}

// Returns a key value to press, not the text it types. It is "z" unless the expected text begins
// with what z types, in which case it is "x". An empty expected text gives "z".
QString wrongKeyFor(const QString &expected)
{
    return expected.startsWith(mapKeyValue(QStringLiteral("z"))) ? QStringLiteral("x") : QStringLiteral("z");
}

// Each address is one row of everyInteractiveElementHasAName, shown in a frame of its own, so the
// order does not matter. A screen is covered by that test only if its address is listed here.
const QStringList kAddresses = {"/", "/learn-typing/", "/game/", "/learn/", "/dictionary/learn/",
                                "/game/normal/", "/game/car/", "/game/bird/", "/game/fruit-ninja/",
                                "/game/dictionary/", "/game/underwater/"};

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which Qt then runs once per
// row. Each test creates its theme, or its clock and context, before the window that uses them.
// Locals are destroyed in reverse order, so the window goes first; keep that order in new tests.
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
    void selectsOfferTheirOptions_data();
    void selectsOfferTheirOptions();
    void typingMessagesAreAnnounced_data();
    void typingMessagesAreAnnounced();
    void howToPlayStepsAreRead_data();
    void howToPlayStepsAreRead();
    void themeButtonOffersTheOtherTheme();
    void normalGameExposesItsTypingControlsAndTheInvalidEntry();
};

void AccessibilityTest::everyInteractiveElementHasAName_data()
{
    QTest::addColumn<QString>("address");
    for (const QString &address : kAddresses)
        QTest::newRow(qPrintable(address)) << address;
}

// Looks at each screen as it stands after opening. The controls that appear once a game has been
// started are checked by gamesInPlayNameEveryControl.
void AccessibilityTest::everyInteractiveElementHasAName()
{
    QFETCH(QString, address);
    TestThemeController theme;
    ShownFrame shown(theme.controller(), address);
    QVERIFY(shown.exposed());
    // Comes before the tree is read, since the list would not pick up anything added to the screen
    // afterwards.
    finishBackgroundWork();
    int interactive = 0;
    for (const Element &e : accessibilityTree(shown.frame())) {
        if (!isInteractive(e))
            continue;
        ++interactive;
        // A name made only of spaces counts as missing, because nothing would be spoken for it.
        QVERIFY2(!e.name.trimmed().isEmpty(), qPrintable(describe(e) + QStringLiteral(" has no name")));
    }
    // Without this count, a screen whose tree came back empty would pass, as the loop would have
    // nothing to reject.
    QVERIFY(interactive > 0);
}

// The names are a selection, not the full content of a screen: additional elements, the order and
// the roles are not checked here.
void AccessibilityTest::screensExposeTheirNames_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("names");
    // The theme button is named after the theme it leads to, so "Switch to dark mode" holds only
    // while the frame starts in the light theme.
    QTest::newRow("home") << "/"
                          << QStringList{"Velandoria Typing Tutor",
                                         "Master Velandoria Unicode typing with structured lessons and fun games",
                                         "Learn Typing", "Typing Game", "Switch to dark mode", "Version 1.0",
                                         "Made with ❤️ in Velandoria"};
    QTest::newRow("learn menu") << "/learn-typing/" << QStringList{"Home", "Learn", "Learn Typing", "Dictionary Typing"};
    QTest::newRow("game menu") << "/game/"
                               << QStringList{"Home", "Typing Games", "Normal Typing Game", "Fruit Ninja Typing",
                                              "Dictionary Typing Game", "Racing Car Typing", "Bird Typing",
                                              "Underwater Sea Animal Typing"};
    // "Progress 0%" is right only because nothing has been typed when the tree is read.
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

// Starts the game through its accessible button and then repeats the name check on the screen that
// results.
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
    // A fresh list is needed here, as the one used to find the start button was taken before the
    // game began.
    for (const Element &e : accessibilityTree(shown.frame()))
        if (isInteractive(e))
            QVERIFY2(!e.name.trimmed().isEmpty(), qPrintable(describe(e) + QStringLiteral(" has no name")));
}

// The lookup passes no role, so any visible element with the name satisfies it. The first name not
// found ends the row and is printed as the reason.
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
    // Searched by name alone, so the first node with this name must be the select itself. A
    // separate caption read before it would fail the role comparison below.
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

// The choice is an index from zero: 2 is "Advanced" and 3 is "Exercise 4". It must not be 0,
// because the test also checks that the first option loses its selection.
void AccessibilityTest::selectsOfferTheirOptions_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("choice");
    QTest::newRow("level") << "Difficulty Level" << QStringList{"Beginner", "Intermediate", "Advanced", "Expert"} << 2;
    QTest::newRow("exercise") << "Exercise" << QStringList{"Exercise 1", "Exercise 2", "Exercise 3", "Exercise 4"}
                              << 3;
}

// A screen reader reads the current option as the select's text and finds every option as a
// child; choosing one through it changes the lesson.
void AccessibilityTest::selectsOfferTheirOptions()
{
    QFETCH(QString, name);
    QFETCH(QStringList, options);
    QFETCH(int, choice);
    TestContext context;
    ShownScreen shown(QStringLiteral("/learn/"), context.context());
    const std::optional<Element> select = find(accessibilityTree(shown.window()), name, QAccessible::ComboBox);
    QVERIFY(select);
    // Kept for the whole test, since the live node, unlike the strings in the Element, shows what
    // the choice has changed.
    QAccessibleInterface *node = select->node;
    QVERIFY(node->textInterface());
    QCOMPARE(node->textInterface()->text(0, node->textInterface()->characterCount()), options.first());
    QCOMPARE(node->childCount(), options.size());
    // The options are read without opening the list. Parent and index are checked from both sides,
    // so a reader can walk from the select to an option and back. The first option is the selected
    // one at the start.
    for (int i = 0; i < options.size(); ++i) {
        QAccessibleInterface *option = node->child(i);
        QVERIFY(option && option->isValid());
        QCOMPARE(option->role(), QAccessible::ListItem);
        QCOMPARE(option->text(QAccessible::Name), options[i]);
        QCOMPARE(bool(option->state().selected), i == 0);
        QCOMPARE(option->parent(), node);
        QCOMPARE(node->indexOfChild(option), i);
    }

    // The choice goes through the option's own press action, with no popup opened and no mouse or
    // key event sent.
    node->child(choice)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Asked of the node again, because the value stored in the Element is still the first option.
    QCOMPARE(node->text(QAccessible::Value), options[choice]);
    QCOMPARE(node->textInterface()->text(0, node->textInterface()->characterCount()), options[choice]);
    QVERIFY(node->child(choice)->state().selected);
    QVERIFY(!node->child(0)->state().selected);
    // The last check leaves the widget and reads the practice behind it, so a select that changed
    // its text without changing the lesson would fail. In the "level" row levelIndex has to be 2.
    const LessonPractice &practice = shown.screenAs<LessonScreen>()->practice();
    QCOMPARE(name == u"Exercise" ? practice.exerciseIndex() : practice.levelIndex(), choice);
}

// An empty start name means that there is no button to press before typing. The complete flag
// chooses between typing the whole text and pressing a wrong key twice.
void AccessibilityTest::typingMessagesAreAnnounced_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QString>("message");
    const QString wrong = QStringLiteral("Wrong key - try again");
    QTest::newRow("lesson, wrong key") << "/learn/" << QString() << false << wrong;
    QTest::newRow("lesson, complete") << "/learn/" << QString() << true
                                      << "Well done! Press Enter or Esc for next exercise.";
    QTest::newRow("dictionary practice, wrong key") << "/dictionary/learn/" << QString() << false << wrong;
    QTest::newRow("dictionary practice, complete") << "/dictionary/learn/" << QString() << true
                                                   << "Well done! Press Enter or Esc for next word.";
    QTest::newRow("dictionary game, wrong key") << "/game/dictionary/" << "Start Game" << false << wrong;
    QTest::newRow("normal game, wrong key") << "/game/normal/" << "Start Game" << false << wrong;
}

// A message that appears under the text while the focus stays put is spoken: each wrong key
// (a second one too, while the message still shows) and the completion once.
void AccessibilityTest::typingMessagesAreAnnounced()
{
    QFETCH(QString, address);
    QFETCH(QString, start);
    QFETCH(bool, complete);
    QFETCH(QString, message);
    ManualTime time;
    TestContext context(ResourceStore::embedded(), {0.0});
    // Set before the screen is made, so the screen gets a context that already follows the manual
    // clock.
    context.followTime(time);
    ShownScreen shown(address, context.context());
    finishBackgroundWork();
    time.advance(400);
    if (!start.isEmpty()) {
        const std::optional<Element> button = find(accessibilityTree(shown.window()), start, QAccessible::Button);
        QVERIFY(button);
        QVERIFY(pressLikeAssistiveTechnology(*button));
        finishBackgroundWork();
    }

    // Built after the start button has been pressed, so it finds the announcers of the running
    // game and leaves out anything spoken before the typing.
    Announcements heard(shown.window());
    if (complete) {
        // Stops the loop after 300 keys if the text never runs out, so a key that makes no
        // progress ends in a failed comparison and not in a hang.
        int guard = 0;
        for (QString next = expectedNext(shown.window()); !next.isEmpty() && guard++ < 300;
             next = expectedNext(shown.window())) {
            // Turns the Karen text that is due into the key value that types it. No value means
            // that no key types it, and the failure then prints the text.
            const std::optional<QString> key = keyValueTyping(next);
            QVERIFY2(key, qPrintable(next));
            shown.press(*key);
        }
        // Compares the whole list, so a wrong key message on the way or a repeated completion
        // message fails too.
        QCOMPARE(heard.spoken(), QStringList{message});
    } else {
        const QString wrongKey = wrongKeyFor(expectedNext(shown.window()));
        shown.press(wrongKey);
        QCOMPARE(heard.spoken(), QStringList{message});
        // The normal game's text box holds the wrong text: the message stands until it is
        // mended, so it is spoken once; the strict screens refuse each key anew.
        shown.press(wrongKey);
        const QStringList again = address == u"/game/normal/" ? QStringList{message} : QStringList{message, message};
        QCOMPARE(heard.spoken(), again);
    }
    // The node a screen reader speaks for the notification role, named after the message.
    QVERIFY(find(accessibilityTree(shown.window()), message, QAccessible::Notification));
}

void AccessibilityTest::howToPlayStepsAreRead_data()
{
    QTest::addColumn<QString>("address");
    for (const char *address : {"/game/fruit-ninja/", "/game/car/", "/game/dictionary/"})
        QTest::newRow(address) << QString::fromLatin1(address);
}

// Each numbered step of a "How to Play" card reads as its number and its sentence.
void AccessibilityTest::howToPlayStepsAreRead()
{
    QFETCH(QString, address);
    TestThemeController theme;
    ShownFrame shown(theme.controller(), address);
    QVERIFY(shown.exposed());
    finishBackgroundWork();
    const QList<HowToCard *> cards = shown.frame()->findChildren<HowToCard *>();
    // Without this, a screen that has no card at all would pass, because the loop below would
    // never run.
    QVERIFY(!cards.isEmpty());
    const QList<Element> tree = accessibilityTree(shown.frame());
    for (const HowToCard *card : cards) {
        // A hidden card is left out of the accessibility tree, so its steps could not be found
        // there.
        if (!card->isVisible())
            continue;
        for (qsizetype i = 0; i < card->sentences().size(); ++i) {
            // Steps are numbered from 1: for i = 0 and the sentence "Type the word" the name
            // looked for is "1. Type the word".
            const QString step = QStringLiteral("%1. %2").arg(i + 1).arg(card->sentences()[i]);
            const std::optional<Element> node = find(tree, step, QAccessible::StaticText);
            QVERIFY2(node, qPrintable(step));
            // Accessible rectangles are in screen coordinates, so the card's own rectangle is
            // mapped to them first. The check ties the text found to the place of this card, not
            // to the same words elsewhere.
            QVERIFY(node->node->rect().intersects(QRect(card->mapToGlobal(QPoint(0, 0)), card->size())));
        }
    }
}

// Follows one press all the way: the button's name, the controller's theme, and then the new name
// in a tree taken afterwards.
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

    // Taken after the start button was pressed, because the names below are those of a running
    // round.
    QList<Element> tree = accessibilityTree(shown.window());
    for (const char *name : {"Type here", "Copy", "Clear", "Target Text", "On-screen keyboard layout"})
        QVERIFY2(find(tree, QString::fromLatin1(name)), name);
    std::optional<Element> box = find(tree, QStringLiteral("Type here"), QAccessible::EditableText);
    QVERIFY(box);
    // The description must be empty before the first key, which shows that the later "Invalid
    // entry" comes from the wrong key.
    QCOMPARE(box->description, QString());

    // A key whose Karen text is not the one the lit key types.
    const OnscreenKeyboard *keyboard = shown.screenAs<NormalGameScreen>()->panel()->keyboard();
    const QString lit = keyboard->currentKey().value_or(QString());
    // Picks z unless z types exactly the lit text, and x in that case. With no key lit the text is
    // empty and z is normally used.
    const QString wrong = mapKeyValue(QStringLiteral("z")) == lit ? QStringLiteral("x") : QStringLiteral("z");
    shown.press(wrong);
    // Looked up again because an Element keeps the description it had when its list was taken.
    box = find(accessibilityTree(shown.window()), QStringLiteral("Type here"), QAccessible::EditableText);
    QVERIFY(box);
    QCOMPARE(box->description, QStringLiteral("Invalid entry"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
