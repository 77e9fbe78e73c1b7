/*
 * Checks the widgets of the game screens, from start buttons and difficulty buttons to the streak
 * badge, the results card and the values drawn in stats. Most cases put a widget on a grey host
 * made by makeHost(), show it, send clicks, keys or hover events and step ManualTime past a
 * transition. They then read geometry, state or pixels of the host, since some widgets draw beyond
 * their own edges. The data tables pass pointers to the games' look constants, so one case covers
 * several games. The expected sizes are written as sums of borders, padding and line heights, and
 * so follow those looks.
 */
#include "games/bird/bird_looks.h"
#include "games/car/race_looks.h"
#include "games/dictionary/dictionary_game_looks.h"
#include "games/fruitninja/fruit_looks.h"
#include "games/underwater/underwater_looks.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "support/window_pixels.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/game/game_icons.h"
#include "ui/game/hud_stat.h"
#include "ui/text/fonts.h"
#include "host/base/resource_store.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/streak_badge.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace velandoria;
using velandoria::testing::near;

namespace {

// Puts the alpha in front of the colour as #AARRGGBB, so that a failure message also shows a
// transparent pixel for what it is.
QString describe(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// Sends the enter or leave event straight to the widget, so the result does not depend on where
// the real pointer is. The event needs the same point in widget, window and screen coordinates;
// the centre is used.
void hover(QWidget *widget, bool on)
{
    if (on) {
        const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
        QEnterEvent enter(local, widget->mapTo(widget->window(), local), widget->mapToGlobal(local));
        QApplication::sendEvent(widget, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(widget, &leave);
    }
}

// Grabs the host with its children, not the widget under test, so that what a widget shows outside
// its own rectangle can be read too. The point is in host coordinates and rounded to the nearest
// pixel.
QColor pixel(QWidget *host, QPointF at)
{
    return host->grab().toImage().pixelColor(at.toPoint());
}

} // namespace

// Makes the pointer types known to Qt's metatype system, which the data tables need to carry a
// look through addColumn and QFETCH. It has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(const StartButtonLook *)
Q_DECLARE_METATYPE(const DifficultyButtonsLook *)
Q_DECLARE_METATYPE(const ButtonSkin *)
Q_DECLARE_METATYPE(const ResultsCardLook *)
Q_DECLARE_METATYPE(const StreakBadgeLook *)

class GameWidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startButtonSizeAndNameFollowLookAndParts_data();
    void startButtonSizeAndNameFollowLookAndParts();
    void startButtonColoursRunAlongItsGradient_data();
    void startButtonColoursRunAlongItsGradient();
    void startButtonRisesUnderThePointerBeyondItsOwnEdge_data();
    void startButtonRisesUnderThePointerBeyondItsOwnEdge();
    void kidStartButtonPulsesItsShadowWhileShown();
    void disabledStartButtonIsDimmedAndIgnoresClicks();
    void startButtonWorksFromTheKeyboard();

    void difficultyButtonsShareTheWidthInEqualColumns_data();
    void difficultyButtonsShareTheWidthInEqualColumns();
    void clickingChoosesAndColoursTheButton_data();
    void clickingChoosesAndColoursTheButton();
    void difficultyButtonsWorkFromTheKeyboard();
    void settingTheSelectionEmitsNothing();
    void selectedLookWinsOverHover();
    void raceButtonsTurnDarkWithTheirDarkColours();

    void streakBadgeSitsBeyondTheCardsCorner_data();
    void streakBadgeSitsBeyondTheCardsCorner();
    void streakBadgeFadesInEachTimeItComesOn();
    void streakBadgeFollowsTheCard();

    void resultsCardLaysOutItsPartsFromTheLook_data();
    void resultsCardLaysOutItsPartsFromTheLook();
    void resultsCardColoursFollowTheTheme_data();
    void resultsCardColoursFollowTheTheme();
    void resultsCardButtonsEmitTheirSignals();
    void resultsCardFadesInWhenShown_data();
    void resultsCardFadesInWhenShown();
    void resultsCardPlacesAGamesOwnContent();
    void switchingTheThemeRedrawsEveryWidget();
    void emojiPicturesStandInForTheGamesEmoji_data();
    void emojiPicturesStandInForTheGamesEmoji();
    void loneMarkValueHasNoDottedCircle_data();
    void loneMarkValueHasNoDottedCircle();

private:
    void useTheme(Theme theme) { m_theme->setTheme(theme); }
    QWidget *makeHost(QSize size = {900, 600});

    std::unique_ptr<ThemeSource> m_theme;
    std::unique_ptr<testing::ManualTime> m_time;
    // Owns the host and, through Qt's parent links, the widgets that a case creates on it with
    // new.
    std::unique_ptr<QWidget> m_host;
};

void GameWidgetsTest::init()
{
    // A new source for each row, so a theme chosen by one case does not reach the next.
    m_theme = std::make_unique<ThemeSource>();
    m_time = std::make_unique<testing::ManualTime>();
}

void GameWidgetsTest::cleanup()
{
    // The order matters: the host's widgets go first, while the time and the theme source they
    // were set up with still exist.
    m_host.reset();
    m_time.reset();
    m_theme.reset();
}

// Makes the page that widgets are placed on and returns it without giving up ownership. A second
// call in one case would destroy the first host with its children.
QWidget *GameWidgetsTest::makeHost(QSize size)
{
    m_host = std::make_unique<QWidget>();
    m_theme->installOn(m_host.get());
    m_host->resize(size);
    QPalette palette;
    // A mid grey differs from the fills under test and makes blending easy to compute, as its
    // channels are all 0x80.
    palette.setColor(QPalette::Window, QColor(0x808080));
    m_host->setPalette(palette);
    // Without this a child widget would not paint its palette's background; here it fixes the grey
    // that the pixel checks count on.
    m_host->setAutoFillBackground(true);
    return m_host.get();
}

// Start button

void GameWidgetsTest::startButtonSizeAndNameFollowLookAndParts_data()
{
    QTest::addColumn<const StartButtonLook *>("look");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("name");
    // Minimum heights win over short content; otherwise padding, line and border add up.
    QTest::newRow("race") << &raceStartBtn << QStringList{"Start Game"} << 54 << "Start Game";
    QTest::newRow("race kid, emoji left out of the name")
        << &raceStartBtnKid << QStringList{u"\u2b50"_qs, "Start Race", u"\U0001f3c1"_qs} << 60 << "Start Race";
    // The name shows the sum: 16 px padding twice, a 27 px line and a 1 px border twice give 61.
    QTest::newRow("fruit: 16 + 27 + 16 + 1 x 2") << &fruitStartButton << QStringList{"Start Game"} << 61
                                                 << "Start Game";
    QTest::newRow("bird: 16 + 27 + 16 + 2 x 2") << &birdStartButton << QStringList{"Start Bird Typing"} << 63
                                                << "Start Bird Typing";
    QTest::newRow("underwater") << &underwaterStartButton << QStringList{"Start Sea Animal Typing"} << 63
                                << "Start Sea Animal Typing";
}

void GameWidgetsTest::startButtonSizeAndNameFollowLookAndParts()
{
    QFETCH(const StartButtonLook *, look);
    QFETCH(QStringList, texts);
    QFETCH(int, height);
    QFETCH(QString, name);
    QList<StartButtonPart> parts;
    for (const QString &text : texts)
        parts.append({text, nullptr, 0});
    // The picture goes in after the first text and has none of its own. Name and accessible name
    // must come out as if it were not there.
    parts.insert(1, {QString(), &icons::playTriangle, 20});
    StartButton button(*look, parts);
    QCOMPARE(button.sizeHint().height(), height);
    QCOMPARE(button.text(), name);
    QCOMPARE(button.accessibleName(), name);
    // The button takes the width it is offered, so only its height is fixed by the look.
    QCOMPARE(button.sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
}

void GameWidgetsTest::startButtonColoursRunAlongItsGradient_data()
{
    QTest::addColumn<const StartButtonLook *>("look");
    QTest::addColumn<QColor>("left");
    QTest::addColumn<QColor>("right");
    QTest::addColumn<QColor>("border");
    QTest::newRow("race 135 degrees") << &raceStartBtn << QColor(0x4263eb) << QColor(0x5c7cfa) << QColor();
    QTest::newRow("kid, bordered") << &raceStartBtnKid << QColor(0xffe066) << QColor(0xfcc419) << QColor(0xf59f00);
    QTest::newRow("fruit, button-primary") << &fruitStartButton << QColor(0x4263eb) << QColor(0x5c7cfa) << QColor();
    QTest::newRow("bird, left to right") << &birdStartButton << QColor(0xfde047) << QColor(0xfbbf24)
                                         << QColor(0xfacc15);
    QTest::newRow("underwater") << &underwaterStartButton << QColor(0x22d3ee) << QColor(0x60a5fa) << QColor(0x06b6d4);
}

void GameWidgetsTest::startButtonColoursRunAlongItsGradient()
{
    QFETCH(const StartButtonLook *, look);
    QFETCH(QColor, left);
    QFETCH(QColor, right);
    QFETCH(QColor, border);
    QWidget *host = makeHost({800, 200});
    auto *button = new StartButton(*look, {{QStringLiteral("Go"), nullptr, 0}}, host);
    button->setGeometry(50, 60, 700, button->sizeHint().height());
    host->show();
    const QRect r = button->geometry();
    // The samples have to clear the border, whose width differs from look to look.
    const qreal bw = look->skins.normal.box.borderWidth;
    const QImage image = host->grab().toImage();
    // Three pixels inside the border the gradient has already moved on a little from its first
    // colour, hence the tolerance of 14.
    const QColor atLeft = image.pixelColor(r.left() + int(bw) + 3, r.center().y());
    const QColor atRight = image.pixelColor(r.right() - int(bw) - 3, r.center().y());
    QVERIFY2(near(atLeft, left, 14), qPrintable(describe(atLeft)));
    QVERIFY2(near(atRight, right, 14), qPrintable(describe(atRight)));
    // Rows with an invalid border colour belong to looks for which no border is checked.
    if (border.isValid()) {
        const QColor edge = image.pixelColor(r.center().x(), r.top());
        QVERIFY2(near(edge, border, 12), qPrintable(describe(edge)));
    }
}

void GameWidgetsTest::startButtonRisesUnderThePointerBeyondItsOwnEdge_data()
{
    QTest::addColumn<const StartButtonLook *>("look");
    QTest::addColumn<qreal>("raise");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QColor>("top"); // the raised button's top edge, midway along
    // At 135 degrees the colour depends on x + y. The middle of the top edge lies at 350 of 700 +
    // 54, which is 0.46 of the way from the first colour to the second.
    QTest::newRow("race") << &raceStartBtn << 2.0 << 1.0 << mixColor(QColor(0x4263eb), QColor(0x5c7cfa), 0.46);
    QTest::newRow("race kid, raised and grown") << &raceStartBtnKid << 3.0 << 1.01 << QColor(0xf59f00);
    QTest::newRow("fruit, button-primary") << &fruitStartButton << 1.0 << 1.0
                                           << mixColor(QColor(0x3b5bdb), QColor(0x4c6ef5), 0.46);
    QTest::newRow("bird") << &birdStartButton << 2.0 << 1.0 << QColor(0xfacc15);
    QTest::newRow("underwater") << &underwaterStartButton << 2.0 << 1.0 << QColor(0x06b6d4);
}

void GameWidgetsTest::startButtonRisesUnderThePointerBeyondItsOwnEdge()
{
    QFETCH(const StartButtonLook *, look);
    QFETCH(qreal, raise);
    QFETCH(qreal, scale);
    QFETCH(QColor, top);
    QWidget *host = makeHost({800, 200});
    auto *button = new StartButton(*look, {{QStringLiteral("Go"), nullptr, 0}}, host);
    button->setGeometry(50, 60, 700, button->sizeHint().height());
    host->show();
    // At rest the drawn button fills the widget exactly; the checks below measure the hover
    // against this.
    QCOMPARE(button->buttonRect(), QRectF(button->rect()));
    // The button's top is at y = 60 in the host. With a raise of 2 the point is at y = 58, outside
    // the widget but inside the raised button.
    const QPoint aboveTop(400, int(std::floor(60 - raise)));
    // Makes sure that the colour looked for is not there before the hover, or the later check
    // would prove nothing.
    QVERIFY(!near(pixel(host, aboveTop), top, 10));

    hover(button, true);
    // Goes 20 ms past the look's own transition time, so that the final values can be compared
    // exactly.
    m_time->advance(look->transitionMs + 20);
    const QRectF raised = button->buttonRect();
    // The rectangle is in the button's coordinates, so rising means a smaller y. The centre is
    // used because scaling moves the top edge but not the centre.
    QCOMPARE(raised.center().y(), button->height() / 2.0 - raise);
    // Growth of 1.01 turns 700 px into 707.
    QCOMPARE(raised.width(), 700 * scale);
    // The raised top edge is drawn above the widget, over what lies there.
    const QColor drawn = pixel(host, aboveTop);
    QVERIFY2(near(drawn, top, 20), qPrintable(describe(drawn)));

    // Leaving plays the same transition backwards and must end at the resting rectangle, with no
    // offset left over.
    hover(button, false);
    m_time->advance(look->transitionMs + 20);
    QCOMPARE(button->buttonRect(), QRectF(button->rect()));
}

void GameWidgetsTest::kidStartButtonPulsesItsShadowWhileShown()
{
    QWidget *host = makeHost();
    auto *kid = new StartButton(raceStartBtnKid, {{QStringLiteral("Start Race"), nullptr, 0}}, host);
    auto *plain = new StartButton(raceStartBtn, {{QStringLiteral("Start Game"), nullptr, 0}}, host);
    kid->setGeometry(50, 50, 600, 60);
    plain->setGeometry(50, 200, 600, 54);
    QVERIFY(!kid->isPulsing());
    host->show();
    // The pulse needs an active window as well as a visible button, and showing the host does not
    // promise the first.
    QApplication::setActiveWindow(host);
    QVERIFY(kid->isPulsing());
    QVERIFY(!plain->isPulsing());

    // The 1.8 s cycle in 12 steps of its own timer: the display's frames stay idle.
    const auto step = [kid](int steps) { testing::ManualTime::stepPulses(kid, steps); };
    QCOMPARE(kid->pulsePhase(), 0.0);
    // Below the button the glow is stronger and reaches further at the peak.
    const QPoint below(350, kid->geometry().bottom() + 20);
    // Taken 20 px below the button, where the host's grey is tinted by the glow alone.
    const QColor atRest = pixel(host, below);
    // Six of the twelve steps are half a cycle, where the pulse is at its peak.
    step(6);
    QCOMPARE(kid->pulsePhase(), 1.0);
    const QColor atPeak = pixel(host, below);
    // A yellow glow over grey takes blue away and adds red, so the peak must show less blue and
    // more red than the rest.
    QVERIFY2(atRest.blue() - atPeak.blue() >= 5, qPrintable(describe(atRest) + " " + describe(atPeak)));
    QVERIFY(atPeak.red() > atRest.red());
    step(6);
    QCOMPARE(kid->pulsePhase(), 0.0);
    step(3); // ease-in-out: halfway up at a quarter of the cycle
    QVERIFY(std::abs(kid->pulsePhase() - 0.5) < 0.01);
    step(3);
    QCOMPARE(kid->pulsePhase(), 1.0);
    step(6);
    QCOMPARE(kid->pulsePhase(), 0.0);
    // Offers the frame clock a frame to show that it stays stopped while the pulse is running on
    // its own timer.
    m_time->advance(16);
    QVERIFY(!m_time->isRunning());
    QCOMPARE(raceStartBtnKid.pulsePeak.first().y, 12.0);
    QCOMPARE(raceStartBtnKid.pulsePeak.first().blur, 30.0);

    // The pointer raises and grows the button, but the pulse keeps setting its shadows:
    // the hover look's own shadow does not come in.
    hover(kid, true);
    // Lets the hover transition finish. It does not move the pulse, which is why the steps that
    // follow start from phase 0 again.
    m_time->advance(900);
    step(6);
    QCOMPARE(kid->buttonRect().width(), 600 * 1.01);
    QCOMPARE(kid->currentSkin().box.shadows.size(), 2);
    // The skin still has its blur of 22 with the pulse at its peak, although the peak shadow
    // checked above has a blur of 30.
    QCOMPARE(kid->currentSkin().box.shadows.first().blur, 22.0);
    QVERIFY(kid->currentSkin().box.shadows.last().inset);
    QCOMPARE(kid->pulsePhase(), 1.0);

    // Another window takes the focus: the glow rests until the learner comes back.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(!kid->isPulsing());
    QCOMPARE(kid->pulsePhase(), 0.0);
    // The pulse starts again by itself once the window is active; nobody has to ask for it a
    // second time.
    QApplication::setActiveWindow(host);
    QVERIFY(kid->isPulsing());

    host->hide();
    QVERIFY(!kid->isPulsing());
}

void GameWidgetsTest::disabledStartButtonIsDimmedAndIgnoresClicks()
{
    QWidget *host = makeHost({800, 200});
    auto *button = new StartButton(underwaterStartButton, {{QStringLiteral("Start Sea Animal Typing"), nullptr, 0}}, host);
    button->setGeometry(50, 60, 700, 63);
    host->show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    // Ten pixels from the left edge and half way down: inside the fill and clear of the centred
    // label.
    const QPoint inside(button->x() + 10, button->y() + 30);
    const QColor enabled = pixel(host, inside);

    button->setEnabled(false);
    QCOMPARE(button->cursor().shape(), Qt::ForbiddenCursor);
    // At 60 % over the grey page the fill is pulled towards grey.
    const QColor dimmed = pixel(host, inside);
    // Blends each channel as 0.6 of the button and 0.4 of the page's 0x80. A red of 34 becomes 0.6
    // x 34 + 0.4 x 128 = 71.6.
    const QColor expected = QColor::fromRgbF(float(enabled.redF() * 0.6 + 0.4 * 0x80 / 255.0),
                                             float(enabled.greenF() * 0.6 + 0.4 * 0x80 / 255.0),
                                             float(enabled.blueF() * 0.6 + 0.4 * 0x80 / 255.0));
    QVERIFY2(near(dimmed, expected, 12), qPrintable(describe(dimmed) + " " + describe(expected)));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 0);

    button->setEnabled(true);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    // The same click now counts, which shows that the first one was dropped because of the
    // disabled state and not because it missed.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
}

void GameWidgetsTest::startButtonWorksFromTheKeyboard()
{
    QWidget *host = makeHost();
    auto *button = new StartButton(raceStartBtn, {{QStringLiteral("Start Game"), nullptr, 0}}, host);
    button->setGeometry(50, 50, 600, 54);
    host->show();
    // The button is reached with the Tab key; with this policy a mouse press does not give it the
    // focus.
    QCOMPARE(button->focusPolicy(), Qt::TabFocus);
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Space);
    // Return and Space must each give one click. A key handled twice would show up as three.
    QCOMPARE(clicks.count(), 2);
}

// Difficulty buttons

namespace {

// The last field of a choice points to the skin it wears when selected. The skins are constants
// that outlive the list, so plain pointers are enough.
QList<DifficultyChoice> threeChoices()
{
    return {{"easy", "Easy", {}, &fruitDifficultyEasy},
            {"medium", "Medium", {}, &fruitDifficultyMedium},
            {"hard", "Hard", {}, &fruitDifficultyHard}};
}

// Here the third field holds an emoji. The racing car carries the presentation selector U+FE0F, so
// the two characters together have to count as one picture.
QList<DifficultyChoice> raceChoices()
{
    return {{"beginner", "Beginner", u"\U0001f423"_qs, &raceDiffBtnEmerald},
            {"easy", "Easy", u"\U0001f699"_qs, &raceDiffBtnBlue},
            {"medium", "Medium", u"\U0001f3ce\ufe0f"_qs, &raceDiffBtnAmber},
            {"hard", "Hard", u"\U0001f680"_qs, &raceDiffBtnRose}};
}

} // namespace

void GameWidgetsTest::difficultyButtonsShareTheWidthInEqualColumns_data()
{
    QTest::addColumn<const DifficultyButtonsLook *>("look");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("height");
    // Heights: borders, padding, the emoji tile and its gap, the label's line.
    QTest::newRow("race: 2+10+30+4+18+9+2") << &raceDiffBtn << 4 << 8 << 75;
    QTest::newRow("fruit difficulty: 1+12+21+12+1") << &fruitDifficultyButtons << 3 << 12 << 47;
    QTest::newRow("fruit speed: 1+10+21+10+1") << &fruitSpeedButtons << 4 << 8 << 43;
    QTest::newRow("dictionary") << &dictionaryDifficultyButtons << 3 << 12 << 47;
    QTest::newRow("bird: 1+8+21+8+1") << &birdDifficultyButtons << 3 << 8 << 39;
    QTest::newRow("underwater") << &underwaterDifficultyButtons << 3 << 8 << 39;
}

void GameWidgetsTest::difficultyButtonsShareTheWidthInEqualColumns()
{
    QFETCH(const DifficultyButtonsLook *, look);
    QFETCH(int, count);
    QFETCH(int, gap);
    QFETCH(int, height);
    // The choices have neither an emoji nor a skin of their own. Even so the race row expects the
    // full 75 px, so the height comes from the look and not from the content.
    QList<DifficultyChoice> choices;
    for (int i = 0; i < count; ++i)
        choices.append({QString::number(i), QStringLiteral("Choice %1").arg(i), {}, nullptr});
    QWidget *host = makeHost();
    auto *group = new DifficultyButtons(*look, choices, host);
    const int width = 900;
    group->setGeometry(10, 10, width, group->sizeHint().height());
    host->show();
    QCOMPARE(group->sizeHint().height(), height);
    // The gaps are taken off before dividing: four columns with gaps of 8 are (900 - 24) / 4 = 219
    // px. Three columns with gaps of 8 give 294.67.
    const qreal expectedWidth = (width - (count - 1) * gap) / qreal(count);
    for (int i = 0; i < count; ++i) {
        const QRect r = group->button(i)->geometry();
        QCOMPARE(r.top(), 0);
        QCOMPARE(r.height(), height);
        // Widths that do not divide evenly are rounded column by column, so one pixel of
        // difference is allowed. The gaps and the outer edge are compared exactly.
        QVERIFY2(std::abs(r.width() - expectedWidth) <= 1, qPrintable(QString::number(r.width())));
        if (i > 0)
            QCOMPARE(r.left() - group->button(i - 1)->geometry().right() - 1, gap);
    }
    // The last button must end at the group's own edge, so that rounding errors do not add up
    // along the row.
    QCOMPARE(group->button(count - 1)->geometry().right(), width - 1);
}

void GameWidgetsTest::clickingChoosesAndColoursTheButton_data()
{
    QTest::addColumn<const DifficultyButtonsLook *>("look");
    // Picks the choices: "race" takes raceChoices(), "accents" takes threeChoices() with their
    // skins, and "plain" takes the same three without skins, so that the look's own selected
    // colours show.
    QTest::addColumn<QString>("choiceList");
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QColor>("selectedFill");
    // In the race row this is the border colour of an unselected button, because the border is
    // what the case reads there.
    QTest::addColumn<QColor>("otherFill");
    QTest::newRow("fruit medium, light") << &fruitDifficultyButtons << "accents" << Theme::Light << 1 << "medium"
                                         << QColor(0xce8508) << QColor(0xf8fafc);
    QTest::newRow("fruit hard, dark surfaces") << &fruitDifficultyButtons << "accents" << Theme::Dark << 2 << "hard"
                                               << QColor(0xf43f5e) << QColor(0x0f172a);
    QTest::newRow("dictionary easy") << &dictionaryDifficultyButtons << "accents" << Theme::Light << 0 << "easy"
                                     << QColor(0x10b981) << QColor(0xf8fafc);
    QTest::newRow("bird: the look's own selected fill") << &birdDifficultyButtons << "plain" << Theme::Dark << 2
                                                        << "hard" << QColor(0x0ea5e9) << QColor(Qt::white);
    QTest::newRow("underwater") << &underwaterDifficultyButtons << "plain" << Theme::Light << 1 << "medium"
                                << QColor(0x05a3be) << QColor(Qt::white);
    QTest::newRow("race rose, left end of its gradient") << &raceDiffBtn << "race" << Theme::Light << 3 << "hard"
                                                         << QColor(0xe11d48) << QColor(0xe2e8f0);
}

void GameWidgetsTest::clickingChoosesAndColoursTheButton()
{
    QFETCH(const DifficultyButtonsLook *, look);
    QFETCH(QString, choiceList);
    const bool raceChoiceList = choiceList == u"race";
    QFETCH(Theme, theme);
    QFETCH(int, clicked);
    QFETCH(QString, id);
    QFETCH(QColor, selectedFill);
    QFETCH(QColor, otherFill);
    useTheme(theme);
    QWidget *host = makeHost();
    QList<DifficultyChoice> choices = raceChoiceList ? raceChoices() : threeChoices();
    // Clearing the pointers sends the buttons back to the selected skin of their look.
    if (choiceList == u"plain")
        for (DifficultyChoice &choice : choices)
            choice.selected = nullptr;
    auto *group = new DifficultyButtons(*look, choices, host);
    group->setGeometry(20, 40, 800, group->sizeHint().height());
    host->show();
    // Connected before the click, and counted afterwards, so a signal sent twice is noticed as
    // well as a missing one.
    QSignalSpy chosen(group, &DifficultyButtons::chosen);

    QTest::mouseClick(group->button(clicked), Qt::LeftButton);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.first().first().toString(), id);
    QCOMPARE(group->selectedId(), id);
    QVERIFY(group->button(clicked)->isChecked());
    // The colours move over the look's transition time and are compared only when it has passed.
    m_time->advance(look->transitionMs + 20);

    const int bw = int(look->normal.box.borderWidth);
    // Goes from group to host coordinates and then up by the current raise, since a selected
    // button may be drawn above its geometry.
    auto fillAt = [&](int index) {
        const QRectF r = QRectF(group->button(index)->geometry()).translated(group->pos())
                             .translated(0, -group->currentSkin(index).raise);
        // Beside the label, inside the border: the fill (or the start of the gradient).
        return pixel(host, QPointF(r.left() + bw + 4, r.center().y()));
    };
    const QColor selected = fillAt(clicked);
    QVERIFY2(near(selected, selectedFill, 18), qPrintable(describe(selected)));
    // Takes a neighbour that was not clicked: the first button, or the second if the first was
    // clicked.
    const int other = clicked == 0 ? 1 : 0;
    const QColor unselected = fillAt(other);
    if (raceChoiceList) {
        // The race buttons' resting fill is near-white over the grey page: check the border.
        const QRectF r = QRectF(group->button(other)->geometry()).translated(group->pos());
        QVERIFY(near(pixel(host, QPointF(r.center().x(), r.top() + 0.5)), otherFill, 14));
    } else {
        // A resting fill is one flat colour, so the tolerance can be tighter than the 18 given to
        // a selected fill, which may be a gradient.
        QVERIFY2(near(unselected, otherFill, 6), qPrintable(describe(unselected)));
    }
}

void GameWidgetsTest::difficultyButtonsWorkFromTheKeyboard()
{
    QWidget *host = makeHost();
    auto *group = new DifficultyButtons(fruitSpeedButtons,
                                        {{"slow", "Slow", {}, nullptr},
                                         {"normal", "Normal", {}, nullptr},
                                         {"fast", "Fast", {}, nullptr},
                                         {"veryFast", "Very Fast", {}, nullptr}},
                                        host);
    group->setGeometry(20, 20, 800, 43);
    // Done before the spy exists, so the counts below start from the keys alone.
    group->setSelectedId("normal");
    host->show();
    QApplication::setActiveWindow(host);
    QSignalSpy chosen(group, &DifficultyButtons::chosen);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(group->button(i)->focusPolicy(), Qt::TabFocus);

    group->button(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(group->button(0), Qt::Key_Left); // stays on the first
    QVERIFY(group->button(0)->hasFocus());
    // The arrows take the focus from button 0 to 1 to 2 while "normal" stays selected.
    QTest::keyClick(group->button(0), Qt::Key_Right);
    QTest::keyClick(group->button(1), Qt::Key_Right);
    QVERIFY(group->button(2)->hasFocus());
    QCOMPARE(chosen.count(), 0); // moving the focus chooses nothing
    QTest::keyClick(group->button(2), Qt::Key_Return);
    // Down moves forward just as Right does, from button 2 to button 3.
    QTest::keyClick(group->button(2), Qt::Key_Down);
    QTest::keyClick(group->button(3), Qt::Key_Space);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.at(0).first().toString(), QStringLiteral("fast"));
    QCOMPARE(chosen.at(1).first().toString(), QStringLiteral("veryFast"));
    QCOMPARE(group->selectedId(), QStringLiteral("veryFast"));
    // The button selected at the start must have let go of its checked state, so that one choice
    // holds at a time.
    QVERIFY(!group->button(1)->isChecked());

    // A click moves the keyboard focus along with the choice.
    QTest::mouseClick(group->button(0), Qt::LeftButton);
    // Under the Tab focus policy Qt does not move the focus on a mouse press, so the widget has to
    // do it itself.
    QVERIFY(group->button(0)->hasFocus());
    QCOMPARE(group->button(3)->accessibleName(), QStringLiteral("Very Fast"));
}

void GameWidgetsTest::settingTheSelectionEmitsNothing()
{
    // Neither shown nor given a parent: the selection works without a window.
    DifficultyButtons group(birdDifficultyButtons, threeChoices());
    QSignalSpy chosen(&group, &DifficultyButtons::chosen);
    group.setSelectedId("hard");
    QCOMPARE(group.selectedIndex(), 2);
    // An id that is not in the list clears the selection, giving index -1 and an empty id, and
    // does not keep the old one.
    group.setSelectedId("unknown");
    QCOMPARE(group.selectedIndex(), -1);
    QCOMPARE(group.selectedId(), QString());
    // Counts over both calls above: setting the selection from code must not look like a choice
    // made by the learner.
    QCOMPARE(chosen.count(), 0);
    // New choices keep the selection when its id is still there.
    group.setSelectedId("medium");
    // "medium" moves from index 1 to index 0. The selection follows the id, not the position.
    group.setChoices({{"medium", "Medium", {}, nullptr}, {"easy", "Easy", {}, nullptr}});
    QCOMPARE(group.selectedIndex(), 0);
}

void GameWidgetsTest::selectedLookWinsOverHover()
{
    QWidget *host = makeHost();
    auto *group = new DifficultyButtons(raceDiffBtn, raceChoices(), host);
    group->setGeometry(20, 40, 800, 75);
    group->setSelectedId("beginner");
    host->show();
    // Lets the first selection settle, so that the hover below starts from a finished look.
    m_time->advance(250);
    hover(group->button(0), true);
    hover(group->button(1), true);
    m_time->advance(250);
    const ButtonSkin selected = group->currentSkin(0);
    QCOMPARE(selected.raise, 2.0);
    // The border of the selected look is fully transparent. The hover look has an opaque one, so a
    // mix of the two would show here.
    QCOMPARE(selected.box.border.in(Theme::Light).alpha(), 0);
    QCOMPARE(selected.text.in(Theme::Light), QColor(Qt::white));
    QVERIFY(selected.box.gradient.has_value());
    const ButtonSkin hovered = group->currentSkin(1);
    // Both looks raise the button by 2, so the raise alone cannot tell them apart; the border and
    // the fill do.
    QCOMPARE(hovered.raise, 2.0);
    QCOMPARE(hovered.box.border.in(Theme::Light), QColor(0x94a3b8));
    QCOMPARE(hovered.box.fill.in(Theme::Light), QColor(Qt::white));
    // Halfway through the 0.2 s transition back, the border is between the two looks.
    hover(group->button(1), false);
    m_time->advance(100);
    const QColor between = group->currentSkin(1).box.border.in(Theme::Light);
    QVERIFY2(between != QColor(0x94a3b8) && between != QColor(0xe2e8f0), qPrintable(describe(between)));
    // 100 + 150 ms is past the 200 ms transition, so the resting colour is compared exactly.
    m_time->advance(150);
    QCOMPARE(group->currentSkin(1).box.border.in(Theme::Light), QColor(0xe2e8f0));
    QCOMPARE(group->currentSkin(1).raise, 0.0);
}

void GameWidgetsTest::raceButtonsTurnDarkWithTheirDarkColours()
{
    useTheme(Theme::Dark);
    DifficultyButtons group(raceDiffBtn, raceChoices());
    m_theme->installOn(&group);
    // A skin holds its colours for both themes, and in() picks one of them.
    const ButtonSkin skin = group.currentSkin(0);
    QCOMPARE(skin.text.in(Theme::Dark), QColor(0xcbd5e1));
    QCOMPARE(skin.box.border.in(Theme::Dark), QColor(0x334155));
    // The exact fill is left open; it is enough that it is clearly dark.
    QVERIFY(skin.box.fill.in(Theme::Dark).lightness() < 60);
    QCOMPARE(raceDiffBtn.tileFill.in(Theme::Dark), QColor(0x0f172a));
}

// Streak badge

void GameWidgetsTest::streakBadgeSitsBeyondTheCardsCorner_data()
{
    QTest::addColumn<const StreakBadgeLook *>("look");
    // How far the badge reaches past the card's right and top edges, in pixels.
    QTest::addColumn<int>("beyond");
    QTest::newRow("race prompt card") << &raceStreakBadge << 10;
    QTest::newRow("dictionary word card") << &dictionaryStreakBadge << 8;
}

void GameWidgetsTest::streakBadgeSitsBeyondTheCardsCorner()
{
    QFETCH(const StreakBadgeLook *, look);
    QFETCH(int, beyond);
    QWidget *host = makeHost();
    auto *card = new QWidget(host);
    card->setGeometry(100, 100, 500, 200);
    // The badge is given the card but becomes a child of the host, as the last check shows. It can
    // therefore be drawn outside the card without being cut off.
    auto *badge = new StreakBadge(*look, card);
    badge->setText(QStringLiteral("7x Streak!"));
    host->show();
    // With the host on screen the badge stays hidden until setShown(true), even though its text is
    // already set.
    QVERIFY(!badge->isVisible());
    badge->setShown(true);
    QVERIFY(badge->isVisible());
    m_time->advance(look->fadeInMs + 20);
    const QRectF r = badge->badgeRect();
    // The card spans x from 100 to 600 and starts at y = 100, so the race badge ends at 610 and
    // starts at 90. The rectangle is in host coordinates.
    QCOMPARE(r.right(), 600.0 + beyond);
    QCOMPARE(r.top(), 100.0 - beyond);
    // 4 + 11 x 1.5 + 4 px high.
    QCOMPARE(r.height(), std::ceil(4 + 16.5 + 4));
    QCOMPARE(badge->accessibleName(), QStringLiteral("7x Streak!"));
    // The badge overlaps the card, so mouse events must pass through it to what lies below.
    QVERIFY(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Its left end, clear of the text, shows the amber gradient.
    const QColor left = pixel(host, QPointF(r.left() + 5, r.center().y()));
    QVERIFY2(near(left, QColor(0xce8508), 16), qPrintable(describe(left)));
    // It lies above the card.
    QVERIFY(host->children().indexOf(badge) > host->children().indexOf(card));
}

void GameWidgetsTest::streakBadgeFadesInEachTimeItComesOn()
{
    QWidget *host = makeHost();
    auto *card = new QWidget(host);
    card->setGeometry(100, 100, 500, 200);
    auto *badge = new StreakBadge(raceStreakBadge, card);
    badge->setText(QStringLiteral("3x Streak!"));
    host->show();
    // The second round shows that hiding the badge sets the fade back to its start.
    for (int round = 0; round < 2; ++round) {
        badge->setShown(true);
        // Read before time moves: the fade begins fully transparent and 8 px away from its place.
        QCOMPARE(badge->opacity(), 0.0);
        QCOMPARE(badge->fadeOffset(), 8.0);
        m_time->advance(100);
        QVERIFY2(badge->opacity() > 0.3 && badge->opacity() < 1, qPrintable(QString::number(badge->opacity())));
        QVERIFY(badge->fadeOffset() > 0 && badge->fadeOffset() < 8);
        // 220 ms in all, enough for the fade to be over.
        m_time->advance(120);
        QCOMPARE(badge->opacity(), 1.0);
        QCOMPARE(badge->fadeOffset(), 0.0);
        badge->setShown(false);
        // Hiding has no fade of its own; the badge is gone without any time passing.
        QVERIFY(!badge->isVisible());
    }
    // A new text while shown does not replay the fade.
    badge->setShown(true);
    m_time->advance(250);
    badge->setText(QStringLiteral("4x Streak!"));
    QCOMPARE(badge->opacity(), 1.0);
}

void GameWidgetsTest::streakBadgeFollowsTheCard()
{
    QWidget *host = makeHost();
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(40, 40, 40, 40);
    auto *card = new QWidget;
    card->setMinimumHeight(100);
    layout->addWidget(card);
    // Made after addWidget has given the card its parent, because the badge is placed among the
    // card's siblings.
    auto *badge = new StreakBadge(dictionaryStreakBadge, card);
    badge->setText(QStringLiteral("5x Streak!"));
    // Turned on before the window is shown, so the fade has to work from this order too.
    badge->setShown(true);
    host->show();
    m_time->advance(250);
    QCOMPARE(badge->badgeRect().right(), card->geometry().x() + card->width() + 8.0);
    host->resize(700, 400);
    // Delivers what the resize has left in the event queue, so that card and badge are in place
    // before they are measured.
    QApplication::sendPostedEvents();
    QCOMPARE(card->width(), 700 - 80);
    // The margin of 40, the card's new width of 620 and the 8 px beyond it put the right edge at
    // 668.
    QCOMPARE(badge->badgeRect().right(), 40 + 620 + 8.0);
    // The widget's own rectangle has to hold the whole badge, or the part outside it would be cut
    // off.
    QVERIFY(badge->geometry().contains(badge->badgeRect().toRect()));
    card->hide();
    QVERIFY(!badge->isVisible());
    card->show();
    QVERIFY(badge->isVisible());
    // No time has passed since the card came back, so the badge returns at full opacity and does
    // not fade in again.
    QCOMPARE(badge->opacity(), 1.0);
}

// Results card

namespace {

// The streak is given an invalid colour and the others a colour of their own, so the card meets
// both kinds.
QList<ResultsCard::Stat> fourStats()
{
    return {{"Score", "240", QColor(0x4c6ef5)}, {"Streak", "12x", {}}, {"Correct", "24", QColor(0x10b981)},
            {"Errors", "3", QColor(0xef4444)}};
}

// Builds the filled card that the cases share; the parent owns it. A badge is set for all looks,
// including those that leave no room for one.
ResultsCard *makeCard(const ResultsCardLook &look, QWidget *parent)
{
    auto *card = new ResultsCard(look, parent);
    card->setBadge(&icons::resultStar, raceResultBadgeWin);
    card->setHeading(QStringLiteral("Victory!"));
    card->setText(QStringLiteral("You crossed the finish line!"));
    card->setStats(fourStats());
    card->setButtonTexts(QStringLiteral("Race Again"), QStringLiteral("Change Difficulty"));
    return card;
}

} // namespace

void GameWidgetsTest::resultsCardLaysOutItsPartsFromTheLook_data()
{
    QTest::addColumn<const ResultsCardLook *>("look");
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("cardWidth");
    QTest::addColumn<bool>("badge");
    QTest::addColumn<int>("columns");
    QTest::addColumn<qreal>("tileHeight");
    QTest::addColumn<qreal>("buttonHeight");
    // Tiles: borders, padding, the label's line, the gap and the value's line.
    QTest::newRow("race: four stat-cards, 18 px values on 28 px") << &raceResultCard << 900 << 420.0 << true << 4
                                                                  << 2 + 28 + 16.5 + 4 + 28.0 << 40.0;
    // The space of 380 px is less than the card's usual 420 and two margins, so the card shrinks
    // to 380 - 72 = 308 px.
    QTest::newRow("race in a narrow space") << &raceResultCard << 380 << 380.0 - 2 * 36 << true << 4
                                            << 2 + 28 + 16.5 + 4 + 28.0 << 40.0;
    QTest::newRow("dictionary: two columns, 18 px values") << &dictionaryResultCard << 900 << 420.0 << true << 2
                                                           << 2 + 28 + 16.5 + 4 + 18.0 << 40.0;
    QTest::newRow("fruit: 24 px values") << &fruitResultCard << 900 << 448.0 << true << 2
                                         << 2 + 28 + 16.5 + 4 + 24.0 << 40.0;
    // A tile is 2 + 24 + 18 + 0 + 36 = 80 px high and a button 10 + 21 + 10 + 2 = 43 px.
    QTest::newRow("bird: no badge, its own tiles and buttons") << &birdResultCard << 900 << 512.0 << false << 2
                                                               << 2 + 24 + 18 + 0 + 36.0 << 10 + 21 + 10 + 2.0;
    QTest::newRow("underwater") << &underwaterResultCard << 900 << 576.0 << false << 2 << 2 + 24 + 18 + 0 + 36.0
                                << 10 + 21 + 10 + 2.0;
}

void GameWidgetsTest::resultsCardLaysOutItsPartsFromTheLook()
{
    QFETCH(const ResultsCardLook *, look);
    QFETCH(int, width);
    QFETCH(qreal, cardWidth);
    QFETCH(bool, badge);
    QFETCH(int, columns);
    QFETCH(qreal, tileHeight);
    QFETCH(qreal, buttonHeight);
    QWidget *host = makeHost({width, 900});
    ResultsCard *card = makeCard(*look, host);
    // The widget fills the host, while cardRect() is the visible card centred inside it. Both
    // start at (0, 0), so their coordinates agree with the host's.
    card->setGeometry(host->rect());
    host->show();
    // During the entry the card is shifted, so its parts are measured after it.
    m_time->advance(look->fadeInMs + 20);
    const QRectF c = card->cardRect();
    QCOMPARE(c.width(), cardWidth);
    // The left edge is rounded to a whole pixel first. For 900 and 420 that is 240, and the centre
    // is 240 + 210 = 450.
    QCOMPARE(c.center().x(), std::round((width - cardWidth) / 2) + cardWidth / 2);
    const qreal bw = look->card.borderWidth;
    QCOMPARE(card->badgeRect().isNull(), !badge);
    // Runs down the card from the inside of its top border; a part that is left out adds neither
    // its height nor its gap.
    qreal y = c.top() + bw + look->padding.top();
    if (badge) {
        QCOMPARE(card->badgeRect().size(), QSizeF(64, 64));
        QCOMPARE(card->badgeRect().top(), y);
        QCOMPARE(card->badgeRect().center().x(), c.center().x());
        y += 64 + look->badgeGap;
    }
    QCOMPARE(card->headingRect().top(), y);
    QCOMPARE(card->textRect().top(), card->headingRect().bottom() + look->headingGap);
    QCOMPARE(card->statRect(0).top(), card->textRect().bottom() + look->textGap);
    QCOMPARE(card->statRect(0).left(), c.left() + bw + look->padding.left());
    QCOMPARE(card->statRect(0).height(), tileHeight);
    // The grid: `columns` tiles to a row, gridGap apart, as wide as the content.
    QCOMPARE(card->statRect(columns - 1).top(), card->statRect(0).top());
    QCOMPARE(card->statRect(1).left() - card->statRect(0).right(), look->gridGap);
    QCOMPARE(card->statRect(columns - 1).right(), c.right() - bw - look->padding.right());
    // With four columns the tiles fill one row and there is no tile with index 4 to ask for.
    if (columns < 4)
        QCOMPARE(card->statRect(columns).top(), card->statRect(0).bottom() + look->gridGap);
    // Tile 3 is in the last row whether there are two columns or four, so the buttons are measured
    // from it.
    QCOMPARE(card->buttonsRect().top(), card->statRect(3).bottom() + look->gridGapBelow);
    QCOMPARE(card->buttonsRect().height(), buttonHeight);
    // Line heights such as 16.5 px make the card's height fractional, so the bottom edge may be
    // off by less than a pixel.
    QVERIFY(std::abs(c.bottom() - (card->buttonsRect().bottom() + look->padding.bottom() + bw)) < 1);
    // Two buttons, each half, gap apart, their faces on the buttons' line.
    const QRect primary = card->primaryButton()->geometry();
    const QRect secondary = card->secondaryButton()->geometry();
    QVERIFY(std::abs(primary.width() - secondary.width()) <= 1);
    QCOMPARE(secondary.left() - primary.right() - 1, int(look->buttonGap));
    // The button widget keeps kRaiseRoom above its face for rising on hover, so its top lies that
    // much above the line of the buttons.
    QCOMPARE(primary.top() + ModernButton::kRaiseRoom, qRound(card->buttonsRect().top()));
}

void GameWidgetsTest::resultsCardColoursFollowTheTheme_data()
{
    QTest::addColumn<const ResultsCardLook *>("look");
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QColor>("cardFill");
    QTest::addColumn<QColor>("cardBorder");
    // Some looks keep a light tile in the dark theme, so this is a column of its own and is not
    // derived from the card's fill.
    QTest::addColumn<QColor>("tileFill");
    QTest::newRow("race, light") << &raceResultCard << Theme::Light << QColor(Qt::white) << QColor(0xe2e8f0)
                                 << QColor(0xf8fafc);
    QTest::newRow("race, dark: the stat-card keeps its light fill")
        << &raceResultCard << Theme::Dark << QColor(0x0f172a) << QColor(0x334155) << QColor(0xf8fafc);
    QTest::newRow("fruit, dark") << &fruitResultCard << Theme::Dark << QColor(0x0f172a) << QColor(0x334155)
                                 << QColor(0xf8fafc);
    QTest::newRow("bird, dark: its own colours") << &birdResultCard << Theme::Dark << QColor(Qt::white)
                                                 << QColor(0x7dd3fc) << QColor(0xf0f9ff);
    QTest::newRow("underwater, light") << &underwaterResultCard << Theme::Light << QColor(Qt::white)
                                       << QColor(0x67e8f9) << QColor(0xecfeff);
}

void GameWidgetsTest::resultsCardColoursFollowTheTheme()
{
    QFETCH(const ResultsCardLook *, look);
    QFETCH(Theme, theme);
    QFETCH(QColor, cardFill);
    QFETCH(QColor, cardBorder);
    QFETCH(QColor, tileFill);
    useTheme(theme);
    QWidget *host = makeHost({900, 800});
    ResultsCard *card = makeCard(*look, host);
    card->setGeometry(host->rect());
    host->show();
    // Longer than the longest fade in these looks, 300 ms, so the colours are read at full
    // opacity.
    m_time->advance(400);
    const QImage image = host->grab().toImage();
    const QRectF c = card->cardRect();
    // Eight pixels in from the left lies in the card's padding, where no text or tile covers the
    // fill.
    const QPoint insideCard(int(c.left()) + 8, int(c.center().y()));
    QVERIFY2(near(image.pixelColor(insideCard), cardFill, 3), qPrintable(describe(image.pixelColor(insideCard))));
    const QPoint onBorder(int(c.center().x()), int(c.top()));
    QVERIFY2(near(image.pixelColor(onBorder), cardBorder, 10), qPrintable(describe(image.pixelColor(onBorder))));
    const QRectF tile = card->statRect(0);
    const QPoint insideTile(int(tile.left()) + 4, int(tile.top()) + 6);
    QVERIFY2(near(image.pixelColor(insideTile), tileFill, 4), qPrintable(describe(image.pixelColor(insideTile))));
    // A size of 0 marks a look without a badge; its empty rectangle would give a meaningless
    // point.
    if (look->badgeSize > 0) {
        const QPoint badgeCorner(int(card->badgeRect().left()) + 8, int(card->badgeRect().top()) + 8);
        QVERIFY(near(image.pixelColor(badgeCorner), raceResultBadgeWin.fill, 3));
    }
}

void GameWidgetsTest::resultsCardButtonsEmitTheirSignals()
{
    QWidget *host = makeHost({900, 800});
    ResultsCard *card = makeCard(raceResultCard, host);
    card->setGeometry(host->rect());
    host->show();
    m_time->advance(400);
    QSignalSpy primary(card, &ResultsCard::primaryClicked);
    QSignalSpy secondary(card, &ResultsCard::secondaryClicked);
    QCOMPARE(card->primaryButton()->text(), QStringLiteral("Race Again"));
    QCOMPARE(card->secondaryButton()->accessibleName(), QStringLiteral("Change Difficulty"));
    QCOMPARE(card->accessibleName(), QStringLiteral("Victory!"));
    // The card paints its text itself, so the description joins the message and the stats in order
    // for assistive technology.
    QCOMPARE(card->accessibleDescription(),
             QStringLiteral("You crossed the finish line!; Score: 240; Streak: 12x; Correct: 24; Errors: 3"));
    QTest::mouseClick(card->primaryButton(), Qt::LeftButton);
    QTest::mouseClick(card->secondaryButton(), Qt::LeftButton);
    // The second click on the same button makes the counts 1 and 2, so signals wired to the wrong
    // button would be noticed.
    QTest::mouseClick(card->secondaryButton(), Qt::LeftButton);
    QCOMPARE(primary.count(), 1);
    QCOMPARE(secondary.count(), 2);
    // The badge shows what it is given.
    card->setBadge(&icons::sadFace, raceResultBadgeLose);
    // Asked for again after setBadge; the point lies near the corner, where the picture does not
    // cover the fill.
    const QPoint badgeCorner(int(card->badgeRect().left()) + 8, int(card->badgeRect().top()) + 8);
    QVERIFY(near(pixel(host, badgeCorner), QColor(0xfff7ed), 3));
    // A null picture takes the badge away altogether, even though the look has room for one.
    card->setBadge(nullptr, raceResultBadgeLose);
    QVERIFY(card->badgeRect().isNull());
}

void GameWidgetsTest::resultsCardFadesInWhenShown_data()
{
    QTest::addColumn<const ResultsCardLook *>("look");
    // Zero stands for a look whose card appears in place without an entry.
    QTest::addColumn<int>("duration");
    QTest::newRow("race, 0.3 s") << &raceResultCard << 300;
    QTest::newRow("dictionary, 0.3 s") << &dictionaryResultCard << 300;
    QTest::newRow("fruit: none") << &fruitResultCard << 0;
    QTest::newRow("bird: none") << &birdResultCard << 0;
    QTest::newRow("underwater: none") << &underwaterResultCard << 0;
}

void GameWidgetsTest::resultsCardFadesInWhenShown()
{
    QFETCH(const ResultsCardLook *, look);
    QFETCH(int, duration);
    QWidget *host = makeHost({900, 800});
    ResultsCard *card = makeCard(*look, host);
    card->setGeometry(host->rect());
    host->show();
    // Where the primary button rests. buttonsRect() leaves out the entry's shift, so this can be
    // computed while the entry is still running.
    const int restTop = qRound(card->buttonsRect().top()) - ModernButton::kRaiseRoom;
    if (duration == 0) {
        QVERIFY(!card->isEntering());
        QCOMPARE(card->primaryButton()->y(), restTop);
        // A graphics effect left on the card would keep every repaint going through an offscreen
        // copy, so none may remain at rest.
        QVERIFY(!card->graphicsEffect());
        return;
    }
    QVERIFY(card->isEntering());
    QCOMPARE(card->entryOffset(), 8.0);
    // The buttons are child widgets and have to be moved along with the painted card, by the same
    // 8 px.
    QCOMPARE(card->primaryButton()->y(), restTop + 8);
    m_time->advance(duration / 2);
    // At half of the time less than half of the 8 px is left, so the motion is fast at first and
    // slows towards its end.
    QVERIFY(card->entryOffset() > 0 && card->entryOffset() < 4);
    m_time->advance(duration / 2 + 20);
    QVERIFY(!card->isEntering());
    QCOMPARE(card->entryOffset(), 0.0);
    QCOMPARE(card->primaryButton()->y(), restTop);
    QVERIFY(!card->graphicsEffect());
    // Shown again: the fade plays again, from the layout's place.
    card->hide();
    card->show();
    QVERIFY(card->isEntering());
    // The button must come back to the same place: a shift added to an already shifted position
    // would build up with each showing.
    m_time->advance(duration + 20);
    QCOMPARE(card->primaryButton()->y(), restTop);
    // A new look in the middle of an entry shows the card in place at once.
    card->hide();
    card->show();
    m_time->advance(duration / 3);
    // The look is the same one as before, so what ends the entry is the call and not a change of
    // values.
    card->setLook(*look);
    QVERIFY(!card->isEntering());
    QVERIFY(!card->graphicsEffect());
    QCOMPARE(card->primaryButton()->y(), restTop);
}

void GameWidgetsTest::resultsCardPlacesAGamesOwnContent()
{
    QWidget *host = makeHost({900, 900});
    ResultsCard *card = makeCard(raceResultCard, host);
    // Has no parent yet; setContent() makes the card its parent and so its owner.
    auto *bars = new QWidget;
    bars->setFixedHeight(70);
    card->setContent(bars);
    card->setGeometry(host->rect());
    host->show();
    m_time->advance(400);
    QCOMPARE(bars->parentWidget(), card);
    const QRectF content = card->contentRect();
    QCOMPARE(content.top(), card->textRect().bottom() + raceResultCard.textGap);
    QCOMPARE(content.height(), 70.0);
    // The card's 420 px less two borders of 1 and two paddings of 28 leave 362.
    QCOMPARE(content.width(), 420.0 - 2 - 2 * 28);
    QCOMPARE(QRectF(bars->geometry()), content);
    // With content in place the stats start contentGap below it, no longer textGap below the
    // message.
    QCOMPARE(card->statRect(0).top(), content.bottom() + raceResultCard.contentGap);
}

void GameWidgetsTest::switchingTheThemeRedrawsEveryWidget()
{
    QWidget *host = makeHost({900, 900});
    auto *group = new DifficultyButtons(fruitDifficultyButtons, threeChoices(), host);
    group->setGeometry(20, 20, 860, 47);
    group->setSelectedId("hard");
    ResultsCard *card = makeCard(fruitResultCard, host);
    card->setGeometry(0, 100, 900, 800);
    host->show();
    QApplication::setActiveWindow(host);
    m_time->advance(400);
    // The first button is unselected, as "hard" is the third. The point is near its left end and
    // at half of its 47 px.
    const QPoint unselected(group->x() + 6, group->y() + 23);
    // The card widget starts at y = 100 in the host, so its own coordinates need that offset.
    const QPoint insideCard(int(card->cardRect().left()) + 8, card->y() + int(card->cardRect().center().y()));
    // Reads what the window already holds. grab() would paint the widgets anew and so hide a
    // missing repaint.
    QImage shown = testing::shownPixels(host);
    QVERIFY(near(shown.pixelColor(unselected), QColor(0xf8fafc), 3));
    QVERIFY(near(shown.pixelColor(insideCard), QColor(Qt::white), 3));

    // What the window shows after the switch, without painting anything anew: the
    // buttons' layer and the card were repainted in the dark colours, nothing restarted.
    useTheme(Theme::Dark);
    // Handles the repaints queued by the theme change without moving time on, so no transition can
    // account for the new colours.
    testing::ManualTime::deliverEvents();
    shown = testing::shownPixels(host);
    QVERIFY2(near(shown.pixelColor(unselected), QColor(0x0f172a), 3), qPrintable(describe(shown.pixelColor(unselected))));
    QVERIFY2(near(shown.pixelColor(insideCard), QColor(0x0f172a), 3), qPrintable(describe(shown.pixelColor(insideCard))));
    QVERIFY(!card->isEntering());
}

void GameWidgetsTest::emojiPicturesStandInForTheGamesEmoji_data()
{
    QTest::addColumn<QString>("emoji");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("hatching chick") << u"\U0001f423"_qs << true;
    QTest::newRow("sport utility vehicle") << u"\U0001f699"_qs << true;
    // The same car with and without U+FE0F: the selector changes how a character is presented and
    // must not stop it from being found.
    QTest::newRow("racing car with presentation selector") << u"\U0001f3ce\ufe0f"_qs << true;
    QTest::newRow("racing car alone") << u"\U0001f3ce"_qs << true;
    QTest::newRow("rocket") << u"\U0001f680"_qs << true;
    QTest::newRow("star") << u"\u2b50"_qs << true;
    QTest::newRow("chequered flag") << u"\U0001f3c1"_qs << true;
    QTest::newRow("a word") << u"Start"_qs << false;
    // The whole text has to be one emoji; two known ones in a row give no picture.
    QTest::newRow("two emoji") << u"\u2b50\u2b50"_qs << false;
}

void GameWidgetsTest::emojiPicturesStandInForTheGamesEmoji()
{
    QFETCH(QString, emoji);
    QFETCH(bool, drawn);
    QCOMPARE(icons::emojiPicture(emoji) != nullptr, drawn);
}

// A value of one lone mark

void GameWidgetsTest::loneMarkValueHasNoDottedCircle_data()
{
    QTest::addColumn<bool>("fruitCard");
    QTest::addColumn<QString>("mark");
    QTest::newRow("bird Typed chip, vowel above") << false << u"\u102d"_qs;
    // Two marks without a base letter, which have to be kept together as one cluster.
    QTest::newRow("bird Typed chip, medial and dot below") << false << u"\u103e\u1037"_qs;
    QTest::newRow("fruit Typed card, vowel above") << true << u"\u102d"_qs;
    QTest::newRow("fruit Typed card, medial and dot below") << true << u"\u103e\u1037"_qs;
}

void GameWidgetsTest::loneMarkValueHasNoDottedCircle()
{
    QFETCH(bool, fruitCard);
    QFETCH(QString, mark);
    // Has to come before a widget uses the font; if loading fails the case ends here and does not
    // measure a substitute font.
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    QWidget *host = makeHost({300, 200});
    QWidget *widget = nullptr;
    // Hides which of the two widgets is under test, so that the measuring below is written once.
    std::function<void(const QString &)> setValue;
    if (fruitCard) {
        auto *card = new StatCard(QStringLiteral("Typed"), QString(), host);
        card->setCentered(true);
        card->setKarenFont(true);
        card->setValueSize(18, 24);
        widget = card;
        setValue = [card](const QString &value) { card->setValue(value); };
    } else {
        auto *chip = new HudStat(QStringLiteral("Typed"), [](Theme) { return birdStatusChip(true); }, host);
        widget = chip;
        setValue = [chip](const QString &value) { chip->setValue(value); };
    }
    widget->setGeometry(20, 20, 200, 120);
    host->show();
    // The label stays in the blank image, so it cancels out when later images are compared with
    // it.
    setValue(QString());
    const QImage blank = widget->grab().toImage();
    // The pixels a value changes from the blank widget.
    const auto ink = [&](const QString &value) {
        // Replaces the value shown before, so the counts do not depend on the order of the calls.
        setValue(value);
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) != blank.pixel(x, y);
        return count;
    };
    const QString circle(QChar(0x25cc));
    const int alone = ink(mark);
    const int onCircle = ink(circle + mark);
    const int circleOnly = ink(circle);
    // If the circle drew nothing the limit below would lose its meaning, so this is checked first.
    QVERIFY(circleOnly > 0);
    // Drawn, but without the circle's ink: a dotted circle before it would draw as much as
    // the mark written on one.
    QVERIFY2(alone > 0 && alone < onCircle - circleOnly / 2,
             qPrintable(QStringLiteral("%1 alone, %2 on a circle, %3 the circle").arg(alone).arg(onCircle).arg(circleOnly)));
}

// Supplies main() with the QApplication that widgets need before the first case runs.
QTEST_MAIN(GameWidgetsTest)
#include "tst_game_widgets.moc"
