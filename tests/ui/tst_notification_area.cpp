/*
 * Checks notification cards in a real frame window while the clock is stepped by hand. The area
 * reads the time from m_now through a callback; a test raises cards, moves the time and compares
 * the model's states with where the card widgets sit, what they paint and which widget has the
 * focus. The times follow one timetable: 500 ms entering, 5000 ms shown, 500 ms leaving and 300 ms
 * collapsing, so an undisturbed card raised at 0 is gone at 6300. openFrame has to come first in a
 * test, since the other helpers use the pointers it sets.
 */
#include "support/shown_frame.h"
#include "ui/frame/notification_area.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/frame/theme_button.h"
#include "ui/theme/theme_controller.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace velandoria;
using namespace velandoria::testing;
using Kind = NotificationModel::Kind;
using State = NotificationModel::State;

namespace {

const QString CompletionId = QStringLiteral("vd-ex-complete");
const QString CompletionMessage = QStringLiteral("Great job! Exercise completed.");

// What holds the countdown in a row of pauseHoldsTheCountdownUntilResumed; the value picks both
// the way the pause starts and the matching way it ends.
enum class Pause { Pointer, Window, Keyboard };

} // namespace

// Lets the enum travel through the QVariant that addColumn and QFETCH use. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Pause)

class NotificationAreaTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cardSitsAtTheBottomCentre_data();
    void cardSitsAtTheBottomCentre();
    void sameIdentifierShowsOneCard();
    void completingAgainShowsACardOnlyAfterTheFirstHasLeft_data();
    void completingAgainShowsACardOnlyAfterTheFirstHasLeft();
    void newestOnTopAndCardsAboveMoveDownWhenOneCollapses();
    void pauseHoldsTheCountdownUntilResumed_data();
    void pauseHoldsTheCountdownUntilResumed();
    void altTFocusesTheNewestCardAndEscapeGivesTheFocusBack();
    void closeButtonMakesTheCardLeaveAndTheCardItselfDoesNot();
    void clearRemovesEveryCardAtOnce();
    void timersRunOnlyWhileSomethingWillChange();
    void pointerPassesThroughOutsideTheCards();
    void cardIsDrawnAboveTheThemeButton();
    void cardStaysLightInTheDarkTheme();
    void cardsAreAnnouncedAsAlerts();

private:
    void openFrame(QSize size, bool dark = false);
    void at(qint64 ms);
    void showCompletion() { m_area->notify(Kind::Success, CompletionMessage, CompletionId); }
    // Empty once the model has dropped the card, so a test can tell "gone" from each of the four
    // states.
    std::optional<State> stateOf(const QString &identifier) const;
    QRect cardRect(const QString &identifier) const;

    // Declared before m_shown so that it is destroyed after it: the frame is built on this
    // controller.
    std::unique_ptr<TestThemeController> m_theme;
    std::unique_ptr<ShownFrame> m_shown;
    // Borrowed from m_shown. The text box and the area are created as children of the frame and go
    // with it, so none of these three pointers is deleted here.
    ScreenFrame *m_frame = nullptr;
    QLineEdit *m_input = nullptr;
    NotificationArea *m_area = nullptr;
    // The area's clock in milliseconds. Assigning it moves the time without a tick; at() does
    // both.
    qint64 m_now = 0;
};

// Qt Test calls this before each data row as well, so the times in a row count from 0.
void NotificationAreaTest::init()
{
    m_now = 0;
}

// Takes the window down before the theme controller it was built with, and clears the borrowed
// pointers in between so that none outlives its widget.
void NotificationAreaTest::cleanup()
{
    m_shown.reset();
    m_frame = nullptr;
    m_area = nullptr;
    m_input = nullptr;
    m_theme.reset();
}

// A frame in an active window, a text box holding the focus, and the area on top.
void NotificationAreaTest::openFrame(QSize size, bool dark)
{
    m_theme = std::make_unique<TestThemeController>(QVariant(), dark);
    m_shown = std::make_unique<ShownFrame>(m_theme->controller(), QStringLiteral("/"), size);
    m_frame = m_shown->frame();
    m_input = new QLineEdit(m_frame);
    m_input->setGeometry(20, 20, 200, 30);
    m_input->show();
    // The lambda captures this and not a value, so a later change of m_now is what the area reads
    // next.
    m_area = new NotificationArea(m_frame, [this] { return m_now; });
    // An inactive window holds the countdowns and cannot give the text box the focus, so the tests
    // may start only once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
    m_input->setFocus();
    QCOMPARE(QApplication::focusWidget(), m_input);
}

void NotificationAreaTest::at(qint64 ms)
{
    // The time has to be set before the tick, which reads it through the callback.
    m_now = ms;
    m_area->tick();
}

std::optional<State> NotificationAreaTest::stateOf(const QString &identifier) const
{
    if (const auto card = m_area->model().card(identifier))
        return card->state;
    return std::nullopt;
}

// In the frame's coordinates, which are the window's.
QRect NotificationAreaTest::cardRect(const QString &identifier) const
{
    const NotificationCard *card = m_area->card(identifier);
    // A missing card gives a null rectangle, so a comparison fails instead of the test crashing on
    // a null pointer.
    return card ? QRect(card->mapTo(m_frame, QPoint(0, 0)), card->size()) : QRect();
}

void NotificationAreaTest::cardSitsAtTheBottomCentre_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("at start") << QSize(1400, 900);
    QTest::newRow("smallest") << QSize(1000, 700);
}

// With the 1400 x 900 window the card's left edge is (1400 - 320) / 2 = 540 and it ends at 900 -
// 32 = 868. QRect::bottom() is the last row inside the rectangle, hence the + 1 in the checks.
void NotificationAreaTest::cardSitsAtTheBottomCentre()
{
    QFETCH(QSize, window);
    openFrame(window);
    showCompletion();
    at(250);
    QCOMPARE(m_area->cards().size(), 1);
    // The entrance ends here, so the card is at its resting place when it is measured.
    at(500);
    const QRect card = cardRect(CompletionId);
    QCOMPARE(card.width(), 320);
    QVERIFY(card.height() >= 64);
    QCOMPARE(card.left(), (window.width() - 320) / 2);
    QCOMPARE(card.bottom() + 1, window.height() - 32);
    QVERIFY(m_area->card(CompletionId)->isVisible());

    // No tick follows the resize: the area has to move the card in answer to the new size alone,
    // even though no animation is running.
    m_frame->resize(window + QSize(200, 100));
    QCOMPARE(cardRect(CompletionId).bottom() + 1, window.height() + 100 - 32);
}

void NotificationAreaTest::sameIdentifierShowsOneCard()
{
    openFrame({1000, 700});
    showCompletion();
    at(2000);
    // At 2000 ms the first card is being shown, so its identifier is taken: notify returns false
    // and the old message stays.
    QVERIFY(!m_area->notify(Kind::Success, QStringLiteral("Another message"), CompletionId));
    QCOMPARE(m_area->cards().size(), 1);
    QCOMPARE(m_area->card(CompletionId)->message(), CompletionMessage);
}

// The normal game dismisses everything and shows its card on every completed text.
void NotificationAreaTest::completingAgainShowsACardOnlyAfterTheFirstHasLeft_data()
{
    QTest::addColumn<qint64>("secondMs");
    QTest::addColumn<bool>("newCard");
    QTest::newRow("while entering") << qint64(300) << false;
    QTest::newRow("while shown") << qint64(3000) << false;
    QTest::newRow("while collapsing") << qint64(6299) << false;
    QTest::newRow("fully left") << qint64(6300) << true;
}

// dismissAll sends a card that is still present on its way out, and the notify right after it is
// turned down because the identifier is still taken. Only at 6300 ms, with the first card gone,
// does the second call make a new one.
void NotificationAreaTest::completingAgainShowsACardOnlyAfterTheFirstHasLeft()
{
    QFETCH(qint64, secondMs);
    QFETCH(bool, newCard);
    openFrame({1000, 700});
    showCompletion();
    // Set without a tick on purpose: dismissAll and notify have to bring the model up to the
    // current time themselves, or the 6300 ms row would still find the old card.
    m_now = secondMs;
    m_area->dismissAll();
    showCompletion();
    QCOMPARE(m_area->cards().size(), 1);
    // An old card cannot be Entering here, as dismissAll has just made it leave, so this state
    // marks a new card.
    QCOMPARE(stateOf(CompletionId) == State::Entering, newCard);
    if (!newCard) {
        // 500 ms of leaving and 300 ms of collapsing are the longest a dismissed card can still
        // take.
        at(secondMs + 800);
        QVERIFY(m_area->cards().isEmpty());
        QVERIFY(m_area->isHidden());
    }
}

// The second card comes 100 ms after the first, so both are in place at 600. The click at 600
// makes the older one leave until 1100 and collapse until 1400.
void NotificationAreaTest::newestOnTopAndCardsAboveMoveDownWhenOneCollapses()
{
    openFrame({1000, 700});
    const QString older = QStringLiteral("older");
    const QString newer = QStringLiteral("newer");
    m_area->notify(Kind::Success, QStringLiteral("First"), older);
    m_now = 100;
    m_area->notify(Kind::Success, QStringLiteral("Second"), newer);
    at(600);
    const QRect below = cardRect(older);
    const QRect above = cardRect(newer);
    QCOMPARE(below.bottom() + 1, 700 - 32);
    QCOMPARE(above.bottom() + 1, below.top() - 16);

    QTest::mouseClick(m_area->card(older)->closeButton(), Qt::LeftButton);
    at(1100);
    QCOMPARE(stateOf(older), State::Collapsing);
    // At the start of the collapse the leaving card still takes its full height, so the upper card
    // has not moved yet.
    QCOMPARE(cardRect(newer), above);
    at(1250);
    // Only the bounds are checked, because the collapse is eased and its middle in time is not the
    // middle of the way.
    const int halfway = cardRect(newer).bottom() + 1;
    QVERIFY(halfway > above.bottom() + 1);
    QVERIFY(halfway < 700 - 32);
    at(1400);
    QVERIFY(!m_area->card(older));
    QCOMPARE(cardRect(newer).bottom() + 1, 700 - 32);
}

void NotificationAreaTest::pauseHoldsTheCountdownUntilResumed_data()
{
    QTest::addColumn<Pause>("pause");
    QTest::newRow("pointer over the card") << Pause::Pointer;
    QTest::newRow("window not active") << Pause::Window;
    QTest::newRow("focus in the area") << Pause::Keyboard;
}

// At 4500 ms one second is left. The pause lasts until 60000, far past the normal end, and the
// card must then leave one second after the resume, at 61000.
void NotificationAreaTest::pauseHoldsTheCountdownUntilResumed()
{
    QFETCH(Pause, pause);
    openFrame({1000, 700});
    showCompletion();
    at(4500); // 4 s of the 5 s shown
    NotificationCard *card = m_area->card(CompletionId);
    switch (pause) {
    case Pause::Pointer: {
        QEnterEvent enter(QPointF(100, 30), QPointF(100, 30), QPointF(100, 30));
        // Sent straight to the card, so the real position of the pointer plays no part.
        QApplication::sendEvent(card, &enter);
        break;
    }
    case Pause::Window:
        QApplication::setActiveWindow(nullptr);
        break;
    case Pause::Keyboard:
        // The key goes to the text box, which shows that the shortcut works while the focus is
        // outside the area.
        QTest::keyClick(m_input, Qt::Key_T, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), card);
        break;
    }
    // A held countdown has no known end, so no wake may be scheduled.
    QVERIFY(!m_area->scheduledWakeMs());
    at(60000);
    QCOMPARE(stateOf(CompletionId), State::Shown);
    QCOMPARE(m_area->model().card(CompletionId)->remainingMs, qint64(1000));

    switch (pause) {
    case Pause::Pointer: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(card, &leave);
        break;
    }
    case Pause::Window:
        QApplication::setActiveWindow(m_frame);
        break;
    case Pause::Keyboard:
        QTest::keyClick(card, Qt::Key_Escape);
        break;
    }
    QCOMPARE(m_area->scheduledWakeMs(), std::optional<qint64>(61000));
    at(60999);
    QCOMPARE(stateOf(CompletionId), State::Shown);
    at(61000);
    QCOMPARE(stateOf(CompletionId), State::Leaving);
}

// The older card counts down from 500 to 5500 and the newer one from 600 to 5600, so the next wake
// is the older card's. The clock stands at 600 during the first pauses, which therefore cost no
// time.
void NotificationAreaTest::altTFocusesTheNewestCardAndEscapeGivesTheFocusBack()
{
    openFrame({1000, 700});
    m_area->notify(Kind::Success, QStringLiteral("First"), QStringLiteral("older"));
    m_now = 100;
    m_area->notify(Kind::Success, QStringLiteral("Second"), QStringLiteral("newer"));
    at(600);

    QTest::keyClick(m_input, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), m_area->card(QStringLiteral("newer")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), m_input);

    // Going back to the text box some other way resumes the countdowns as well.
    QTest::keyClick(m_input, Qt::Key_T, Qt::AltModifier);
    QVERIFY(!m_area->scheduledWakeMs());
    m_input->setFocus(Qt::MouseFocusReason);
    QCOMPARE(m_area->scheduledWakeMs(), std::optional<qint64>(5500));

    // The focused card leaving for good hands the focus back, and the countdown goes on.
    QTest::keyClick(m_input, Qt::Key_T, Qt::AltModifier);
    m_area->dismissAll();
    // Dismissed at 600, both cards are gone 800 ms later.
    at(1400);
    QVERIFY(m_area->cards().isEmpty());
    QCOMPARE(QApplication::focusWidget(), m_input);
    m_area->notify(Kind::Success, QStringLiteral("Third"), QStringLiteral("third"));
    QCOMPARE(m_area->scheduledWakeMs(), std::nullopt); // entering: the frame timer runs
    at(1900);
    // Entered from 1400 to 1900, plus 5000 ms shown. A keyboard pause left over from the removed
    // card would give no wake at all.
    QCOMPARE(m_area->scheduledWakeMs(), std::optional<qint64>(6900));
}

void NotificationAreaTest::closeButtonMakesTheCardLeaveAndTheCardItselfDoesNot()
{
    openFrame({1000, 700});
    showCompletion();
    at(1000);
    NotificationCard *card = m_area->card(CompletionId);
    // A point on the card's body, well away from the close button at its right end.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(120, card->height() / 2));
    QCOMPARE(stateOf(CompletionId), State::Shown);

    QAbstractButton *close = card->closeButton();
    // The button is 14 px wide and 6 px in from the right edge, so it starts at x = 300.
    QCOMPARE(close->geometry(), QRect(320 - 6 - 14, 6, 14, 16));
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(stateOf(CompletionId), State::Leaving);
    at(1800);
    QVERIFY(m_area->cards().isEmpty());
}

void NotificationAreaTest::clearRemovesEveryCardAtOnce()
{
    openFrame({1000, 700});
    m_area->notify(Kind::Success, QStringLiteral("First"), QStringLiteral("a"));
    m_area->notify(Kind::Success, QStringLiteral("Second"), QStringLiteral("b"));
    at(2000);
    // Dismissing first puts the cards into their leaving phase; clear must cut that short too.
    m_area->dismissAll();
    m_area->clear();
    QVERIFY(m_area->cards().isEmpty());
    // No events are processed after clear, so a card widget still waiting for a deferred delete
    // would be found here.
    QVERIFY(m_area->findChildren<NotificationCard *>().isEmpty());
    QVERIFY(m_area->isHidden());
    QVERIFY(!m_area->isAnimating());
    QVERIFY(!m_area->scheduledWakeMs());
    // The identifiers are free again at once.
    QVERIFY(m_area->notify(Kind::Success, QStringLiteral("Again"), QStringLiteral("a")));
}

// Moving phases need the frame timer, while a shown card needs just one wake at the end of its
// countdown. With no cards, neither is wanted.
void NotificationAreaTest::timersRunOnlyWhileSomethingWillChange()
{
    openFrame({1000, 700});
    QVERIFY(!m_area->isAnimating());
    QVERIFY(!m_area->scheduledWakeMs());
    showCompletion();
    QVERIFY(m_area->isAnimating());
    at(500);
    QVERIFY(!m_area->isAnimating());
    QCOMPARE(m_area->scheduledWakeMs(), std::optional<qint64>(5500));
    at(5500);
    QVERIFY(m_area->isAnimating());
    at(6300);
    QVERIFY(!m_area->isAnimating());
    QVERIFY(!m_area->scheduledWakeMs());
}

void NotificationAreaTest::pointerPassesThroughOutsideTheCards()
{
    openFrame({1000, 700});
    m_area->notify(Kind::Success, QStringLiteral("First"), QStringLiteral("older"));
    m_area->notify(Kind::Success, QStringLiteral("Second"), QStringLiteral("newer"));
    at(500);
    const QRect below = cardRect(QStringLiteral("older"));
    // Asks the frame which child lies at a point, so it tells whether the area or one of its
    // descendants would get the pointer there.
    const auto inArea = [this](const QPoint &point) {
        QWidget *hit = m_frame->childAt(point);
        return hit && (hit == m_area || m_area->isAncestorOf(hit));
    };
    QVERIFY(inArea(below.center()));
    QVERIFY(inArea(cardRect(QStringLiteral("newer")).center()));
    QVERIFY(!inArea(below.topLeft() - QPoint(0, 8)));    // between the cards
    QVERIFY(!inArea(below.bottomLeft() + QPoint(0, 8))); // below the column
    // Half a card is 160 px wide, so 200 px from the centre is 40 px outside it.
    QVERIFY(!inArea(below.center() - QPoint(200, 0)));   // beside it
    QCOMPARE(m_frame->childAt(m_input->geometry().center()), m_input);
}

// The frame raises its theme button whenever it lays itself out; the card stays on top.
void NotificationAreaTest::cardIsDrawnAboveTheThemeButton()
{
    openFrame({400, 300}, true);
    showCompletion();
    at(500);
    // Both the resize and the navigation make the frame lay itself out, after the card is already
    // up. In the narrow window the 320 px card reaches the button.
    m_frame->resize(380, 300);
    m_frame->screenHost()->navigate(QStringLiteral("/"));
    const QRect card = cardRect(CompletionId);
    const QRect overlap = card.intersected(m_frame->themeButton()->geometry());
    // Without an overlap the probed pixel would say nothing about which of the two is on top.
    QVERIFY(!overlap.isEmpty());
    const QImage image = m_frame->grab().toImage();
    const QPoint probe(overlap.left() + 3, overlap.bottom() - 3);
    QCOMPARE(QColor(image.pixel(probe * image.devicePixelRatio())), QColor(Qt::white));
}

void NotificationAreaTest::cardStaysLightInTheDarkTheme()
{
    openFrame({1000, 700}, true);
    QCOMPARE(m_theme->controller().theme(), Theme::Dark);
    showCompletion();
    at(500);
    const QRect card = cardRect(CompletionId);
    const QImage image = m_frame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = image.devicePixelRatio();
    // Logical points are multiplied by the device pixel ratio to reach image pixels. Both probes
    // lie near the card's edges, outside the text rectangle searched below.
    QCOMPARE(QColor(image.pixel(QPoint(card.left() + 6, card.center().y()) * dpr)), QColor(Qt::white));
    QCOMPARE(QColor(image.pixel(QPoint(card.center().x(), card.top() + 4) * dpr)), QColor(Qt::white));

    // The darkest pixel of the text is its own grey, not a colour of the dark theme.
    const QRect text(card.left() + 46, card.top() + 14, 250, card.height() - 28);
    QColor darkest(Qt::white);
    for (int y = text.top(); y <= text.bottom(); ++y)
        for (int x = text.left(); x <= text.right(); ++x) {
            // Steps through logical pixels, so on a ratio of 2 every second image pixel is read in
            // each direction.
            const QColor c(image.pixel(QPoint(x, y) * dpr));
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    // Each channel may differ by 12 from 0x75, that is 0x69 to 0x81, which also keeps the three
    // close enough together to be a grey.
    for (int channel : {darkest.red(), darkest.green(), darkest.blue()})
        QVERIFY2(std::abs(channel - 0x75) <= 12, qPrintable(darkest.name()));
}

void NotificationAreaTest::cardsAreAnnouncedAsAlerts()
{
    openFrame({1000, 700});
    showCompletion();
    at(500);
    QCOMPARE(m_area->accessibleName(), QStringLiteral("Notifications Alt+T"));
    NotificationCard *card = m_area->card(CompletionId);
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface *alert = QAccessible::queryAccessibleInterface(card);
    QVERIFY(alert);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), CompletionMessage);
    QCOMPARE(card->closeButton()->accessibleName(), QStringLiteral("close"));
}

QTEST_MAIN(NotificationAreaTest)
#include "tst_notification_area.moc"
