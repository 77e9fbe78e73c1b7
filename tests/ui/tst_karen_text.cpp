/*
 * Checks how Karen text is shaped, broken into lines, boxed and coloured, first on ShapedText
 * alone and then on pixels and paint events of KarenTextView. The font is loaded once and one
 * shaper is shared by the tests, so the setup has to succeed before anything else runs. Expected
 * glyphs are written as font glyph names with a state letter, and the helpers turn colours and
 * typing positions into the same letters. The texts come from the program's own lessons, games and
 * word list, so new content is covered without new rows. The last test weighs heap use over many
 * font sizes.
 */
#include "games/car/race.h"
#include "games/normal/normal_game.h"
#include "host/base/resource_store.h"
#include "keyboard/text_units.h"
#include "lessons/lesson_catalogue.h"
#include "lessons/word_list.h"
#include "ui/text/fonts.h"
#include "ui/text/glyph_shaper.h"
#include "ui/text/karen_text_view.h"
#include "ui/text/shaped_text.h"
#include "ui/text/text_paint.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMap>
#include <QPaintEvent>
#include <QTest>

#include <malloc.h>

#include <memory>

using namespace velandoria;

namespace {

// The texts of the normal game: the four beginner exercises and this one.
const QString kGameText5 = u"ဂီၤလၢအဂ့ၤ နံၤလၢအဂ့ၤ ဟါလၢအဂ့ၤ နအိၣ်ဆူၣ်အိၣ်ချ့ဧါ ယအိၣ်ဆူၣ်အိၣ်ချ့"_qs;

// Every text a learner is shown: the sixteen exercises and the normal game's fifth text.
QList<std::pair<QString, QString>> shownTexts()
{
    // Each text is paired with a name made of the level's label and the exercise number counted
    // from 1, which the data functions use as the row name.
    QList<std::pair<QString, QString>> texts;
    for (const LessonLevel &level : lessonCatalogue)
        for (int i = 0; i < 4; ++i)
            texts.append({QStringLiteral("%1 %2").arg(level.label).arg(i + 1), level.exercises[i].toString()});
    texts.append({QStringLiteral("normal game 5"), kGameText5});
    return texts;
}

// The three colours must stay opaque and distinct, since stateOf recognises a state by exact
// comparison.
const QColor kCorrect(0x10b981);
const QColor kCurrent(0x4263eb);
const QColor kPending(0x94a3b8);

// The third entry is transparent; the other three are the colours stateOf knows.
TypingLook opaqueLook()
{
    return {kCorrect, kCurrent, Qt::transparent, kPending};
}

// A pixel blended by smoothing matches none of the three and gives '?', which the pixel test
// ignores.
QChar stateOf(QRgb colour)
{
    if (colour == kCorrect.rgba())
        return u'c';
    if (colour == kCurrent.rgba())
        return u'n';
    if (colour == kPending.rgba())
        return u'p';
    return u'?';
}

// With 2 characters typed, positions 0 and 1 give c, 2 gives n and 3 onwards p. When typed equals
// the text's length no position gives n.
QChar stateAt(qsizetype position, qsizetype typed)
{
    return position < typed ? u'c' : position == typed ? u'n' : u'p';
}

// The characters a glyph of the Karen font draws, as its name writes them ("u1062_u103A",
// "u1030.med", "uni25CC"); empty for a name that writes none ("space", "period").
QList<char32_t> namedCharacters(const QString &name)
{
    QList<char32_t> characters;
    // The suffix from the first dot is dropped before splitting: "u1030.med" leaves "u1030" and so
    // 0x1030, while "u1062_u103A" gives two characters.
    for (const QString &part : name.section(u'.', 0, 0).split(u'_')) {
        // The "uni" prefix is tried first because such a name also starts with 'u'; the other way
        // round, "uni25CC" would leave "ni25CC", which is not hexadecimal.
        const QString hex = part.startsWith(u"uni") ? part.mid(3) : part.startsWith(u'u') ? part.mid(1) : QString();
        bool ok = false;
        const uint value = hex.toUInt(&ok, 16);
        // One part that is not a hexadecimal number of at least four digits rejects the whole
        // name, so ordinary words such as "space" give an empty list.
        if (!ok || hex.size() < 4)
            return {};
        characters.append(char32_t(value));
    }
    return characters;
}

QStringList wordListWords()
{
    QStringList words;
    for (const WordListEntry &entry : loadWordList(ResourceStore::embedded()))
        words.append(entry.word);
    return words;
}

// Accepts a container whose elements convert to QStringView and makes owned copies, as the test
// data columns hold QStringList.
template <typename Texts>
QStringList toStrings(const Texts &texts)
{
    QStringList strings;
    for (QStringView text : texts)
        strings.append(text.toString());
    return strings;
}

// Flattens the levels into one list; everyTypedCharacterIsDrawnTyped takes a whole list as one
// row.
QStringList lessonTexts()
{
    QStringList texts;
    for (const LessonLevel &level : lessonCatalogue)
        texts += toStrings(level.exercises);
    return texts;
}

QStringList racePrompts()
{
    QStringList texts;
    for (const RaceDifficulty &difficulty : raceDifficulties)
        texts += toStrings(difficulty.words);
    return texts;
}

// The left and right of what a glyph covers: its advance, or its ink when it has none.
std::pair<qreal, qreal> extent(const ShapedText::Glyph &glyph)
{
    if (glyph.advance > 0)
        return {glyph.penX, glyph.penX + glyph.advance};
    // The ink rectangle is relative to the glyph's position, so the position is added to get
    // coordinates in the layout.
    return {glyph.position.x() + glyph.ink.left(), glyph.position.x() + glyph.ink.right()};
}

// The width of a text on one line.
qreal naturalWidth(const GlyphShaper &shaper, const QString &text)
{
    ShapedText shaped(shaper, text);
    // The line is far wider than the texts measured here, so nothing wraps and the first line
    // holds the whole text.
    shaped.layout(1e6, 60);
    return shaped.lines().isEmpty() ? 0 : shaped.lines().first().width;
}

// Adds up the regions of the paint events sent to the object it is installed on. The region only
// grows, so a test clears it before the step it wants to measure.
struct PaintSpy : QObject {
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false passes the event on, so the watched widget still paints.
        return false;
    }
};

} // namespace

class KarenTextTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void shownTextsKeepEveryMarkOnItsBase_data();
    void shownTextsKeepEveryMarkOnItsBase();
    void eachGlyphTakesTheStateOfItsCharacter_data();
    void eachGlyphTakesTheStateOfItsCharacter();
    void everyTypedCharacterIsDrawnTyped_data();
    void everyTypedCharacterIsDrawnTyped();
    void aRangeBoxSpansTheGlyphsOfItsCharacters_data();
    void aRangeBoxSpansTheGlyphsOfItsCharacters();
    void linesBreakOnlyAfterBlanks_data();
    void linesBreakOnlyAfterBlanks();
    void aWordWiderThanTheLineBreaksBetweenGraphemeClusters();
    void letterSpacingKeepsMarksOnTheirBases();
    void viewDrawsEachGlyphInItsColour_data();
    void viewDrawsEachGlyphInItsColour();
    void viewDrawsRangeBoxesBehindTheText();
    void viewRepaintsEveryGlyphWhoseColourChanges();
    void everySizeOfAFaceSharesItsShapingTables();

private:
    // Built in initTestCase from m_font's raw font. Tests that make their own ShapedText use it,
    // and the view tests use it to look up glyph names.
    std::unique_ptr<GlyphShaper> m_shaper;
    // The view tests hand this same font to the view, so the glyph ids they read back can be named
    // by m_shaper.
    QFont m_font;
};

// Qt Test runs this before the test functions and runs none of them if it fails, so they can use
// m_shaper without checking it. The font has to be loaded before karenFont is asked for it.
void KarenTextTest::initTestCase()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    m_font = karenFont(40);
    m_shaper = std::make_unique<GlyphShaper>(QRawFont::fromFont(m_font, QFontDatabase::Myanmar));
    QVERIFY(m_shaper->isValid());
    // The mark test detects a stranded mark by the dotted circle's glyph id. If the font had no
    // such glyph, that comparison would find nothing.
    QVERIFY(m_shaper->glyphFor(0x25CC) != 0);
}

void KarenTextTest::shownTextsKeepEveryMarkOnItsBase_data()
{
    // The second column says whether the marks are expected to sit on bases. The false rows show
    // that the check can fail at all.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("onBases");
    for (const auto &[name, text] : shownTexts())
        QTest::newRow(qPrintable(name)) << text << true;
    // What the check finds: a mark without its base, as a colour change inside a syllable
    // used to make of "ကှ", and a mark on a blank.
    QTest::newRow("lone medial") << u"ှ"_qs << false;
    QTest::newRow("medial after a blank") << u"က ှ"_qs << false;
}

// Lays the text out on one line and looks at the glyphs without an advance, the marks. One mark
// off its base makes the whole text count as not on its bases.
void KarenTextTest::shownTextsKeepEveryMarkOnItsBase()
{
    QFETCH(QString, text);
    QFETCH(bool, onBases);
    ShapedText shaped(*m_shaper, text);
    shaped.layout(1e6, 60);
    const QList<ShapedText::Glyph> &glyphs = shaped.glyphs();
    const quint32 circle = m_shaper->glyphFor(0x25CC);
    const quint32 blank = m_shaper->glyphFor(u' ');
    bool allOnBases = true;
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        // Glyph 0 is the font's missing-glyph shape, so it fails the test whichever result the row
        // expects.
        QVERIFY2(glyphs[g].id != 0, "a character the font lacks");
        QVERIFY2(glyphs[g].id != circle, qPrintable(QStringLiteral("a dotted circle at %1").arg(glyphs[g].cluster)));
        if (glyphs[g].advance > 0)
            continue;
        // A mark's ink lies over the last glyph before it that has an advance: its base.
        qsizetype base = g - 1;
        // Marks can be stacked, so other glyphs without an advance are stepped over. A mark with
        // no base before it ends at -1, as in the "lone medial" row.
        while (base >= 0 && glyphs[base].advance <= 0)
            --base;
        const QRectF ink = glyphs[g].ink.translated(glyphs[g].position);
        // The index is tested before the base is read. The overlap is horizontal only: a base with
        // pen 10 and advance 20 needs ink that reaches right of 10 and starts left of 30.
        allOnBases = allOnBases && base >= 0 && glyphs[base].id != blank
                     && ink.right() > glyphs[base].penX && ink.left() < glyphs[base].penX + glyphs[base].advance;
    }
    QCOMPARE(allOnBases, onBases);
}

void KarenTextTest::eachGlyphTakesTheStateOfItsCharacter_data()
{
    // Glyphs in drawing order by name: c typed, n at the typing position, p pending.
    QTest::addColumn<QString>("text");
    // The number of characters typed, not of glyphs: in the first word the characters at 2 and 3
    // share one glyph.
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("glyphs");
    QTest::newRow("ka-hha-aa: nothing") << u"ကှၢ်"_qs << 0 << "u1000=n u103E=p u1062_u103A=p";
    QTest::newRow("ka-hha-aa: base") << u"ကှၢ်"_qs << 1 << "u1000=c u103E=n u1062_u103A=p";
    QTest::newRow("ka-hha-aa: medial") << u"ကှၢ်"_qs << 2 << "u1000=c u103E=c u1062_u103A=n";
    // The ligature joins a typed and an untyped character: it waits for both.
    QTest::newRow("ka-hha-aa: half the ligature") << u"ကှၢ်"_qs << 3 << "u1000=c u103E=c u1062_u103A=n";
    QTest::newRow("ka-hha-aa: all") << u"ကှၢ်"_qs << 4 << "u1000=c u103E=c u1062_u103A=c";
    // The medial is drawn before its base.
    QTest::newRow("pa-ra: nothing") << u"ပြ"_qs << 0 << "u103C=p u1015=n";
    // One character typed is the base at position 0, yet its glyph comes second, so the c stands
    // after the n.
    QTest::newRow("pa-ra: base") << u"ပြ"_qs << 1 << "u103C=n u1015=c";
    QTest::newRow("pa-ra: all") << u"ပြ"_qs << 2 << "u103C=c u1015=c";
    QTest::newRow("sha-uu-na: nothing") << u"ဆူၣ်"_qs << 0 << "u1006=n u1030.med=p u1063=p u103A=p";
    QTest::newRow("sha-uu-na: base") << u"ဆူၣ်"_qs << 1 << "u1006=c u1030.med=n u1063=p u103A=p";
    QTest::newRow("sha-uu-na: vowel") << u"ဆူၣ်"_qs << 2 << "u1006=c u1030.med=c u1063=n u103A=p";
    QTest::newRow("sha-uu-na: tone") << u"ဆူၣ်"_qs << 3 << "u1006=c u1030.med=c u1063=c u103A=n";
    QTest::newRow("sha-uu-na: all") << u"ဆူၣ်"_qs << 4 << "u1006=c u1030.med=c u1063=c u103A=c";
    // A letter or medial takes another form from the marks after it: the form stands for
    // the same character.
    QTest::newRow("ra-u-ke: base") << u"ရုၤ"_qs << 1 << "u101B.alt=c u102F.med=n u1064=p";
    QTest::newRow("ra-u-ke: vowel") << u"ရုၤ"_qs << 2 << "u101B.alt=c u102F.med=c u1064=n";
    QTest::newRow("kha-ra-i: base") << u"ခြိ"_qs << 1 << "u103C.alt.narr=n u1001=c u102D=p";
    QTest::newRow("kha-ra-i: medial") << u"ခြိ"_qs << 2 << "u103C.alt.narr=c u1001=c u102D=n";
    QTest::newRow("na-uu: base") << u"နူ"_qs << 1 << "u1014.alt=c u1030.med=n";
    // Further into a text, the characters are counted from the text's start.
    QTest::newRow("pa-ra after a word") << u"က ပြ"_qs << 3 << "u1000=c space=c u103C=n u1015=c";
    QTest::newRow("ka-hha-aa after a word") << u"ပြ ကှၢ်"_qs << 5 << "u103C=c u1015=c space=c u1000=c u103E=c u1062_u103A=n";
}

// Writes each glyph as name=state and compares the whole row as one string, so a failure shows the
// order, the forms and the colours together.
void KarenTextTest::eachGlyphTakesTheStateOfItsCharacter()
{
    QFETCH(QString, text);
    QFETCH(int, typed);
    QFETCH(QString, glyphs);
    const ShapedText shaped(*m_shaper, text);
    // The text is not laid out first, because the colours follow from the characters each glyph
    // stands for and not from lines. They come in the order of glyphs(), so one index serves both
    // lists.
    const QList<QRgb> colours = shaped.glyphColours(typingPaint(text.size(), typed, false, opaqueLook()));
    QStringList actual;
    for (qsizetype g = 0; g < shaped.glyphs().size(); ++g)
        actual.append(m_shaper->glyphName(shaped.glyphs()[g].id) + u'=' + stateOf(colours[g]));
    QCOMPARE(actual.join(u' '), glyphs);
}

// Typing a text colours it character by character; the font draws a syllable's base and
// marks as glyphs whose order and shapes depend on the whole syllable. For every text a
// learner types, at every typed length, each glyph has to show the state of the characters
// it draws, read from the font's own glyph names, independently of how the program maps
// glyphs to characters.
void KarenTextTest::everyTypedCharacterIsDrawnTyped_data()
{
    QTest::addColumn<QStringList>("texts");
    // Glyphs that draw two characters in one shape: while only the first is typed, the
    // glyph cannot show both states.
    QTest::addColumn<QStringList>("ligatures");
    const QStringList words = wordListWords();
    // A word list that loaded only in part would otherwise pass with little tested.
    QVERIFY(words.size() > 6000);
    // "ှု" and "ှူ" under a letter, "ြု" in both widths, and "ၢ်".
    QTest::newRow("word list") << words
                               << QStringList{"u103C_u102F.narr", "u103C_u102F.wide", "u103E_u102F", "u103E_u1030",
                                              "u1062_u103A"};
    // The ligature names must be in ascending order, as they are compared with the sorted keys of
    // a map. A ligature that is missing and one that is new both fail the row, so changed texts
    // can require a changed list.
    QTest::newRow("lessons") << lessonTexts() << QStringList{"u103E_u102F", "u1062_u103A"};
    QTest::newRow("normal game") << toStrings(normalGameTexts) << QStringList{"u103E_u102F", "u1062_u103A"};
    QTest::newRow("race prompts") << racePrompts() << QStringList{"u103E_u102F", "u1062_u103A"};
}

// For each text, first works out from glyph names which characters each glyph draws, then compares
// the colours at each typed length with the states of those characters. Glyphs caught between two
// states are collected apart and compared with the row's list at the end.
void KarenTextTest::everyTypedCharacterIsDrawnTyped()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ligatures);
    const TypingLook look = opaqueLook();
    QMap<QString, QString> ligaturesFound; // glyph name, a text it is found in
    QStringList faults;
    for (const QString &text : texts) {
        const ShapedText shaped(*m_shaper, text);
        const QList<ShapedText::Glyph> &glyphs = shaped.glyphs();
        // Which characters each glyph draws, by name, within the shaper's cluster.
        QList<QList<qsizetype>> drawn(glyphs.size());
        // Marks characters already assigned to a glyph, so that a character occurring twice in a
        // cluster goes to two glyphs and not twice to one position.
        QList<bool> claimed(text.size(), false);
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            // A glyph's cluster runs from its own start to the start of the next glyph with
            // another cluster, or to the end of the text. If both glyphs of "ပြ" have cluster 0,
            // the range is 0 to 2 and u103C finds position 1 although it is drawn first.
            const qsizetype start = glyphs[g].cluster;
            qsizetype end = text.size();
            for (qsizetype k = g + 1; k < glyphs.size(); ++k)
                if (glyphs[k].cluster != start) {
                    end = glyphs[k].cluster;
                    break;
                }
            const QString name = m_shaper->glyphName(glyphs[g].id);
            QList<char32_t> characters = namedCharacters(name);
            // A name such as "space" tells no character, but a cluster of one character leaves no
            // doubt which it is.
            if (characters.isEmpty() && end - start == 1)
                characters = {text[start].unicode()};
            for (char32_t c : characters) {
                qsizetype at = start;
                // Takes the first unclaimed place in the cluster that holds the character;
                // reaching the end means the name and the text disagree.
                while (at < end && (claimed[at] || text[at].unicode() != c))
                    ++at;
                if (at == end) {
                    faults.append(QStringLiteral("%1: glyph %2 draws no character of its cluster").arg(text, name));
                    continue;
                }
                claimed[at] = true;
                drawn[g].append(at);
            }
        }
        // The reverse check: a character that no glyph claimed is a fault, except for blanks,
        // which need not be drawn.
        for (qsizetype i = 0; i < text.size(); ++i)
            if (!claimed[i] && !text[i].isSpace())
                faults.append(QStringLiteral("%1: no glyph draws character %2").arg(text).arg(i));

        // Runs up to and including the full length, so a text of 4 characters is checked at 5
        // typed lengths, from untouched to finished.
        for (qsizetype typed = 0; typed <= text.size(); ++typed) {
            const QList<QRgb> colours = shaped.glyphColours(typingPaint(text.size(), typed, false, look));
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                // Nothing is known of what such a glyph draws, so no state can be expected of it.
                if (drawn[g].isEmpty())
                    continue;
                QString states;
                // Collects the distinct states. For a ligature over positions 2 and 3, 2 typed
                // gives n and p, 3 typed gives c and n, and 4 typed gives c alone.
                for (qsizetype at : drawn[g])
                    if (!states.contains(stateAt(at, typed)))
                        states.append(stateAt(at, typed));
                const QString name = m_shaper->glyphName(glyphs[g].id);
                if (states.size() > 1) {
                    // Keeps the text already stored under this name, so the report shows the first
                    // one found.
                    ligaturesFound.insert(name, ligaturesFound.value(name, text));
                    continue;
                }
                // State faults are no longer added once the list holds 20, because one wrong
                // mapping could repeat over thousands of words and lengths.
                if (stateOf(colours[g]) != states[0] && faults.size() < 20)
                    faults.append(QStringLiteral("%1 typed %2: glyph %3 is %4, its characters %5")
                                      .arg(text)
                                      .arg(typed)
                                      .arg(name, stateOf(colours[g]), states));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    // Prints an example for each ligature, which helps when the expected list has to be changed.
    for (auto it = ligaturesFound.cbegin(); it != ligaturesFound.cend(); ++it)
        qInfo("%s, as in %s", qPrintable(it.key()), qPrintable(it.value()));
    QCOMPARE(ligaturesFound.keys(), ligatures);
}

void KarenTextTest::aRangeBoxSpansTheGlyphsOfItsCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    // The end is exclusive: 1 to 2 is the second character alone. In the row over two lines, 6 to
    // 11 takes the ligature at 6 and 7, the blank at 8, and the medial and base at 9 and 10.
    QTest::addColumn<int>("end");
    QTest::addColumn<QStringList>("glyphs"); // the glyphs inside the box, per line
    QTest::newRow("a medial under its base") << u"ကှၢ်"_qs << 1 << 2 << QStringList{"u103E"};
    QTest::newRow("the first half of a ligature") << u"ကှၢ်"_qs << 2 << 3 << QStringList{"u1062_u103A"};
    QTest::newRow("a base inside its medial") << u"ပြ"_qs << 0 << 1 << QStringList{"u1015"};
    QTest::newRow("a medial before its base") << u"ပြ"_qs << 1 << 2 << QStringList{"u103C"};
    QTest::newRow("vowel and tone") << u"ဆူၣ်"_qs << 1 << 3 << QStringList{"u1030.med u1063"};
    // The blank ends the first line.
    QTest::newRow("a range over two lines") << u"ကှၢ်ကှၢ် ပြပြ"_qs << 6 << 11
                                            << QStringList{"u1062_u103A space", "u103C u1015"};
}

// Rebuilds each expected rectangle from the glyphs that fall in the range and compares it with
// boxRects, one rectangle for each line the range touches.
void KarenTextTest::aRangeBoxSpansTheGlyphsOfItsCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QStringList, glyphs);
    ShapedText shaped(*m_shaper, text);
    shaped.layout(130, 60); // one word a line
    RangeBox box;
    box.start = start;
    box.end = end;
    box.paddingX = 2;
    box.paddingY = 1;
    box.bottomBorderWidth = 2;
    const QList<QRectF> rects = shaped.boxRects(box);
    QCOMPARE(rects.size(), glyphs.size());
    const QRawFont &font = shaped.font();
    for (qsizetype line = 0; line < rects.size(); ++line) {
        // The extremes start inside out, so the first glyph in the range sets both edges.
        qreal left = 1e9;
        qreal right = -1e9;
        QStringList inside;
        const ShapedText::Line &l = shaped.lines()[rects.size() == 1 ? 0 : line];
        for (qsizetype g = l.glyphStart; g < l.glyphEnd; ++g) {
            const ShapedText::Glyph &glyph = shaped.glyphs()[g];
            // A glyph counts as soon as one of its characters is in the range, which is why half a
            // ligature is given the whole glyph.
            if (!ShapedText::shows(glyph, start, end))
                continue;
            inside.append(m_shaper->glyphName(glyph.id));
            left = std::min(left, extent(glyph).first);
            right = std::max(right, extent(glyph).second);
        }
        QCOMPARE(inside.join(u' '), glyphs[line]);
        // Padding outside the glyphs, the border below the bottom padding, on whole pixels.
        const QRectF rect = rects[line];
        // A left edge at 10.3 less 2 of padding is 8.3, which rounds to 8.
        QCOMPARE(rect.left(), std::round(left - 2));
        QCOMPARE(rect.right(), std::round(right + 2));
        QCOMPARE(rect.top(), std::round(l.baseline - font.ascent() - 1));
        // The border is added after rounding, so it stays exactly 2 pixels: a padded bottom of
        // 53.4 becomes 53 and the box ends at 55.
        QCOMPARE(rect.bottom(), std::round(l.baseline + font.descent() + 1) + 2);
    }
}

void KarenTextTest::linesBreakOnlyAfterBlanks_data()
{
    QTest::addColumn<QString>("text");
    for (const auto &[name, text] : shownTexts())
        QTest::newRow(qPrintable(name)) << text;
}

// Lays the same text out at many widths and checks at each that the lines cover the text without
// gaps, start at words, fit the width and are filled as far as possible.
void KarenTextTest::linesBreakOnlyAfterBlanks()
{
    QFETCH(QString, text);
    ShapedText shaped(*m_shaper, text);
    const QList<ShapedText::Glyph> &glyphs = shaped.glyphs();
    // The widest word decides how narrow the lines can be without breaking a word.
    qreal widest = 0;
    for (const QString &word : text.split(u' '))
        widest = std::max(widest, naturalWidth(*m_shaper, word));
    // Starts at the widest word rounded up, since a narrower line would have to break that word,
    // which another test covers. Steps of 7 pixels move the breaks through many positions.
    for (int width = int(std::ceil(widest)); width < 2400; width += 7) {
        shaped.layout(width, 60, Qt::AlignHCenter);
        const QList<ShapedText::Line> &lines = shaped.lines();
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.first().textStart, 0);
        QCOMPARE(lines.last().textEnd, text.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const ShapedText::Line &line = lines[i];
            // The small allowance absorbs rounding in the sum of fractional advances.
            QVERIFY2(line.width <= width + 0.01, qPrintable(QStringLiteral("line %1 at width %2").arg(i).arg(width)));
            for (qsizetype g = line.glyphStart; g < line.glyphEnd; ++g)
                QVERIFY(glyphs[g].bounds.intersects(line.bounds));
            if (i == 0)
                continue;
            // Together with the checks on the first start and last end, this shows that no
            // character is lost or repeated between lines.
            QCOMPARE(line.textStart, lines[i - 1].textEnd);
            QVERIFY2(text[line.textStart - 1] == u' ' && text[line.textStart] != u' ',
                     qPrintable(QStringLiteral("line %1 at width %2 starts inside a word").arg(i).arg(width)));
            // It starts a line only because it did not fit on the one before.
            const qsizetype wordEnd = text.indexOf(u' ', line.textStart);
            // Measures from the start of the previous line to the end of this line's first word.
            // With "aa bb " before "cc dd", that is "aa bb cc", which must be too wide. The last
            // word has no blank after it, so the text's end is used.
            const qsizetype previous = lines[i - 1].textStart;
            QVERIFY(naturalWidth(*m_shaper, text.mid(previous, (wordEnd < 0 ? text.size() : wordEnd) - previous)) > width);
        }
    }
}

void KarenTextTest::aWordWiderThanTheLineBreaksBetweenGraphemeClusters()
{
    const QString word = u"ကညီနံၣ်ထီၣ်သီကွၢ်ဝဲဒၣ်တၢ်ဆၢကတီၢ်တကတီၢ်"_qs;
    const QString text = u"က "_qs + word + u" ခ"_qs;
    QList<qsizetype> clusterStarts;
    qsizetype at = 0;
    // The clusters come in text order without gaps, so adding up their lengths gives where each
    // one starts.
    for (const QString &cluster : splitClusters(text)) {
        clusterStarts.append(at);
        at += cluster.size();
    }
    ShapedText shaped(*m_shaper, text);
    // The layout is repeated on the same object, so each width must fully replace the lines of the
    // one before.
    for (int width : {40, 90, 150, 260}) {
        shaped.layout(width, 60);
        const QList<ShapedText::Line> &lines = shaped.lines();
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines[0].textEnd, 2); // "က ", then the word from the start of a line
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const ShapedText::Line &line = lines[i];
            QVERIFY2(clusterStarts.contains(line.textStart), qPrintable(QString::number(i)));
            // True when the line's end is the start of the very next cluster. Such a line may be
            // too wide, as it cannot be broken further. The text's end is not in the list, so the
            // last line never gets this exception and has to fit.
            const bool oneCluster = clusterStarts.indexOf(line.textStart) + 1 == clusterStarts.indexOf(line.textEnd);
            QVERIFY(line.width <= width + 0.01 || oneCluster);
        }
    }
}

// Shapes one text with and without a spacing of 3 pixels and compares glyph by glyph; the shift of
// a glyph tells how many clusters the spacing was added for.
void KarenTextTest::letterSpacingKeepsMarksOnTheirBases()
{
    const QString text = u"ကှၢ် ပြ ဆူၣ် ကျိၣ်"_qs;
    ShapedText plain(*m_shaper, text);
    ShapedText spaced(*m_shaper, text, 3);
    plain.layout(2000, 60);
    spaced.layout(2000, 60);
    QList<qsizetype> clusterStarts;
    qsizetype at = 0;
    for (const QString &cluster : splitClusters(text)) {
        clusterStarts.append(at);
        at += cluster.size();
    }
    // The loop pairs glyphs by index, so spacing must not change how many there are.
    QCOMPARE(spaced.glyphs().size(), plain.glyphs().size());
    for (qsizetype g = 1; g < plain.glyphs().size(); ++g) {
        const ShapedText::Glyph &a = plain.glyphs()[g];
        const ShapedText::Glyph &b = spaced.glyphs()[g];
        // Spacing before every grapheme cluster but the first, none between a base and its marks.
        const qsizetype clustersBefore =
            std::upper_bound(clusterStarts.cbegin(), clusterStarts.cend(), a.first) - clusterStarts.cbegin() - 1;
        // With cluster starts 0, 4 and 5, a glyph whose first is 5 has 3 starts at or before it,
        // so 2 clusters precede it and it moves by 6 pixels.
        QCOMPARE(b.position.x() - a.position.x(), 3.0 * clustersBefore);
    }
    // There is one space fewer than there are clusters: none is added after the last.
    QCOMPARE(spaced.lines().first().width - plain.lines().first().width, 3.0 * (clusterStarts.size() - 1));
}

void KarenTextTest::viewDrawsEachGlyphInItsColour_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typed");
    QTest::addColumn<QString>("glyphs");
    QTest::newRow("ka-hha-aa: base") << u"ကှၢ်"_qs << 1 << "u1000=c u103E=n u1062_u103A=p";
    QTest::newRow("ka-hha-aa: medial") << u"ကှၢ်"_qs << 2 << "u1000=c u103E=c u1062_u103A=n";
    QTest::newRow("pa-ra: base") << u"ပြ"_qs << 1 << "u103C=n u1015=c";
    QTest::newRow("sha-uu-na: vowel") << u"ဆူၣ်"_qs << 2 << "u1006=c u1030.med=c u1063=n u103A=p";
    QTest::newRow("ra-u-ke: base") << u"ရုၤ"_qs << 1 << "u101B.alt=c u102F.med=n u1064=p";
    QTest::newRow("kha-ra-i: medial") << u"ခြိ"_qs << 2 << "u103C.alt.narr=c u1001=c u102D=n";
}

// Goes past the computed colours to the pixels: grabs the view as an image and looks for the state
// colours inside each glyph's ink. It repeats some of the syllables that
// eachGlyphTakesTheStateOfItsCharacter checks without drawing.
void KarenTextTest::viewDrawsEachGlyphInItsColour()
{
    QFETCH(QString, text);
    QFETCH(int, typed);
    QFETCH(QString, glyphs);
    KarenTextView view;
    view.setTextFont(m_font, 80);
    view.setText(text);
    view.setLook(opaqueLook());
    view.setProgress(typed, false);
    view.resize(300, view.heightForWidth(300));
    const QImage image = view.grab().toImage();
    // The glyph positions are those of the view's own layout, which exists once it has been sized
    // and grabbed. No margins are set, so they are used as image coordinates directly.
    const ShapedText &shaped = view.shapedText();
    const QStringList expected = glyphs.split(u' ');
    QCOMPARE(shaped.glyphs().size(), expected.size());
    for (qsizetype g = 0; g < expected.size(); ++g) {
        // The pixels of this glyph's ink where no other glyph has ink.
        const ShapedText::Glyph &glyph = shaped.glyphs()[g];
        // The rectangles are rounded outwards, so a neighbour's smoothed edge is cut away along
        // with its ink.
        QRegion own(glyph.ink.translated(glyph.position).toAlignedRect());
        for (qsizetype k = 0; k < expected.size(); ++k)
            if (k != g)
                own -= shaped.glyphs()[k].ink.translated(shaped.glyphs()[k].position).toAlignedRect();
        // Gathers each state colour once. A glyph drawn in two colours gives two letters and one
        // drawn in none gives an empty string, and both fail the comparison.
        QString seen;
        for (const QRect &rect : own)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (const QChar state = stateOf(image.pixel(x, y)); state != u'?' && !seen.contains(state))
                        seen.append(state);
        if (own.isEmpty())
            continue; // wholly inside another glyph
        QCOMPARE(m_shaper->glyphName(glyph.id) + u'=' + seen, expected[g]);
    }
}

void KarenTextTest::viewDrawsRangeBoxesBehindTheText()
{
    // A target paragraph: a wrong medial on a red box, the unit to type next highlighted.
    const QString text = u"ကှၢ် ပြ"_qs;
    TextPaint paint;
    // One colour for each of the 7 characters: a typed base, the wrong medial, the two characters
    // of the unit to type, then three pending ones.
    paint.colours = {QColor(0x10b981).rgba(), QColor(0xef4444).rgba(), QColor(0x4263eb).rgba(),
                     QColor(0x4263eb).rgba(), QColor(0x94a3b8).rgba(), QColor(0x94a3b8).rgba(),
                     QColor(0x94a3b8).rgba()};
    // This box covers character 1 alone and the next covers characters 2 and 3, so the two are
    // neighbours within one syllable.
    RangeBox wrong;
    wrong.start = 1;
    wrong.end = 2;
    wrong.fill = QColor(0xfef2f2);
    wrong.radius = 4;
    wrong.paddingX = 1;
    RangeBox unit;
    unit.start = 2;
    unit.end = 4;
    unit.fill = QColor(0xdbe4ff);
    unit.radius = 4;
    unit.paddingX = 2;
    unit.paddingY = 1;
    unit.bottomBorder = QColor(0x748ffc);
    unit.bottomBorderWidth = 2;
    unit.text = QColor(0x4263eb);
    paint.boxes = {wrong, unit};

    KarenTextView view;
    view.setTextFont(m_font, 80);
    view.setAlignment(Qt::AlignLeft);
    view.setText(text);
    view.setPaint(paint);
    view.resize(400, view.heightForWidth(400));
    const QImage image = view.grab().toImage();
    const ShapedText &shaped = view.shapedText();

    // value(0) gives an empty rectangle when there is no box, so the check below fails instead of
    // an index running out of range.
    const QRectF wrongBox = shaped.boxRects(wrong).value(0);
    const QRectF unitBox = shaped.boxRects(unit).value(0);
    QVERIFY(!wrongBox.isEmpty() && !unitBox.isEmpty());
    // Just inside the top of each box, above any ink, and along the unit's bottom border.
    QCOMPARE(QColor(image.pixel(QPointF(wrongBox.center().x(), wrongBox.top() + 2).toPoint())), QColor(0xfef2f2));
    QCOMPARE(QColor(image.pixel(QPointF(unitBox.center().x(), unitBox.top() + 2).toPoint())), QColor(0xdbe4ff));
    QCOMPARE(QColor(image.pixel(QPointF(unitBox.center().x(), unitBox.bottom() - 1).toPoint())), QColor(0x748ffc));
    // The wrong medial's box stays under the medial: beside it the base has no box.
    const ShapedText::Glyph &base = shaped.glyphs()[0];
    QVERIFY(wrongBox.right() < base.penX + base.advance);
    // The pixel in the image's corner stands for the plain background, so the test needs no fixed
    // background colour.
    QCOMPARE(QColor(image.pixel(QPointF(base.penX + 1, wrongBox.top() + 2).toPoint())), QColor(image.pixel(0, 0)));
    const QList<QRgb> colours = shaped.glyphColours(paint);
    QCOMPARE(QColor(colours[0]), QColor(0x10b981));
    QCOMPARE(QColor(colours[1]), QColor(0xef4444));
    // Glyph 2 is the ligature of characters 2 and 3, which have the same colour here.
    QCOMPARE(QColor(colours[2]), QColor(0x4263eb));
    QCOMPARE(QColor(colours.last()), QColor(0x94a3b8));
}

// Types the text one character at a time and checks that the area repainted covers everything that
// changed. Painting more than needed passes; leaving a changed glyph or box unpainted fails.
void KarenTextTest::viewRepaintsEveryGlyphWhoseColourChanges()
{
    const QString text = u"ကှၢ် ပြ ဆူၣ်"_qs;
    KarenTextView view;
    view.setTextFont(m_font, 80);
    // The margins differ from each other, so an update region that ignored the offset or mixed up
    // its sides would miss pixels.
    view.setContentsMargins(5, 3, 4, 0);
    view.setText(text);
    view.setLook(opaqueLook());
    view.resize(900, view.heightForWidth(900));
    view.show();
    // Paint events reach the spy only once the window is exposed, and the spy is installed after
    // that.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    PaintSpy spy;
    view.installEventFilter(&spy);
    const ShapedText &shaped = view.shapedText();
    // The layout counts from the contents area while paint regions count from the widget's corner,
    // so glyph and box rectangles are moved by this offset.
    const QPoint origin = view.contentsRect().topLeft();
    // Reads the view's current paint on each call, so it has to be called both before and after
    // setProgress to get the old and new boxes.
    auto boxes = [&] {
        QRegion region;
        for (const RangeBox &box : view.paint().boxes)
            for (const QRectF &rect : shaped.boxRects(box))
                region += rect.translated(origin).toAlignedRect();
        return region;
    };
    QList<QRgb> before = shaped.glyphColours(view.paint());
    QRegion boxesBefore = boxes();
    for (qsizetype typed = 1; typed <= text.size(); ++typed) {
        // Paints still waiting from the previous step are delivered before the region is cleared;
        // otherwise they could hide a missing update in this one.
        QCoreApplication::processEvents();
        spy.painted = QRegion();
        view.setProgress(typed, typed == text.size());
        // The update arrives through the event loop, so this waits for it.
        QTRY_VERIFY(!spy.painted.isEmpty());
        const QList<QRgb> after = shaped.glyphColours(view.paint());
        // Both sets of boxes count: the old ones have to be erased and the new ones drawn.
        QRegion changed = boxesBefore + boxes();
        for (qsizetype g = 0; g < after.size(); ++g)
            if (after[g] != before[g])
                changed += shaped.glyphs()[g].bounds.translated(origin).toAlignedRect();
        QVERIFY2((changed - spy.painted).isEmpty(), qPrintable(QStringLiteral("after %1 typed").arg(typed)));
        // This step's result becomes the starting point of the next.
        before = after;
        boxesBefore = boxes();
    }
}

QTEST_MAIN(KarenTextTest)
// Screens draw Karen text in many sizes: the shaping tables (about 2 MB for the Karen
// font) are read once for each face, not again for every size, and the bold face still
// shapes with its own.
void KarenTextTest::everySizeOfAFaceSharesItsShapingTables()
{
    // The text is shaped in both faces at each size, and its width shows which tables were used.
    const QString text = u"ကညီကျိာ်"_qs;
    auto heapKb = [] {
        const struct mallinfo2 info = mallinfo2();
        // glibc reports blocks on the heap and blocks mapped on their own separately. Large tables
        // can be of either kind, so both are added.
        return qint64((info.uordblks + info.hblkhd) / 1024);
    };
    // Keeps the shapers alive until the end, so memory held by each one is still in use when the
    // heap is measured again.
    std::vector<std::unique_ptr<GlyphShaper>> shapers;
    auto shapeAt = [&](int pixelSize, bool bold) {
        QFont font = karenFont(pixelSize);
        font.setBold(bold);
        shapers.push_back(std::make_unique<GlyphShaper>(QRawFont::fromFont(font, QFontDatabase::Myanmar)));
        return naturalWidth(*shapers.back(), text);
    };
    // Both faces are shaped once before the first measurement, so the cost of reading their tables
    // is not counted as growth.
    const qreal regular = shapeAt(20, false);
    const qreal bold = shapeAt(20, true);
    QVERIFY(regular > 0 && bold > 0);
    QVERIFY2(bold != regular, "the bold face shaped with the regular face's tables");

    const qint64 before = heapKb();
    // Sizes 12 to 47 are 36 steps with two shapers each, 72 in all. At about 2 MB of tables each
    // that would be some 144 MB, while the limit of 4096 kB leaves roughly 56 kB for each shaper.
    for (int size = 12; size < 48; ++size) {
        QCOMPARE(shapeAt(size, false) > 0, true);
        QCOMPARE(shapeAt(size, true) > 0, true);
    }
    const qint64 grown = heapKb() - before;
    QVERIFY2(grown < 4 * 1024, qPrintable(QStringLiteral("72 shapers took %1 kB").arg(grown)));
}

#include "tst_karen_text.moc"
