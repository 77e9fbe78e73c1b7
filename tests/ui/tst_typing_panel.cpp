/*
 * Drives a shown typing panel through its state struct and checks what the learner would see and
 * hear back: colours in grabbed images, repainted regions, box heights, help text and edit
 * signals. State goes in as a whole through setState, and the learner's edits come back out
 * through textEdited. Each test gets a new panel and a new manual clock, sets a state, steps the
 * clock past the animation it is interested in and then looks at the pixels. A test that wants to
 * change one figure starts from a copy of the panel's current state, so the rest stays as it was.
 */
#include "host/base/resource_store.h"
#include "support/colour_match.h"
#include "support/manual_time.h"
#include "ui/text/fonts.h"
#include "ui/widgets/typing_panel.h"
#include "ui/widgets/typing_text_box.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextLayout>
#include <QPaintEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace velandoria;
using velandoria::testing::holdsColour;
using velandoria::testing::ManualTime;

namespace {

// Collects the regions a widget is asked to repaint.
class PaintRegions : public QObject
{
public:
    // Grows with each paint event and is never cleared, so a collector has to be installed right
    // before the change it watches.
    QRegion region;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        // False passes the event on, so the watched widget still paints itself.
        return false;
    }
};

const QString kTarget = QStringLiteral("က ခ ဂ ဃ င");

// Builds a state from its text parts; an empty highlight becomes no highlight, and with an empty
// rest as well the exercise counts as complete. Figures and progress keep their defaults, so a
// state made here does not carry over those of an earlier one.
TypingPanelState typing(const QString &typed, QList<TypedStretch> stretches, const QString &highlight,
                        const QString &rest)
{
    TypingPanelState state;
    state.typed = typed;
    state.typedStretches = std::move(stretches);
    state.highlight = highlight.isEmpty() ? std::nullopt : std::optional<QString>(highlight);
    state.rest = rest;
    state.complete = highlight.isEmpty() && rest.isEmpty();
    return state;
}

} // namespace

class TypingPanelTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test runs init and cleanup around every test function and around every data row, so the
    // two height rows also start from separate panels.
    void init();
    void cleanup();

    void targetTextBoxesWrongStretchesAndTheHighlightedUnit();
    void shorterFiguresRepaintWhereTheLongerOnesWere();
    void textBoxReportsOnlyTheLearnersEdits();
    void keyTypedIntoTheBoxEndsAComposition();
    void textBoxGrowsWithItsContentUpToItsLimit_data();
    void textBoxGrowsWithItsContentUpToItsLimit();
    void invalidInputTurnsTheBorderRed();
    void progressFillMovesThenTurnsGreenWhenComplete();

private:
    TypingPanel *panel() const { return m_panel.get(); }

    // Declared before the panel, so that the panel is destroyed first here too, as in cleanup.
    std::unique_ptr<ManualTime> m_time;
    std::unique_ptr<TypingPanel> m_panel;
};

void TypingPanelTest::initTestCase()
{
    loadKarenFont(ResourceStore::embedded());
}

void TypingPanelTest::init()
{
    m_time = std::make_unique<ManualTime>();
    m_panel = std::make_unique<TypingPanel>();
    m_panel->resize(1000, 700);
    m_panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
    m_panel->setState(typing({}, {}, QStringLiteral("က"), QStringLiteral(" ခ ဂ ဃ င")));
    // Longer than the 200 and 320 the tests below wait for their own changes, so the first state
    // has settled before a test begins.
    m_time->advance(400);
}

void TypingPanelTest::cleanup()
{
    // The panel goes while its clock still exists.
    m_panel.reset();
    m_time.reset();
}

// The wrong stretch holds the letter that was due, not the one typed: the typed text ends in "ဂ"
// while its stretch says "ခ".
void TypingPanelTest::targetTextBoxesWrongStretchesAndTheHighlightedUnit()
{
    QWidget *scroll = panel()->targetScroll();
    // The image is a grab of the whole panel, so the scroll area's rectangle is mapped into panel
    // coordinates.
    const QRect paragraph(scroll->mapTo(panel(), QPoint(0, 0)), scroll->size());
    // "က " typed right, "ဂ" typed where "ခ" was due, then " " highlighted.
    panel()->setState(typing(QStringLiteral("က ဂ"), {{QStringLiteral("က "), true}, {QStringLiteral("ခ"), false}},
                             QStringLiteral(" "), QStringLiteral("ဂ ဃ င")));
    QImage image = panel()->grab().toImage();
    // Text is matched with 16 and boxes with 0, since glyph edges blend with what lies behind them
    // while a flat fill keeps its exact colour.
    QVERIFY2(holdsColour(image, paragraph, typingPanelInks(Theme::Light).correct, 16),
             "right code points are not green");
    QVERIFY2(holdsColour(image, paragraph, QColor(0xfef2f2), 0), "no box behind the wrong code point");
    QVERIFY2(holdsColour(image, paragraph, QColor(0xef4444), 16), "the wrong code point is not red");
    QVERIFY2(holdsColour(image, paragraph, QColor(0xdbe4ff), 0), "no box behind the highlighted unit");
    QVERIFY2(holdsColour(image, paragraph, QColor(0x748ffc), 0), "no border under the highlighted unit");

    // Complete: no highlight any more.
    panel()->setState(typing(kTarget, {{kTarget, true}}, {}, {}));
    image = panel()->grab().toImage();
    QVERIFY(!holdsColour(image, paragraph, QColor(0xdbe4ff), 0));
    QVERIFY(!holdsColour(image, paragraph, QColor(0xfef2f2), 0));
}

void TypingPanelTest::shorterFiguresRepaintWhereTheLongerOnesWere()
{
    QWidget *header = panel()->findChild<QWidget *>(QStringLiteral("typing-target-header"));
    QVERIFY(header);
    TypingPanelState state = panel()->state();
    state.grossWPM = 155;
    state.accuracy = 100;
    panel()->setState(state);
    m_time->advance(16);
    // Where the longer figures begin: the leftmost ink in the header's right half.
    const QImage before = header->grab().toImage();
    // The header's width stands for "no ink found". The outer loop stops at the first column with
    // a dark pixel, and starting at half the width keeps the heading on the left out of the
    // search.
    int figuresLeft = header->width();
    for (int x = header->width() / 2; x < header->width() && figuresLeft == header->width(); ++x)
        for (int y = 0; y < header->height(); ++y)
            if (before.pixelColor(x, y).red() < 0xc0) {
                figuresLeft = x;
                break;
            }
    QVERIFY(figuresLeft < header->width());
    // Installed after the longer figures were drawn and grabbed. As a local object it is also
    // taken off the header when the test ends.
    PaintRegions painted;
    header->installEventFilter(&painted);
    state.grossWPM = 3;
    state.accuracy = 80;
    panel()->setState(state);
    m_time->advance(16);
    QCOMPARE(panel()->figuresText(), QStringLiteral("3 WPM 80% 0 errors"));
    // The new figures are shorter, so a repaint measured by the new text alone would not reach
    // this point.
    QVERIFY2(painted.region.contains(QPoint(figuresLeft, header->height() / 2)),
             "the left end of the former figures is left on screen");
}

void TypingPanelTest::textBoxReportsOnlyTheLearnersEdits()
{
    // Connected before the state is set, so a signal caused by the program's own change of the
    // text would be counted and fail the check for 0.
    QSignalSpy edits(panel(), &TypingPanel::textEdited);
    panel()->setState(typing(QStringLiteral("က"), {{QStringLiteral("က"), true}}, QStringLiteral(" "),
                             QStringLiteral("ခ ဂ ဃ င")));
    QCOMPARE(panel()->textBox()->text(), QStringLiteral("က"));
    QCOMPARE(edits.size(), 0);

    QTextEdit *editor = panel()->textBox()->editor();
    editor->setFocus();
    QVERIFY(panel()->textBoxHasFocus());
    // The key has to land behind the "က" already in the box for the result to be "ကx".
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("x"));
    QCOMPARE(edits.size(), 1);
    // The signal carries the whole text of the box, not just the new character.
    QCOMPARE(edits.first().first().toString(), QStringLiteral("ကx"));
}

// Keys that reach the box while a pre-edit is open (the input method let them through) end
// the composition: with no input method to commit it, the pre-edit is dropped rather than
// left drawn in a line the cursor has left, where a click would land on a position the
// text does not have.
void TypingPanelTest::keyTypedIntoTheBoxEndsAComposition()
{
    // Qt only warns when a cursor is set to a position outside the text; this turns such a warning
    // during the clicks below into a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QTextCursor")));
    QTextEdit *editor = panel()->textBox()->editor();
    editor->setFocus();
    QInputMethodEvent preedit(QStringLiteral("\u101A\u103D\u200B"), {});
    QApplication::sendEvent(editor, &preedit);
    // A pre-edit lives in the block's layout and not in the document's text; this makes sure one
    // is open before the keys are sent.
    QCOMPARE(editor->document()->firstBlock().layout()->preeditAreaText(), preedit.preeditString());

    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Return);
    QVERIFY(editor->document()->firstBlock().layout()->preeditAreaText().isEmpty());
    // Clicks along the first line, where the pre-edit was drawn, at every 20th pixel.
    for (int x = 0; x < editor->viewport()->width(); x += 20)
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, QPoint(x, 4), 300);
    // U+101A opens the pre-edit, so finding it in the text would mean the composition was
    // committed instead of dropped.
    QVERIFY(!editor->toPlainText().contains(QChar(0x101A)));
}

void TypingPanelTest::textBoxGrowsWithItsContentUpToItsLimit_data()
{
    QTest::addColumn<bool>("compact");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("limit");
    // The smallest heights, 86 and 57, lie 29 apart, about one line of 28.8 px.
    QTest::newRow("two rows, up to 160") << false << 86 << 160;
    QTest::newRow("compact: one row, up to 88") << true << 57 << 88;
}

void TypingPanelTest::textBoxGrowsWithItsContentUpToItsLimit()
{
    QFETCH(bool, compact);
    QFETCH(int, rows);
    QFETCH(int, limit);
    panel()->setCompact(compact);
    TypingTextBox *box = panel()->textBox();
    QCOMPARE(box->height(), rows);
    box->setText(QStringLiteral("က\nခ"));
    QCOMPARE(box->height(), compact ? 86 : 86); // two lines of 28.8 px and the padding
    // Seven lines need about 202 px before padding, more than either limit.
    box->setText(QStringLiteral("က\nခ\nဂ\nဃ\nင\nစ\nဆ"));
    QCOMPARE(box->height(), limit);
    // The box has to shrink back as well as grow.
    box->setText(QString());
    QCOMPARE(box->height(), rows);
}

void TypingPanelTest::invalidInputTurnsTheBorderRed()
{
    TypingTextBox *box = panel()->textBox();
    // The middle of the top edge, away from the corners.
    const QPoint border(box->width() / 2, 0);
    QCOMPARE(box->grab().toImage().pixelColor(border), QColor(0xe2e8f0));
    TypingPanelState state = panel()->state();
    state.inputValid = false;
    panel()->setState(state);
    m_time->advance(200);
    QVERIFY(box->isInvalid());
    QCOMPARE(box->editor()->accessibleDescription(), QStringLiteral("Invalid entry"));
    QCOMPARE(box->grab().toImage().pixelColor(border), QColor(0xef4444));
    QCOMPARE(panel()->helpText(), QStringLiteral("Wrong key - try again"));
}

void TypingPanelTest::progressFillMovesThenTurnsGreenWhenComplete()
{
    QWidget *row = panel()->progressRow();
    const int y = row->height() / 2;
    // Grabs the row anew on each call, so it reads the fill as it is at that moment.
    auto fillAt = [&](int x) { return row->grab().toImage().pixelColor(x, y); };
    TypingPanelState state = panel()->state();
    state.progressPercent = 50;
    panel()->setState(state);
    // With progress at 50, one quarter of the bar lies inside the fill and three quarters lie
    // outside it.
    const int quarter = (row->width() - 50) / 4; // the bar leaves 50 px for the percentage
    // The clock has not moved since the state was set, so the bare track still shows here.
    QCOMPARE(fillAt(quarter + 20), QColor(0xf1f5f9));
    m_time->advance(320);
    QVERIFY(fillAt(quarter).blue() > 0xf0); // brand gradient
    QVERIFY(fillAt(quarter).red() < 0x80);
    QCOMPARE(fillAt(3 * quarter), QColor(0xf1f5f9));

    panel()->setState(typing(kTarget, {{kTarget, true}}, {}, {}));
    // The complete state comes without progress, so it is read back and given 100 in a second
    // step.
    state = panel()->state();
    state.progressPercent = 100;
    panel()->setState(state);
    m_time->advance(320);
    const QColor green = fillAt(3 * quarter);
    QVERIFY(green.green() > green.red() && green.green() > green.blue());
    QCOMPARE(panel()->helpText(), QStringLiteral("Well done! Exercise complete."));
}

QTEST_MAIN(TypingPanelTest)
#include "tst_typing_panel.moc"
