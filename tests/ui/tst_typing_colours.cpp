#include "games/car/race.h"
#include "games/normal/normal_game.h"
#include "host/base/resource_store.h"
#include "lessons/lesson_catalogue.h"
#include "lessons/word_list.h"
#include "ui/text/fonts.h"
#include "ui/text/glyph_shaper.h"
#include "ui/text/shaped_text.h"
#include "ui/text/text_paint.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMap>
#include <QTest>

#include <memory>

using namespace velandoria;

namespace {

const QColor kCorrect(0x10b981);
const QColor kCurrent(0x4263eb);
const QColor kPending(0x94a3b8);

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

QChar stateAt(qsizetype position, qsizetype typed)
{
    return position < typed ? u'c' : position == typed ? u'n' : u'p';
}

// The characters a glyph of the Karen font draws, as its name writes them ("u1062_u103A",
// "u1030.med", "uni25CC"); empty for a name that writes none ("space", "period").
QList<char32_t> namedCharacters(const QString &name)
{
    QList<char32_t> characters;
    for (const QString &part : name.section(u'.', 0, 0).split(u'_')) {
        const QString hex = part.startsWith(u"uni") ? part.mid(3) : part.startsWith(u'u') ? part.mid(1) : QString();
        bool ok = false;
        const uint value = hex.toUInt(&ok, 16);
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

QStringList lessonTexts()
{
    QStringList texts;
    for (const LessonLevel &level : lessonCatalogue)
        for (QStringView exercise : level.exercises)
            texts.append(exercise.toString());
    return texts;
}

QStringList normalGameTextList()
{
    QStringList texts;
    for (QStringView text : normalGameTexts)
        texts.append(text.toString());
    return texts;
}

QStringList racePrompts()
{
    QStringList texts;
    for (const RaceDifficulty &difficulty : raceDifficulties)
        for (QStringView word : difficulty.words)
            texts.append(word.toString());
    return texts;
}

} // namespace

// Typing a text colours it character by character; the font draws a syllable's base and
// marks as glyphs whose order and shapes depend on the whole syllable. For every text a
// learner types, at every typed length, each glyph has to show the state of the characters
// it draws, read from the font's own glyph names, independently of how the program maps
// glyphs to characters.
class TypingColoursTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTypedCharacterIsDrawnTyped_data();
    void everyTypedCharacterIsDrawnTyped();

private:
    std::unique_ptr<GlyphShaper> m_shaper;
};

void TypingColoursTest::initTestCase()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    m_shaper = std::make_unique<GlyphShaper>(QRawFont::fromFont(karenFont(40), QFontDatabase::Myanmar));
    QVERIFY(m_shaper->isValid());
}

void TypingColoursTest::everyTypedCharacterIsDrawnTyped_data()
{
    QTest::addColumn<QStringList>("texts");
    // Glyphs that draw two characters in one shape: while only the first is typed, the
    // glyph cannot show both states.
    QTest::addColumn<QStringList>("ligatures");
    const QStringList words = wordListWords();
    QVERIFY(words.size() > 6000);
    // "ှု" and "ှူ" under a letter, "ြု" in both widths, and "ၢ်".
    QTest::newRow("word list") << words
                               << QStringList{"u103C_u102F.narr", "u103C_u102F.wide", "u103E_u102F", "u103E_u1030",
                                              "u1062_u103A"};
    QTest::newRow("lessons") << lessonTexts() << QStringList{"u103E_u102F", "u1062_u103A"};
    QTest::newRow("normal game") << normalGameTextList() << QStringList{"u103E_u102F", "u1062_u103A"};
    QTest::newRow("race prompts") << racePrompts() << QStringList{"u103E_u102F", "u1062_u103A"};
}

void TypingColoursTest::everyTypedCharacterIsDrawnTyped()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, ligatures);
    const TypingLook look{kCorrect, kCurrent, Qt::transparent, kPending};
    QMap<QString, QString> ligaturesFound; // glyph name, a text it is found in
    QStringList faults;
    for (const QString &text : texts) {
        const ShapedText shaped(*m_shaper, text);
        const QList<ShapedText::Glyph> &glyphs = shaped.glyphs();
        // Which characters each glyph draws, by name, within the shaper's cluster.
        QList<QList<qsizetype>> drawn(glyphs.size());
        QList<bool> claimed(text.size(), false);
        for (qsizetype g = 0; g < glyphs.size(); ++g) {
            const qsizetype start = glyphs[g].cluster;
            qsizetype end = text.size();
            for (qsizetype k = g + 1; k < glyphs.size(); ++k)
                if (glyphs[k].cluster != start) {
                    end = glyphs[k].cluster;
                    break;
                }
            const QString name = m_shaper->glyphName(glyphs[g].id);
            QList<char32_t> characters = namedCharacters(name);
            if (characters.isEmpty() && end - start == 1)
                characters = {text[start].unicode()};
            for (char32_t c : characters) {
                qsizetype at = start;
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
        for (qsizetype i = 0; i < text.size(); ++i)
            if (!claimed[i] && !text[i].isSpace())
                faults.append(QStringLiteral("%1: no glyph draws character %2").arg(text).arg(i));

        for (qsizetype typed = 0; typed <= text.size(); ++typed) {
            const QList<QRgb> colours = shaped.glyphColours(typingPaint(text.size(), typed, false, look));
            for (qsizetype g = 0; g < glyphs.size(); ++g) {
                if (drawn[g].isEmpty())
                    continue;
                QString states;
                for (qsizetype at : drawn[g])
                    if (!states.contains(stateAt(at, typed)))
                        states.append(stateAt(at, typed));
                const QString name = m_shaper->glyphName(glyphs[g].id);
                if (states.size() > 1) {
                    ligaturesFound.insert(name, ligaturesFound.value(name, text));
                    continue;
                }
                if (stateOf(colours[g]) != states[0] && faults.size() < 20)
                    faults.append(QStringLiteral("%1 typed %2: glyph %3 is %4, its characters %5")
                                      .arg(text)
                                      .arg(typed)
                                      .arg(name, stateOf(colours[g]), states));
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    for (auto it = ligaturesFound.cbegin(); it != ligaturesFound.cend(); ++it)
        qInfo("%s, as in %s", qPrintable(it.key()), qPrintable(it.value()));
    QCOMPARE(ligaturesFound.keys(), ligatures);
}

QTEST_MAIN(TypingColoursTest)
#include "tst_typing_colours.moc"
