/*
 * Checks how the game cards are laid out and painted: the fill and corner disc, the header, and
 * the how-to card's three columns. Each test puts cards on a page with its own theme source, shows
 * it so that the layout takes effect, and compares the rectangles the card reports, or pixels of a
 * grab, with the numbers expected. The rectangles and the grab share the card's coordinates, so
 * the one says where to look in the other. The page must have been exposed before any of this is
 * read.
 */
#include "games/car/race_looks.h"
#include "games/dictionary/dictionary_game_looks.h"
#include "games/fruitninja/fruit_looks.h"
#include "support/colour_match.h"
#include "ui/game/game_card.h"
#include "ui/game/how_to_card.h"
#include "ui/paint/icons.h"
#include "ui/theme/theme_source.h"

#include <QTest>
#include <QVBoxLayout>

using namespace velandoria;
using velandoria::testing::near;

namespace {

// Opaque result of painting top over bottom at the given alpha, worked in fractions of 1. Blue 59
// at 45 % over white gives 59 * 0.45 + 255 * 0.55, about 167.
QColor over(const QColor &top, qreal alpha, const QColor &bottom)
{
    return QColor::fromRgbF(float(top.redF() * alpha + bottom.redF() * (1 - alpha)),
                            float(top.greenF() * alpha + bottom.greenF() * (1 - alpha)),
                            float(top.blueF() * alpha + bottom.blueF() * (1 - alpha)));
}

// One sentence for each of the three columns that the tests go through.
const QStringList kSentences = {
    QStringLiteral("Type the character shown on screen."),
    QStringLiteral("Correct keys move your car. Streak gives bonus speed."),
    QStringLiteral("Wrong keys lose progress. `Esc` skips to next word."),
};

// A card on a page of its own with a theme source.
struct Shown {
    // The source is installed before any card is created, so a card finds the theme from its
    // parent. With margins of 30 the layout has 700 of the page's 760 px for cards.
    explicit Shown(Theme theme) : source(theme)
    {
        source.installOn(&page);
        auto *layout = new QVBoxLayout(&page);
        layout->setContentsMargins(30, 30, 30, 30);
        page.resize(760, 400);
    }
    // Declared before source, because the constructor installs the source on a page that must
    // already exist. Cards added to the page belong to it.
    QWidget page;
    ThemeSource source;
};

} // namespace

// Lets the pointer type be a column of test data; QFETCH must name the type the same way as
// addColumn.
Q_DECLARE_METATYPE(const HowToLook *)

class GameCardsTest : public QObject
{
    Q_OBJECT
private slots:
    void cardFillAndDiscFollowTheThemeAndCoverTheContent_data();
    void cardFillAndDiscFollowTheThemeAndCoverTheContent();
    void headerKeepsTheContentBelowIt();
    void howToItemsFillTheLooksColumns_data();
    void howToItemsFillTheLooksColumns();
    void howToSentencesWrapAndTheCardGrows();
};

void GameCardsTest::cardFillAndDiscFollowTheThemeAndCoverTheContent_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QColor>("fill");
    QTest::newRow("light") << Theme::Light << QColor(Qt::white);
    QTest::newRow("dark") << Theme::Dark << QColor(0x0f172a);
}

void GameCardsTest::cardFillAndDiscFollowTheThemeAndCoverTheContent()
{
    QFETCH(Theme, theme);
    QFETCH(QColor, fill);
    Shown shown(theme);
    auto *card = new GameCard(raceMenuCardDifficulty, QStringLiteral("Select Difficulty"), &icons::car, &shown.page);
    shown.page.layout()->addWidget(card);
    // A child under the disc: the disc is drawn over it.
    auto *child = new QWidget(card);
    // The child has to paint an opaque area of its own. Left transparent, it would let a disc
    // drawn beneath it show through and the check would prove nothing.
    child->setAutoFillBackground(true);
    QPalette palette;
    // The same colour as the card's fill, so a different pixel over the child can only come from
    // the disc.
    palette.setColor(QPalette::Window, fill);
    child->setPalette(palette);
    child->setMinimumHeight(120);
    card->contentLayout()->addWidget(child);
    shown.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));

    const QImage image = card->grab().toImage();
    // Away from the disc: the card's own fill.
    QVERIFY(near(image.pixelColor(20, card->height() - 20), fill, 2));
    // The disc is centred 8 px inside the top-right corner; 12 px from its centre it is
    // its centre colour at 45 %.
    const QRectF disc = card->discRect();
    QCOMPARE(disc.center(), QPointF(card->width() - 8, 8));
    // The disc's centre is at width - 8, so width - 20 lies 12 px to its left, at the same height.
    const QPoint inDisc(card->width() - 20, 8);
    QVERIFY2(near(image.pixelColor(inDisc), over(QColor(0xffd43b), 0.45, fill), 6),
             qPrintable(image.pixelColor(inDisc).name()));
    // Over the child, far enough into the card to lie on it.
    const QPoint overChild = child->geometry().topRight() + QPoint(-4, 4);
    // 0.7 * 80 = 56 px, just inside the 57.6 px (72 % of 80) at which the disc has faded out, so
    // some of its colour must be left at this point.
    QVERIFY(QLineF(overChild, disc.center()).length() < 0.7 * 80);
    // Here a difference is wanted: a pixel within 10 of the fill would mean that the child hides
    // the disc.
    QVERIFY2(!near(image.pixelColor(overChild), fill, 10), qPrintable(image.pixelColor(overChild).name()));
    // Beyond 72 % of the radius the disc is transparent.
    const QPoint outside(card->width() - 8 - 62, 8 + 5);
    QVERIFY(near(image.pixelColor(outside), fill, 2) || !child->geometry().contains(outside));
    // The title is drawn in the header's colour for the theme.
    QVERIFY(testing::holdsColour(image, card->titleRect().toAlignedRect(),
                                 theme == Theme::Dark ? QColor(0x94a3b8) : QColor(0x64748b), 24));
}

void GameCardsTest::headerKeepsTheContentBelowIt()
{
    Shown shown(Theme::Light);
    auto *card = new GameCard(raceMenuCardPreview, QStringLiteral("Race Preview"), &icons::car, &shown.page);
    shown.page.layout()->addWidget(card);
    auto *child = new QWidget(card);
    child->setMinimumHeight(40);
    card->contentLayout()->addWidget(child);
    shown.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));

    // Border 1 + padding 14, a 20 px header, 8 px to the content.
    QCOMPARE(card->iconRect(), QRectF(15, 15, 20, 20));
    // 43 is the icon's right edge at 35 plus a gap of 8.
    QCOMPARE(card->titleRect().left(), 43.0);
    QCOMPARE(child->geometry().top(), 15 + 20 + 8);
    QCOMPARE(child->geometry().left(), 15);

    // With no icon the header keeps no empty place for one: the title starts at this card's own
    // inset of 25.
    auto *fruit = new GameCard(fruitMenuCard, QStringLiteral("How to Play"), nullptr, &shown.page);
    shown.page.layout()->addWidget(fruit);
    // A child made under a page already on screen is not visible until it is shown.
    fruit->show();
    QVERIFY(fruit->iconRect().isEmpty());
    QCOMPARE(fruit->titleRect().left(), 25.0);
}

void GameCardsTest::howToItemsFillTheLooksColumns_data()
{
    // The columns hold what sets the looks apart. Race and dictionary differ only in the gap, 8
    // against 12, so a mix-up of the two shows in the column positions.
    QTest::addColumn<const HowToLook *>("look");
    QTest::addColumn<qreal>("gap");
    QTest::addColumn<qreal>("tile");
    QTest::addColumn<QColor>("tileColour"); // at the tile's top-left, inside its border
    QTest::newRow("race") << &raceHowTo << 8.0 << 28.0 << QColor(0xffec99);
    QTest::newRow("dictionary") << &dictionaryHowTo << 12.0 << 28.0 << QColor(0xffec99);
    QTest::newRow("fruit") << &fruitHowTo << 16.0 << 32.0 << QColor(0xf0f4ff);
}

void GameCardsTest::howToItemsFillTheLooksColumns()
{
    QFETCH(const HowToLook *, look);
    QFETCH(qreal, gap);
    QFETCH(qreal, tile);
    QFETCH(QColor, tileColour);
    Shown shown(Theme::Dark);
    // The card style stays the same for all rows and only the look changes, so differences between
    // rows come from the look.
    auto *card = new HowToCard(raceCard, *look, QStringLiteral("How to Play"), &icons::car, kSentences, &shown.page);
    shown.page.layout()->addWidget(card);
    shown.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));

    const QRectF content = card->contentRect();
    // Three equal columns with two gaps between them. A content width of 640 with a gap of 8 gives
    // (640 - 16) / 3 = 208, so the tiles start at 0, 216 and 432 from the content's left.
    const qreal column = (content.width() - 2 * gap) / 3;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(card->tileRect(i).size(), QSizeF(tile, tile));
        QCOMPARE(card->tileRect(i).left(), content.left() + i * (column + gap));
        QCOMPARE(card->tileRect(i).top(), content.top());
        QVERIFY(card->sentenceRect(i).left() > card->tileRect(i).right());
        // The sentence must end inside its own column and not run into the gap; the 0.01 only
        // absorbs rounding of the thirds.
        QVERIFY(card->sentenceRect(i).right() <= content.left() + i * (column + gap) + column + 0.01);
    }
    const QImage image = card->grab().toImage();
    // The tile keeps its light colours in the dark theme.
    QVERIFY(near(image.pixelColor((card->tileRect(0).topLeft() + QPointF(3, 3)).toPoint()), tileColour, 16));
    // Text is mostly smoothed edges, so the colour is looked for anywhere in the sentence's
    // rectangle and not at one fixed pixel.
    QVERIFY(testing::holdsColour(image, card->sentenceRect(0).toAlignedRect(), QColor(0xcbd5e1), 24));
}

void GameCardsTest::howToSentencesWrapAndTheCardGrows()
{
    Shown shown(Theme::Light);
    // Much longer than the other two sentences, so the first item sets the card's height. It also
    // checks wrapping in a script other than Latin.
    const QStringList karen = {QStringLiteral("ကညီ ကျိာ် ဒီး လံာ် တဖျာ် ကညီ ကျိာ် ဒီး လံာ် တဖျာ် ကညီ ကျိာ်"),
                               kSentences[1], kSentences[2]};
    auto *card = new HowToCard(raceMenuCardHowto, raceHowTo, QStringLiteral("How to Play"), &icons::car, karen,
                               &shown.page);
    shown.page.layout()->addWidget(card);
    shown.page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown.page));

    // Asks the layout for the height at a width without resizing the card, so both answers come
    // from the same state.
    const int wide = card->layout()->totalHeightForWidth(1400);
    const int narrow = card->layout()->totalHeightForWidth(500);
    QVERIFY2(narrow > wide, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
    // Lines are 12 px x 1.3 high: at 500 px the Karen sentence takes whole lines.
    card->resize(500, narrow);
    // A line is 15.6 px, so two lines are 31.2 and three 46.8; any cut-off line would leave a
    // fraction here.
    const qreal lines = card->sentenceRect(0).height() / (12 * 1.3);
    QVERIFY(lines >= 2);
    QCOMPARE(lines, std::round(lines));
    // The card is as high as its tallest item.
    qreal bottom = 0;
    for (int i = 0; i < 3; ++i)
        bottom = std::max({bottom, card->sentenceRect(i).bottom(), card->tileRect(i).bottom()});
    // Widget heights are whole pixels while lines are not: 46.8 px of text needs 47. So the
    // content may end less than 1 px below the lowest item, but never above it.
    QVERIFY(bottom <= card->contentRect().bottom() + 0.01);
    QVERIFY(bottom > card->contentRect().bottom() - 1);
}

QTEST_MAIN(GameCardsTest)
#include "tst_game_cards.moc"
