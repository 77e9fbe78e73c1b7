/*
 * Runs the program's window under a stream of seeded random events and tests a set of invariants
 * on what results. next() makes an event, apply() delivers it, and check() returns the first
 * broken rule as text. Because next() reads the live window and the current screen's model, an
 * event depends on the state earlier events left as well as on the seed. apply() notes when the
 * shown screen has changed, and check() uses that note, the messages gathered by the Qt handler,
 * and the baseline of objects, timers and windows that the constructor recorded.
 */
#include "storm.h"

#include "frame_background.h"
#include "games/bird/bird_screen.h"
#include "games/car/race_screen.h"
#include "games/dictionary/dictionary_game_screen.h"
#include "games/fruitninja/fruit_ninja_screen.h"
#include "games/normal/normal_game_screen.h"
#include "games/underwater/underwater_screen.h"
#include "host/screen_table.h"
#include "keyboard/karen_layout.h"
#include "lessons/dictionary_practice_screen.h"
#include "lessons/lesson_screen.h"
#include "support/keys.h"
#include "ui/frame/key_dispatcher.h"
#include "ui/frame/notification_area.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"
#include "ui/widgets/typing_panel.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace velandoria::storm {

namespace {

// At namespace scope because a Qt message handler is a plain function pointer with no place for a
// Storm to be passed along; check() empties the list.
QStringList g_messages;

void collectMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    // The offscreen platform cannot raise windows or take some window hints; the same
    // calls work on a desktop.
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    g_messages.append(message);
    // Qt ends the process once the handler returns from a fatal message, so check() would not get
    // to report it. The text goes to stderr here instead.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "storm: fatal: %s\n", qPrintable(message));
        std::abort();
    }
}

// Key values a US keyboard reports beside the characters of the Karen layout.
const QStringList &namedKeys()
{
    // keyEvent() picks evenly from this list, so a repeated entry is a weight: Backspace fills 3
    // of the 21 places and comes up one time in seven, Escape one time in 21.
    static const QStringList keys{
        QStringLiteral(" "),         QStringLiteral(" "),         QStringLiteral("Enter"),
        QStringLiteral("Enter"),     QStringLiteral("Backspace"), QStringLiteral("Backspace"),
        QStringLiteral("Backspace"), QStringLiteral("Escape"),    QStringLiteral("Tab"),
        QStringLiteral("Shift"),     QStringLiteral("CapsLock"),  QStringLiteral("ArrowLeft"),
        QStringLiteral("ArrowRight"), QStringLiteral("ArrowUp"),  QStringLiteral("ArrowDown"),
        QStringLiteral("Delete"),    QStringLiteral("Home"),      QStringLiteral("End"),
        QStringLiteral("F1"),        QStringLiteral("F5"),        QStringLiteral("F11"),
    };
    return keys;
}

// Both key values of every character key: "q" and "Q", "1" and "!".
const QStringList &characterKeys()
{
    // Built once, on the first call, in the order of karenLayout. The seed picks by index, so a
    // change to that order changes which keys a given seed types.
    static const QStringList keys = [] {
        QStringList all;
        for (const KarenKey &key : karenLayout) {
            all.append(QString(QChar(key.key)));
            all.append(QString(QChar(key.shiftedKey)));
        }
        return all;
    }();
    return keys;
}

// Texts an input method might compose: Karen syllables, a lone mark, Latin, nothing.
const QStringList &compositionTexts()
{
    static const QStringList texts{
        QStringLiteral("ကၠိ"), QStringLiteral("ၢ်"), QStringLiteral("ပှၤ"), QStringLiteral("ု"),
        QStringLiteral("ñ"),    QStringLiteral("ab"), QString(),              QStringLiteral("ယွ\u200b"),
    };
    return texts;
}

// Addresses that name nothing, or name a screen in another form.
const QStringList &strayAddresses()
{
    static const QStringList addresses{
        QString(),
        QStringLiteral("/game/car"),
        QStringLiteral("game/bird/"),
        QStringLiteral("/nowhere/"),
        QStringLiteral("//"),
        QStringLiteral("/GAME/"),
        QStringLiteral("/learn/../game/"),
        QStringLiteral("/karentoenglish.json"),
        QStringLiteral("/game/underwater/?x=1"),
        QStringLiteral("/ဂ/"),
    };
    return addresses;
}

// The comparison is exact: an address that lacks a closing slash or differs in case is unknown
// unless the table lists that very form.
bool isKnownAddress(const QString &address)
{
    const auto entries = screenEntries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const ScreenEntry &entry) { return entry.address == address; });
}

// Every object in the tree under `root`, `root` included.
void collectTree(QObject *root, QList<QObject *> &into)
{
    // Walks QObject children and not just widgets, so timers and animations owned by a widget are
    // collected too.
    into.append(root);
    for (QObject *child : root->children())
        collectTree(child, into);
}

int timersOf(const QObject *object)
{
    // Counts the timers registered under this object alone; those of its children are counted when
    // the children are visited. The const_cast only meets the dispatcher's signature, and the
    // object is not changed.
    return int(QAbstractEventDispatcher::instance()->registeredTimers(const_cast<QObject *>(object)).size());
}

QString className(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    // The prefix "velandoria::" is 12 characters long, so "velandoria::RaceScreen" is reported as
    // "RaceScreen". Qt's own class names pass through as they are.
    if (name.startsWith(QLatin1String("velandoria::")))
        name = name.mid(12);
    return name;
}

// Where the target text begins with the typed text, as the strict rules hold.
QString prefixBroken(const char *what, QStringView typed, QStringView target)
{
    // An empty result means the rule holds, as in the other checks. Empty typed text passes for
    // any target, since every string starts with the empty one.
    if (target.startsWith(typed))
        return {};
    // The three texts go into one arg() call, which replaces all markers in a single pass, so a
    // "%2" inside the typed text is not itself replaced.
    return QStringLiteral("%1: typed \"%2\" is not a prefix of \"%3\"")
        .arg(QLatin1String(what), typed.toString(), target.toString());
}

// Both ends belong to the range: 0 and 100 pass for [0, 100], while 101 gives "... 101 outside [0,
// 100]".
QString outside(const char *what, int value, int low, int high)
{
    if (value >= low && value <= high)
        return {};
    return QStringLiteral("%1 %2 outside [%3, %4]").arg(QLatin1String(what)).arg(value).arg(low).arg(high);
}

} // namespace

QtMessageHandler Storm::installMessageHandler()
{
    return qInstallMessageHandler(collectMessage);
}

// Two generators, so that the numbers a screen draws do not use up numbers of the event stream.
// The xor with a nonzero constant makes the second seed differ from the first for every seed.
Storm::Storm(quint64 seed)
    : m_events(seed), m_screenRandom(seed ^ 0x9e3779b97f4a7c15ull)
{
    m_shown = std::make_unique<testing::ShownFrame>(m_theme.controller());
    ScreenHost *host = m_shown->host();
    // The lambda reaches m_screenRandom through this, so the host must not draw numbers once the
    // Storm's members are gone. It is set before the navigation below, so the screen shown there
    // already runs on the seeded numbers and the manual clock.
    host->setRandomAndClock(
        [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(m_screenRandom); }, m_time.clock());
    host->setResults(m_progress.store());
    m_dispatcher = std::make_unique<KeyDispatcher>(host);
    // An application-wide filter sees each event before its receiver does, so the dispatcher gets
    // keys whichever widget has the focus.
    qApp->installEventFilter(m_dispatcher.get());
    waitForBackground(*frame());
    // The start is brought to rest before the baseline is taken: go to "/", carry out pending
    // deletes so that a discarded object is not recorded as the frame's own, then let two seconds
    // pass in a single step.
    host->navigate(QStringLiteral("/"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_time.advance(2000, 2000);

    // The baseline for checkLeftScreen(). Something the frame itself builds only later is not in
    // this set and would be reported as left behind by a screen, so the frame's lasting parts must
    // exist by now.
    for (QObject *object : frameObjectsBesideScreen()) {
        m_frameOwn.insert(object);
        m_frameOwnTimers += timersOf(object);
    }
    for (QWidget *widget : QApplication::topLevelWidgets())
        m_topLevels.insert(widget);
    // Created last, after the start-up waits. From here on, background results land only when
    // apply() lets them, at a time step.
    m_results = std::make_unique<HeldResults>();
}

Storm::~Storm()
{
    // The order matters: the dispatcher stops filtering before the frame goes, and the last
    // deferred deletes run while the clock, theme and result store still exist, since members are
    // destroyed only after this body.
    m_results.reset();
    qApp->removeEventFilter(m_dispatcher.get());
    m_shown.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

ScreenFrame *Storm::frame() const
{
    return m_shown->frame();
}

// Gathers the whole tree and then takes out the current screen's subtree. The constructor and
// checkLeftScreen() both use it, so the two sets they compare are gathered in the same way.
QList<QObject *> Storm::frameObjectsBesideScreen() const
{
    QList<QObject *> all;
    collectTree(frame(), all);
    if (Screen *screen = frame()->screenHost()->currentScreen()) {
        QList<QObject *> screenTree;
        collectTree(screen, screenTree);
        const QSet<QObject *> skip(screenTree.begin(), screenTree.end());
        all.removeIf([&](QObject *object) { return skip.contains(object); });
    }
    return all;
}

StormEvent Storm::next()
{
    using Kind = StormEvent::Kind;
    // The thresholds are thousandths: keys take 42%, clicks 18%, short frame runs 18%, navigation
    // 5%, long jumps 4.5%, and the rest share what remains. Every draw from m_events moves the
    // stream on, so adding, removing or reordering a draw gives existing seeds a different run.
    const int roll = std::uniform_int_distribution<int>(0, 999)(m_events);
    if (roll < 420)
        return keyEvent();
    if (roll < 440) {
        StormEvent event{Kind::Preedit};
        const QStringList &texts = compositionTexts();
        event.text = texts.at(std::uniform_int_distribution<int>(0, int(texts.size()) - 1)(m_events));
        return event;
    }
    if (roll < 460) {
        StormEvent event{Kind::Commit};
        const QStringList &texts = compositionTexts();
        event.text = texts.at(std::uniform_int_distribution<int>(0, int(texts.size()) - 1)(m_events));
        return event;
    }
    if (roll < 640)
        return pointerEvent(Kind::Click);
    if (roll < 680)
        return pointerEvent(Kind::Move);
    if (roll < 700)
        return pointerEvent(Kind::Wheel);
    if (roll < 715) {
        StormEvent event{Kind::Resize};
        event.size = {std::uniform_int_distribution<int>(1000, 1800)(m_events),
                      std::uniform_int_distribution<int>(700, 1200)(m_events)};
        return event;
    }
    if (roll < 765) {
        StormEvent event{Kind::Navigate};
        const auto entries = screenEntries();
        // The range runs three past the last index, so three of its values mean a stray address.
        // With 10 entries the pick is 0 to 12, and 10, 11 and 12 go to the stray list.
        const int pick = std::uniform_int_distribution<int>(0, int(entries.size() + 2))(m_events);
        if (pick < int(entries.size())) {
            event.text = entries[std::size_t(pick)].address.toString();
        } else {
            const QStringList &stray = strayAddresses();
            event.text = stray.at(std::uniform_int_distribution<int>(0, int(stray.size()) - 1)(m_events));
        }
        return event;
    }
    if (roll < 775)
        return StormEvent{Kind::ToggleTheme};
    if (roll < 955) {
        // A few display frames at a time, each repainting what moved; longer spans go by
        // jumps of one step.
        StormEvent event{Kind::Frames};
        // Gives 16 to 96 ms in multiples of 16, the step apply() uses for this kind, so an amount
        // of 48 becomes exactly three steps.
        event.amount = 16 * std::uniform_int_distribution<int>(1, 6)(m_events);
        return event;
    }
    StormEvent event{Kind::Jump};
    event.amount = std::uniform_int_distribution<int>(100, 5000)(m_events);
    return event;
}

// Asks the current screen's model which key would carry its text forward, so that the storm gets
// further into a lesson or game than random keys would. Empty when the screen has no target, the
// text is complete, or the typed part does not fit it.
QString Storm::helpfulKey() const
{
    Screen *screen = frame()->screenHost()->currentScreen();
    // Finds the first key for what is still to be typed. With target "abc" and typed "a", the rest
    // is "bc" and the result is the first key that types it. Only the first key is used, so a few
    // characters of the rest are enough.
    auto firstKey = [](QStringView target, QStringView typed) -> QString {
        if (!target.startsWith(typed) || target.size() == typed.size())
            return {};
        const QStringList keys = testing::keysTyping(target.mid(typed.size()).left(4));
        return keys.isEmpty() ? QString() : keys.first();
    };
    if (auto *lesson = dynamic_cast<LessonScreen *>(screen))
        return firstKey(lesson->practice().exercise(), lesson->practice().typed());
    if (auto *practice = dynamic_cast<DictionaryPracticeScreen *>(screen))
        return firstKey(practice->practice().currentWord(), practice->practice().typed());
    if (auto *game = dynamic_cast<DictionaryGameScreen *>(screen))
        return firstKey(game->game().currentWord(), game->game().typed());
    if (auto *race = dynamic_cast<RaceScreen *>(screen))
        return firstKey(race->race().prompt(), race->race().typedPart());
    if (auto *bird = dynamic_cast<BirdScreen *>(screen))
        return bird->game().targetKey();
    if (auto *normal = dynamic_cast<NormalGameScreen *>(screen)) {
        // The panel holds the typed text and may be null; there is then no text to continue, and
        // keyEvent() falls back to a random character.
        const TypingPanel *panel = normal->panel();
        return panel ? firstKey(normal->game().currentText(), panel->state().typed) : QString();
    }
    if (auto *fruit = dynamic_cast<FruitNinjaScreen *>(screen)) {
        // The first piece in flight, or the one the keys collected so far lead to.
        const FruitNinja &game = fruit->game();
        for (const Fruit &piece : game.fruits()) {
            if (game.pendingCouldBecome(piece))
                return firstKey(piece.text, game.pending());
        }
        // No piece fits the pending keys, so the key is the one that starts the first piece's text
        // from its beginning.
        return game.fruits().isEmpty() ? QString() : firstKey(game.fruits().first().text, QString());
    }
    if (auto *sea = dynamic_cast<UnderwaterScreen *>(screen)) {
        const std::optional<char16_t> key = sea->game().nextKey();
        return key ? QString(QChar(*key)) : QString();
    }
    return {};
}

StormEvent Storm::keyEvent()
{
    StormEvent event{StormEvent::Kind::Key};
    const int roll = std::uniform_int_distribution<int>(0, 99)(m_events);
    // When there is no helpful key, the same roll goes on to the next test, where a value under 35
    // is also under 85. A screen without a target therefore gets character keys 85% of the time
    // and other screens 50%.
    if (roll < 35) {
        event.text = helpfulKey();
        if (!event.text.isEmpty())
            return event;
    }
    if (roll < 85) {
        const QStringList &keys = characterKeys();
        event.text = keys.at(std::uniform_int_distribution<int>(0, int(keys.size()) - 1)(m_events));
    } else if (roll < 95) {
        const QStringList &keys = namedKeys();
        event.text = keys.at(std::uniform_int_distribution<int>(0, int(keys.size()) - 1)(m_events));
    } else {
        // Control+letter, now and then with Shift as well.
        const int letter = std::uniform_int_distribution<int>(0, 25)(m_events);
        // The event keeps the plain lower-case letter, with the modifiers beside it; apply()
        // relies on this when it works out the control character.
        event.text = QString(QChar(u'a' + letter));
        event.modifiers = Qt::ControlModifier;
        if (std::uniform_int_distribution<int>(0, 3)(m_events) == 0)
            event.modifiers |= Qt::ShiftModifier;
    }
    return event;
}

StormEvent Storm::pointerEvent(StormEvent::Kind kind)
{
    StormEvent event{kind};
    ScreenFrame *window = frame();
    // Leaves out the outermost pixel on each side: in a window 1000 wide, x runs from 1 to 998.
    const QRect bounds = window->rect().adjusted(1, 1, -1, -1);
    auto randomPoint = [&](const QRect &area) {
        return QPoint(std::uniform_int_distribution<int>(area.left(), area.right())(m_events),
                      std::uniform_int_distribution<int>(area.top(), area.bottom())(m_events));
    };
    // Mostly a control the window shows (a button, anything that takes a click focus),
    // else any shown widget, else anywhere.
    const int roll = std::uniform_int_distribution<int>(0, 9)(m_events);
    QList<QWidget *> candidates;
    if (roll < 9) {
        const bool controlsOnly = roll < 7;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (!widget->isVisible() || !widget->isEnabled())
                continue;
            if (controlsOnly && !qobject_cast<QAbstractButton *>(widget) && !(widget->focusPolicy() & Qt::ClickFocus))
                continue;
            // Only the part of the widget inside the window counts. Dropping empty areas also
            // keeps randomPoint() valid, since a uniform distribution needs its low end no greater
            // than its high end.
            const QRect area = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & bounds;
            if (!area.isEmpty())
                candidates.append(widget);
        }
    }
    if (candidates.isEmpty()) {
        event.point = randomPoint(bounds);
    } else {
        QWidget *widget = candidates.at(std::uniform_int_distribution<int>(0, int(candidates.size()) - 1)(m_events));
        event.point = randomPoint(QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()) & bounds);
    }
    if (kind == StormEvent::Kind::Click && std::uniform_int_distribution<int>(0, 19)(m_events) == 0)
        event.button = Qt::RightButton;
    // Whole wheel notches, each 120 in Qt's units, from three one way to three the other. Zero can
    // come up and gives a wheel event without movement.
    if (kind == StormEvent::Kind::Wheel)
        event.amount = std::uniform_int_distribution<int>(-3, 3)(m_events) * 120;
    // The target only describes the event; apply() works from the point. It names the widget found
    // at that point, which may be a child of the chosen widget or one lying over it.
    if (QWidget *under = window->childAt(event.point)) {
        event.target = className(under);
        if (!under->accessibleName().isEmpty())
            event.target += QStringLiteral(" \"%1\"").arg(under->accessibleName());
    }
    return event;
}

void Storm::apply(const StormEvent &event)
{
    using Kind = StormEvent::Kind;
    ScreenFrame *window = frame();
    QWindow *handle = window->windowHandle();
    // A QPointer, because the event may delete the screen. It then turns null and differs from the
    // new current screen, where a raw pointer could match a new screen built at the same address.
    const QPointer<Screen> before = window->screenHost()->currentScreen();
    switch (event.kind) {
    case Kind::Key: {
        testing::UsKey key = testing::usKey(event.text);
        if (event.modifiers & Qt::ControlModifier) {
            // With Control held the window system reports the control character as text.
            key.modifiers = event.modifiers;
            // Maps 'a' to 1, 'c' to 3 and 'z' to 26, so the text must be a lower-case Latin letter
            // whenever Control is set.
            key.text = QString(QChar(event.text.at(0).unicode() - u'a' + 1));
        }
        // Keys enter at the native window and not at a widget, so Qt's own focus handling and the
        // installed key dispatcher take part as they do for a real key.
        qt_handleKeyEvent(handle, QEvent::KeyPress, key.code, key.modifiers, key.text);
        qt_handleKeyEvent(handle, QEvent::KeyRelease, key.code, key.modifiers, key.text);
        break;
    }
    case Kind::Preedit:
    case Kind::Commit: {
        // A commit carries an empty preedit text, which ends the composition, and the committed
        // string beside it. A preedit carries only the text being composed.
        QInputMethodEvent composition(event.kind == Kind::Preedit ? event.text : QString(), {});
        if (event.kind == Kind::Commit)
            composition.setCommitString(event.text);
        QWidget *focused = QApplication::focusWidget();
        QApplication::sendEvent(focused ? focused : window, &composition);
        break;
    }
    case Kind::Click:
        QTest::mousePress(handle, event.button, Qt::NoModifier, event.point);
        QTest::mouseRelease(handle, event.button, Qt::NoModifier, event.point);
        break;
    case Kind::Move:
        QTest::mouseMove(handle, event.point);
        break;
    case Kind::Wheel: {
        QWidget *under = window->childAt(event.point);
        QWidget *target = under ? under : window;
        // A wheel event needs its position in the receiver's own coordinates as well as on the
        // screen, so the window point is mapped into the target first.
        const QPointF local = target->mapFrom(window, QPointF(event.point));
        QWheelEvent wheel(local, window->mapToGlobal(QPointF(event.point)), QPoint(), QPoint(0, event.amount),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        break;
    }
    case Kind::Resize:
        window->resize(event.size);
        break;
    case Kind::Navigate:
        window->screenHost()->navigate(event.text);
        break;
    case Kind::ToggleTheme:
        m_theme.controller().toggle();
        break;
    case Kind::Frames:
    case Kind::Jump:
        // The results of work beside the interface (word-list loads, background scaling)
        // land when time passes, in the step's first delivery of events.
        m_results->letLand();
        // The second argument is the step. A Frames event of 48 ms moves the clock three times by
        // 16, while a Jump of 3000 moves it once by 3000, so the screens also meet one large gap
        // in time.
        m_time.advance(event.amount, event.kind == Kind::Frames ? 16 : event.amount);
        break;
    }
    testing::ManualTime::deliverEvents();
    // A file chooser (Progress's Export) leads to the desktop's folders, which the storm
    // leaves alone: its learner cancels the chooser as soon as it opens.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *chooser = qobject_cast<QFileDialog *>(widget); chooser && chooser->isVisible())
            chooser->reject();
    }
    // Notification cards wake on a timer of the system's clock; here the storm's clock
    // wakes them, so that they leave at the same event of every replay.
    for (NotificationArea *area : window->findChildren<NotificationArea *>()) {
        if (const std::optional<qint64> wake = area->scheduledWakeMs(); wake && *wake <= m_time.now())
            area->tick();
    }
    // Deferred deletes are asked for by type because an ordinary delivery of posted events outside
    // an event loop leaves them waiting. Without this, a screen dropped with deleteLater() would
    // still be alive when checkLeftScreen() looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Any event may have changed the screen (a back button, Enter on a finished lesson).
    if (before != window->screenHost()->currentScreen()) {
        m_left = before;
        m_navigated = true;
    }
    ++m_applied;
    // Events 8, 16, 24 and so on also paint the window. Paint code runs before check() is called,
    // so a warning it raises is reported with that event.
    if (m_applied % 8 == 0)
        paint();
}

void Storm::paint()
{
    ScreenFrame *window = frame();
    const qreal dpr = window->devicePixelRatioF();
    // The image is sized in device pixels and reused until the size changes: a 1000x700 window at
    // a ratio of 2 needs 2000x1400. Setting the ratio on the image lets the window paint in its
    // own coordinates.
    if (m_canvas.size() != window->size() * dpr) {
        m_canvas = QImage(window->size() * dpr, QImage::Format_ARGB32_Premultiplied);
        m_canvas.setDevicePixelRatio(dpr);
    }
    QPainter painter(&m_canvas);
    window->render(&painter);
}

QString Storm::check()
{
    // Only the first message is reported and the rest are dropped with it, as later ones often
    // follow from the first. Returning here leaves m_navigated set, so the check of the left
    // screen waits for the next call.
    if (!g_messages.isEmpty()) {
        const QString message = g_messages.first();
        g_messages.clear();
        return QStringLiteral("Qt warning: ") + message;
    }
    if (QString broken = checkWindow(); !broken.isEmpty())
        return broken;
    if (QString broken = checkLeftScreen(); !broken.isEmpty())
        return broken;
    return checkScreenModel();
}

namespace {

// Whether the widget lies in a scroll area's contents, at any depth: those move under the
// viewport's clip by design and may reach past the window.
bool insideScrolledContents(const QWidget *widget)
{
    // Contents sit two levels below the scroll area: area, viewport, contents. For a label inside
    // the contents the second round finds it. The comparison with viewport() keeps scroll bars
    // out, and the viewport itself does not count as its own contents.
    for (const QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget()->parentWidget());
        if (area && w->parentWidget() == area->viewport())
            return true;
    }
    return false;
}

} // namespace

QString Storm::checkWindow() const
{
    ScreenFrame *window = frame();
    ScreenHost *host = window->screenHost();
    // Holds after stray addresses too: wherever navigate() was sent, the host must end at an
    // address the table lists.
    if (!isKnownAddress(host->currentAddress()))
        return QStringLiteral("address: \"%1\" is not a screen address").arg(host->currentAddress());
    Screen *screen = host->currentScreen();
    if (!screen || !screen->isVisible())
        return QStringLiteral("screen: no shown screen at %1").arg(host->currentAddress());
    // Each geometry is compared in its parent's coordinates, the host's against the frame and the
    // screen's against the host, so together they show that the screen covers the whole window.
    if (host->geometry() != window->rect() || screen->geometry() != host->rect())
        return QStringLiteral("screen: %1 does not fill the frame").arg(className(screen));

    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // findChildren() also returns dialogs parented to the frame. They are windows of their
        // own, not bound to the frame's edges, and are left to the loop over top-level widgets.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        // Paint layers that let the pointer through (shadows, overflow) may spill over the
        // edge; scrolled contents move under their viewport's clip by design.
        if (widget->testAttribute(Qt::WA_TransparentForMouseEvents))
            continue;
        if (insideScrolledContents(widget))
            continue;
        const QRect area(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!window->rect().contains(area))
            return QStringLiteral("geometry: %1 at (%2,%3 %4x%5) leaves the %6x%7 window")
                .arg(className(widget))
                .arg(area.x())
                .arg(area.y())
                .arg(area.width())
                .arg(area.height())
                .arg(window->width())
                .arg(window->height());
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A popup (a drop-down list) or a tool tip opens beside the frame by design.
        if (widget->isVisible() && !m_topLevels.contains(widget) && widget->windowType() != Qt::Popup
            && widget->windowType() != Qt::ToolTip)
            return QStringLiteral("windows: a %1 opened beside the frame").arg(className(widget));
    }
    return {};
}

QString Storm::checkLeftScreen()
{
    if (!m_navigated)
        return {};
    // Cleared before the tests, so each change of screen is judged once, whether it passes or
    // fails.
    m_navigated = false;
    if (!m_left.isNull())
        return QStringLiteral("left screen: %1 still alive after it was left").arg(className(m_left));
    // What the frame holds beside the current screen is what it held at the start: a
    // screen that has been left leaves nothing there, no object, timer or animation.
    int timers = 0;
    QStringList strays;
    for (QObject *object : frameObjectsBesideScreen()) {
        timers += timersOf(object);
        // An object known from the start is still reported if it is a running animation whose
        // duration is negative, which in Qt means undefined. One with a set duration may still be
        // playing after the change of screen.
        if (!m_frameOwn.contains(object))
            strays.append(className(object));
        else if (auto *animation = qobject_cast<QAbstractAnimation *>(object);
                 animation && animation->state() == QAbstractAnimation::Running && animation->duration() < 0)
            strays.append(QStringLiteral("endless ") + className(object));
    }
    // The count covers all strays, but only the first six class names are listed, to keep the
    // report to one line.
    if (!strays.isEmpty())
        return QStringLiteral("left screen: the frame holds %1 new object(s) after a screen was left: %2")
            .arg(strays.size())
            .arg(strays.mid(0, 6).join(QStringLiteral(", ")));
    // Only a rise is an error. Fewer timers than at the start is allowed, since one that was
    // running then may have stopped since.
    if (timers > m_frameOwnTimers)
        return QStringLiteral("left screen: %1 timers run in the frame beside the screen, %2 at the start")
            .arg(timers)
            .arg(m_frameOwnTimers);
    return {};
}

QString Storm::checkScreenModel() const
{
    // A null screen fails every cast below and ends in the empty result. Scores are tested against
    // 0 and 1 << 30 (1073741824), which catches a negative score as well as one that has run away.
    Screen *screen = frame()->screenHost()->currentScreen();
    if (auto *lesson = dynamic_cast<LessonScreen *>(screen)) {
        const LessonPractice &practice = lesson->practice();
        if (QString broken = prefixBroken("lesson", practice.typed(), practice.exercise()); !broken.isEmpty())
            return broken;
        return outside("lesson: progress", practice.progressPercent(), 0, 100);
    }
    if (auto *dictionary = dynamic_cast<DictionaryPracticeScreen *>(screen)) {
        const DictionaryPractice &practice = dictionary->practice();
        if (QString broken = prefixBroken("dictionary practice", practice.typed(), practice.currentWord());
            !broken.isEmpty())
            return broken;
        return outside("dictionary practice: progress", practice.percent(), 0, 100);
    }
    if (auto *normal = dynamic_cast<NormalGameScreen *>(screen)) {
        const NormalGame &game = normal->game();
        if (QString broken = outside("normal game: time left", game.timeLeft(), 0, roundSeconds);
            !broken.isEmpty())
            return broken;
        if (QString broken = outside("normal game: time bar", game.timePercent(), 0, 100); !broken.isEmpty())
            return broken;
        return outside("normal game: score", game.score(), 0, 1 << 30);
    }
    if (auto *car = dynamic_cast<RaceScreen *>(screen)) {
        const Race &race = car->race();
        // The typed part is held against the prompt only while the race is being played; the
        // ranges below are tested in every phase.
        if (race.phase() == Race::Phase::Playing) {
            if (QString broken = prefixBroken("race", race.typedPart(), race.prompt()); !broken.isEmpty())
                return broken;
        }
        // The upper limit comes from the race's current difficulty, not from a constant shared by
        // the rounds as in the other timed games.
        if (QString broken = outside("race: time left", race.timeLeft(), 0, race.difficulty().timeLimit);
            !broken.isEmpty())
            return broken;
        if (race.playerProgress() < 0 || race.playerProgress() > 100 || race.computerProgress() < 0
            || race.computerProgress() > 100)
            return QStringLiteral("race: progress %1 / %2 outside [0, 100]")
                .arg(race.playerProgress())
                .arg(race.computerProgress());
        return outside("race: score", race.score(), 0, 1 << 30);
    }
    if (auto *bird = dynamic_cast<BirdScreen *>(screen)) {
        const BirdGame &game = bird->game();
        if (QString broken = outside("bird: lives", game.lives(), 0, roundLives); !broken.isEmpty())
            return broken;
        if (QString broken = outside("bird: time left", game.timeLeft(), 0, roundSeconds);
            !broken.isEmpty())
            return broken;
        return outside("bird: score", game.score(), 0, 1 << 30);
    }
    if (auto *fruit = dynamic_cast<FruitNinjaScreen *>(screen)) {
        const FruitNinja &game = fruit->game();
        if (QString broken = outside("fruit ninja: lives", game.lives(), 0, roundLives); !broken.isEmpty())
            return broken;
        if (QString broken = outside("fruit ninja: time left", game.timeLeft(), 0, roundSeconds);
            !broken.isEmpty())
            return broken;
        return outside("fruit ninja: score", game.score(), 0, 1 << 30);
    }
    if (auto *dictionary = dynamic_cast<DictionaryGameScreen *>(screen)) {
        const DictionaryGame &game = dictionary->game();
        if (QString broken = prefixBroken("dictionary game", game.typed(), game.currentWord()); !broken.isEmpty())
            return broken;
        if (QString broken = outside("dictionary game: accuracy", game.accuracy(), 0, 100); !broken.isEmpty())
            return broken;
        return outside("dictionary game: score", game.score(), 0, 1 << 30);
    }
    if (auto *sea = dynamic_cast<UnderwaterScreen *>(screen)) {
        const UnderwaterGame &game = sea->game();
        if (QString broken = outside("underwater: lives", game.lives(), 0, roundLives); !broken.isEmpty())
            return broken;
        if (QString broken = outside("underwater: time left", game.timeLeft(), 0, roundSeconds);
            !broken.isEmpty())
            return broken;
        return outside("underwater: score", game.score(), 0, 1 << 30);
    }
    // A screen without a branch above passes with no model test, so a new game needs its own
    // branch here, and one in helpfulKey() if the storm is to make progress in it.
    return {};
}

} // namespace velandoria::storm
