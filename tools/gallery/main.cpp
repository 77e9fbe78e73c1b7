// velandoria-gallery: draws the games' shared widgets (start buttons, difficulty buttons,
// streak badges, results cards, menu and how-to cards) in every look the games pick, and the
// dictionary word card at every typed prefix of a few hard words, in both themes, and the
// fruit pieces whose characters look alike, to PNG.
//
//   QT_QPA_PLATFORM=offscreen velandoria-gallery OUTPUT_DIR
#include "games/bird/bird_looks.h"
#include "games/car/race_looks.h"
#include "games/dictionary/dictionary_game_looks.h"
#include "games/dictionary/dictionary_game_word_card.h"
#include "games/fruitninja/fruit_looks.h"
#include "games/fruitninja/fruit_sprites.h"
#include "games/underwater/underwater_looks.h"
#include "host/base/resource_store.h"
#include "ui/widgets/controls.h"
#include "ui/game/difficulty_buttons.h"
#include "ui/text/fonts.h"
#include "ui/game/game_card.h"
#include "ui/game/how_to_card.h"
#include "ui/game/game_icons.h"
#include "ui/game/results_card.h"
#include "ui/game/start_button.h"
#include "ui/game/streak_badge.h"
#include "ui/theme/theme_source.h"

#include "settle.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <QStyleFactory>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

using namespace velandoria;

namespace {

// Puts a widget in its hover state without a real pointer, by handing it an enter event at its
// centre. The widget should already be laid out in its window, because the position is computed
// from its current size and place.
void hover(QWidget *widget)
{
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    QEnterEvent enter(local, widget->mapTo(widget->window(), local), widget->mapToGlobal(local));
    // sendEvent delivers at once, so the widget has handled the event when this returns.
    QApplication::sendEvent(widget, &enter);
}

// A page in the theme's colours with a caption over each sample.
class Page : public QWidget
{
public:
    // Captions and samples stack from top to bottom in one vertical layout, in the order they are
    // added. The theme source is installed on the page before any sample becomes its child.
    explicit Page(Theme theme) : m_theme(theme), m_source(theme)
    {
        m_source.installOn(this);
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, theme == Theme::Dark ? QColor(0x020617) : QColor(0xf1f5f9));
        setPalette(palette);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(40, 24, 40, 40);
        m_layout->setSpacing(10);
    }

    // The label becomes a child of the page, which deletes it. The extra spacing sets each caption
    // off from the sample above, so it reads as belonging to the one below.
    void caption(const QString &text)
    {
        auto *label = new QLabel(text, this);
        label->setStyleSheet(m_theme == Theme::Dark ? "color:#94a3b8" : "color:#64748b");
        m_layout->addSpacing(14);
        m_layout->addWidget(label);
    }

    // A card like the menus' cards, holding the sample.
    QWidget *card()
    {
        // The card is already in the page's layout when it is returned. Callers add samples
        // through card->layout(), which is why the inner layout is created here, with the card as
        // its parent.
        auto *card = new QWidget(this);
        // A plain child widget does not paint its palette background by itself; without this the
        // page's colour would show through.
        card->setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, m_theme == Theme::Dark ? QColor(0x0f172a) : QColor(Qt::white));
        card->setPalette(palette);
        auto *inner = new QVBoxLayout(card);
        inner->setContentsMargins(24, 24, 24, 24);
        m_layout->addWidget(card);
        return card;
    }

    QVBoxLayout *layout() const { return m_layout; }

private:
    Theme m_theme;
    // A member, so that it lives as long as the page it is installed on.
    ThemeSource m_source;
    QVBoxLayout *m_layout;
};

// What renderGame needs to draw one game's page. The look pointers are borrowed, not owned, and
// games() fills the fields by position, so moving a field means changing each entry there.
struct Game {
    // Starts the names of the PNG files and is also compared in renderGame, where "car" brings the
    // defeat picture and "fruit-ninja" its own badge colours. Renaming an entry changes more than
    // the caption.
    QString name;
    // Dereferenced without a check, like start and results, so these three must be set.
    const DifficultyButtonsLook *buttons;
    // Needs at least two entries, because the second button is the one shown under the pointer.
    QList<DifficultyChoice> choices;
    // The id of one of the choices above.
    QString selected;
    const StartButtonLook *start;
    QList<StartButtonPart> startParts;
    const ResultsCardLook *results;
    QString heading;
    QString text;
    QList<ResultsCard::Stat> stats;
    QString primary;
    QString secondary;
    // Null leaves the whole streak section out of the page.
    const StreakBadgeLook *streak = nullptr;
    std::function<void(ResultsCard *)> extra;
};

// Sample texts and numbers are fixed, so that two runs can be compared picture by picture. The
// list is built anew on each call; main asks for it once per theme.
QList<Game> games()
{
    // An icon with an empty text; three of the games put it in front of their start button's
    // label.
    const StartButtonPart play{QString(), &icons::playTriangle, 20};
    QList<Game> list;
    // The only entry whose choices carry an emoji each, and whose start button has parts on both
    // sides of its label.
    list.append({"car", &raceDiffBtn,
                 {{"beginner", "Beginner", u"\U0001f423"_qs, &raceDiffBtnEmerald},
                  {"easy", "Easy", u"\U0001f699"_qs, &raceDiffBtnBlue},
                  {"medium", "Medium", u"\U0001f3ce\ufe0f"_qs, &raceDiffBtnAmber},
                  {"hard", "Hard", u"\U0001f680"_qs, &raceDiffBtnRose}},
                 "beginner", &raceStartBtnKid,
                 {{u"\u2b50"_qs}, play, {"Start Race"}, {u"\U0001f3c1"_qs}},
                 &raceResultCard, "Victory!", "You crossed the finish line!",
                 {{"Score", "240", hexColor(0x4c6ef5)}, {"Streak", "12x", {}}, {"Correct", "24", hexColor(0x10b981)},
                  {"Errors", "3", hexColor(0xef4444)}},
                 "Race Again", "Change Difficulty", &raceStreakBadge, {}});
    list.append({"fruit-ninja", &fruitDifficultyButtons,
                 {{"easy", "Easy", {}, &fruitDifficultyEasy},
                  {"medium", "Medium", {}, &fruitDifficultyMedium},
                  {"hard", "Hard", {}, &fruitDifficultyHard}},
                 "medium", &fruitStartButton, {play, {"Start Game"}}, &fruitResultCard, "Time's Up!",
                 "Here are your results",
                 {{"Score", "345", hexColor(0x4c6ef5)}, {"Max Combo", "9x", {}}, {"Sliced", "23", hexColor(0x10b981)},
                  {"Missed", "5", hexColor(0xef4444)}},
                 "Play Again", "Settings", nullptr, {}});
    // Borrows the fruit game's difficulty colours and a start button look from the race, so a
    // change to those looks shows up here as well.
    list.append({"dictionary", &dictionaryDifficultyButtons,
                 {{"easy", "Easy", {}, &fruitDifficultyEasy},
                  {"medium", "Medium", {}, &fruitDifficultyMedium},
                  {"hard", "Hard", {}, &fruitDifficultyHard}},
                 "hard", &raceStartBtn, {play, {"Start Game"}}, &dictionaryResultCard, "Time's Up!",
                 "Great effort! Here are your results.",
                 {{"Score", "182", hexColor(0x4c6ef5)}, {"Words", "13", hexColor(0x10b981)}, {"Best Streak", "6x", {}},
                  {"Accuracy", "87%", {}}},
                 "Play Again", "Settings", &dictionaryStreakBadge, {}});
    // The choices here have no look of their own, only the one passed for the whole group; the
    // underwater entry does the same.
    list.append({"bird", &birdDifficultyButtons,
                 {{"easy", "Easy", {}, nullptr}, {"medium", "Medium", {}, nullptr}, {"hard", "Hard", {}, nullptr}}, "easy", &birdStartButton,
                 {{"Start Bird Typing"}}, &birdResultCard, "Time Up!", "Your bird typing result",
                 {{"Score", "410", {}}, {"Best Combo", "14x", {}}, {"Missed Birds", "2", {}}, {"Mistakes", "6", {}}}, "Play Again",
                 "Settings", nullptr, {}});
    list.append({"underwater", &underwaterDifficultyButtons,
                 {{"easy", "Easy", {}, nullptr}, {"medium", "Medium", {}, nullptr}, {"hard", "Hard", {}, nullptr}}, "medium", &underwaterStartButton,
                 {{"Start Sea Animal Typing"}}, &underwaterResultCard, "Game Over!", "Your underwater typing result",
                 {{"Score", "512", {}}, {"Best Combo", "8x", {}}, {"Missed", "5", {}}, {"Mistakes", "11", {}}}, "Play Again",
                 "Settings", nullptr, {}});
    return list;
}

// grab() paints the page and its children at their present size and state, so the caller has to
// resize, show and settle first. The printed path tells whoever runs the tool which picture was
// drawn.
void save(QWidget *page, const QDir &out, const QString &name)
{
    const QString path = out.filePath(name);
    page->grab().save(path);
    std::printf("%s\n", qPrintable(path));
}

// Builds one page with all samples of a game, shows it, puts it into the wanted states and then
// saves it. States that depend on a visible window, such as hover and the badge, come after
// show().
void renderGame(const Game &game, Theme theme, const QDir &out)
{
    // Part of the file name, so the second theme does not overwrite the pictures of the first.
    const QString suffix = theme == Theme::Dark ? "dark" : "light";
    // On the stack: the widgets created with new below are its descendants and go with it when the
    // function returns.
    Page page(theme);

    page.caption(game.name + ": difficulty buttons (second one under the pointer)");
    QWidget *menu = page.card();
    auto *buttons = new DifficultyButtons(*game.buttons, game.choices, menu);
    buttons->setSelectedId(game.selected);
    menu->layout()->addWidget(buttons);

    page.caption("start button; under the pointer; disabled");
    QWidget *startCard = page.card();
    // Three equal buttons, told apart by index: 0 stays as it is, 1 gets the pointer later and 2
    // is disabled.
    QList<StartButton *> starts;
    for (int i = 0; i < 3; ++i) {
        auto *start = new StartButton(*game.start, game.startParts, startCard);
        startCard->layout()->addWidget(start);
        starts.append(start);
    }
    starts[2]->setEnabled(false);

    // Declared outside the block because the badge is only switched on once the page is visible;
    // it stays null for games without a streak look.
    StreakBadge *badge = nullptr;
    if (game.streak) {
        page.caption("streak badge on a card");
        QWidget *holder = page.card();
        auto *prompt = new QLabel("prompt card", holder);
        prompt->setMinimumHeight(90);
        prompt->setAlignment(Qt::AlignCenter);
        prompt->setStyleSheet("border:2px solid #cbd5e1; border-radius:16px;");
        holder->layout()->setContentsMargins(24, 36, 36, 24);
        holder->layout()->addWidget(prompt);
        // Child of the prompt label and not added to a layout, so it does not take up a row of its
        // own in the card.
        badge = new StreakBadge(*game.streak, prompt);
        badge->setText("7x Streak!");
    }

    page.caption("results card");
    auto *results = new ResultsCard(*game.results, &page);
    // A look with badge size 0 has no disc to fill, so no icon is set.
    if (game.results->badgeSize > 0)
        results->setBadge(&icons::resultStar, game.name == "fruit-ninja" ? fruitResultBadge : raceResultBadgeWin);
    results->setHeading(game.heading);
    results->setText(game.text);
    results->setStats(game.stats);
    results->setButtonTexts(game.primary, game.secondary);
    page.layout()->addWidget(results);
    page.layout()->addStretch(1);

    // The height comes from the finished layout, so this must follow the last widget added.
    page.resize(900, page.sizeHint().height());
    page.show();
    if (badge)
        badge->setShown(true);
    settle(100);
    // The window hands its focus to the first button; the samples show no focus.
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    // Sent after the focus has been cleared, so the pictures show hover alone. The longer settle
    // before saving gives the changed look time to appear.
    hover(buttons->button(1));
    hover(starts[1]);
    settle(600);
    save(&page, out, QStringLiteral("%1-%2.png").arg(game.name, suffix));

    // Reuses the same page for a second picture, which works only because the first one is already
    // on disk. The stats and button texts stay those of the victory.
    if (game.name == "car") {
        results->setBadge(&icons::sadFace, raceResultBadgeLose);
        results->setHeading("Defeat");
        results->setText("AI won this round!");
        // Runs the entry again with the new contents; the wait after it keeps the capture from
        // coming too early.
        results->playEntry();
        settle(500);
        save(&page, out, QStringLiteral("%1-defeat-%2.png").arg(game.name, suffix));
    }
}

// The menu cards and how-to cards in every game's look.
void renderCards(Theme theme, const QDir &out)
{
    const QString suffix = theme == Theme::Dark ? "dark" : "light";
    Page page(theme);
    page.caption("race menu cards: difficulty, preview (with a sample child) and how-to, with their discs");
    // Has no parent yet; the page's layout takes it over in addLayout below. The cards in it are
    // children of the page from the start.
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    auto *difficulty = new GameCard(raceMenuCardDifficulty, "Select Difficulty", &icons::cardStar, &page);
    auto *sample = new QLabel(u"\u1000\u103e\u1062\u103a  \u1000\u103b  \u1019\u103e\u102f"_qs, difficulty);
    // Uses the font that main loads before anything is drawn. The label sits in the card as
    // content and has no game logic behind it.
    sample->setFont(karenFont(24, 700));
    difficulty->contentLayout()->addWidget(sample);
    auto *preview = new GameCard(raceMenuCardPreview, "Race Preview", &icons::cardCar, &page);
    auto *track = new QLabel("track", preview);
    track->setMinimumHeight(60);
    track->setStyleSheet("background:#1e3a8a; color:white; border-radius:14px;");
    preview->contentLayout()->addWidget(track);
    // Stretch factors, not pixels. Of the 1000 pixel page, 920 remain inside the margins and 910
    // without the gap, so the cards get about 523 and 387 unless a minimum size prevents it.
    row->addWidget(difficulty, 135);
    row->addWidget(preview, 100);
    page.layout()->addLayout(row);
    const QStringList race = {"Type the character shown on screen.",
                              "Correct keys move your car. Streak gives bonus speed.",
                              "Wrong keys lose progress. `Esc` skips to next word."};
    page.layout()->addWidget(
        new HowToCard(raceMenuCardHowto, raceHowTo, "How to Play", &icons::cardExclamation, race, &page));
    page.caption("dictionary game: race-card with race-howto-num tiles");
    page.layout()->addWidget(new HowToCard(
        raceCard, dictionaryHowTo, "How to Play", &icons::cardInfo,
        {"Dictionary words appear one at a time. Type each character correctly.",
         "Complete words earn points. Longer words and streaks give bonus points!",
         "Press Escape to skip hard words. Type as many as you can before time runs out!"},
        &page));
    page.caption("fruit ninja: 32 px tiles, heading without icon; Karen sentence");
    // The null icon gives the heading without a symbol that the caption announces. The second
    // sentence is Karen, to show that script between Latin lines.
    page.layout()->addWidget(new HowToCard(
        fruitMenuCard, fruitHowTo, "How to Play", nullptr,
        {"Characters fly up from the bottom of the arena like fruits",
         u"\u1000\u100a\u102e \u1000\u103b\u102d\u102c\u103a \u1012\u102e\u1038 \u101c\u1036\u102c\u103a "
         u"\u1010\u1016\u103b\u102c\u103a \u1000\u103e\u1062\u103a"_qs,
         "Build combos for bonus points. Miss 5 and the game ends!"},
        &page));
    page.layout()->addStretch(1);
    page.resize(1000, page.sizeHint().height());
    page.show();
    settle(100);
    // The size hint can differ once the widgets have been shown and laid out at the real width, so
    // the height is taken a second time. Without it the last card could be cut off or squeezed.
    page.resize(1000, page.sizeHint().height());
    settle(100);
    save(&page, out, QStringLiteral("cards-%1.png").arg(suffix));
}

// Words whose clusters are typed one code point at a time, each prefix on its own word card:
// every typed code point must turn green on its base and every pending one stay blue.
void renderTypedWords(Theme theme, const QDir &out)
{
    const QString suffix = theme == Theme::Dark ? "dark" : "light";
    // All characters lie in the Basic Multilingual Plane, so one QChar is one code point and
    // left() cuts exactly between two typed characters. No word may be empty, since its size is a
    // divisor below.
    const QStringList words = {u"\u101b\u102f\u1064"_qs, u"\u1001\u103c\u102d"_qs,
                               u"\u1000\u103e\u1062\u103a"_qs, u"\u1019\u103e\u102f"_qs};
    Page page(theme);
    for (const QString &word : words) {
        page.caption(QStringLiteral("%1: each typed prefix").arg(word));
        auto *row = new QHBoxLayout;
        row->setSpacing(8);
        // Runs up to and including the full length: a word of three code points gives four cards,
        // from nothing typed to complete, with progress 0, 33, 66 and 100.
        for (qsizetype typed = 0; typed <= word.size(); ++typed) {
            auto *card = new DictionaryGameWordCard(&page);
            // The word is set before the progress, which is a prefix of it.
            card->setWord(word, QString());
            card->setProgress(word.left(typed), int(100 * typed / word.size()), false);
            card->applyTheme();
            row->addWidget(card);
        }
        page.layout()->addLayout(row);
    }
    page.layout()->addStretch(1);
    page.resize(1200, page.sizeHint().height());
    page.show();
    settle(700);
    save(&page, out, QStringLiteral("typed-words-%1.png").arg(suffix));
}

// Fruit pieces, plain and outlined: the look-alikes "ဝ" and "၀" carry their key in the corner.
void renderFruitPieces(const QDir &out)
{
    // The look-alikes stand next to each other so that they can be compared directly.
    const QStringList texts = {u"\u101d"_qs, u"\u1040"_qs, u"\u1000"_qs, u"\u1000\u103b"_qs};
    FruitSprites sprites;
    // Each text gets a column 150 wide, with 40 over for the margins: four texts make 640 by 340.
    QImage image(40 + 150 * int(texts.size()), 340, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x1e293b));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (int row = 0; row < 2; ++row) {
            // The upper row is plain and the lower one outlined, with the same text and index, so
            // the two pieces in a column differ only in that flag.
            const FruitSprites::Piece piece = sprites.fruit(texts[i], int(i), row == 1);
            p.save();
            // Columns are centred at x = 95, 245, 395 and 545, rows at y = 85 and 245. The piece's
            // own offset is added because its drawing does not have to start at its centre. save()
            // and restore() keep one shift from adding to the next.
            p.translate(QPointF(95 + 150 * qreal(i), 85 + 160 * row) + piece.offset);
            piece.drawing.paint(p);
            p.restore();
        }
    }
    // Ends painting before the image is written to disk.
    p.end();
    const QString path = out.filePath(QStringLiteral("fruit-pieces.png"));
    image.save(path);
    std::printf("%s\n", qPrintable(path));
}

// The drawings that stand in for the games' emoji and the result badges, large.
void renderPictures(const QDir &out)
{
    const QList<const VectorIcon *> pictures = {&icons::emojiHatchingChick, &icons::emojiSportUtilityVehicle,
                                                &icons::emojiRacingCar,     &icons::emojiRocket,
                                                &icons::emojiStar,          &icons::emojiChequeredFlag,
                                                &icons::resultStar,         &icons::sadFace,
                                                &icons::playTriangle};
    // A 64 pixel picture and a 24 pixel gap make a step of 88, so nine pictures need 24 + 792 =
    // 816. The height is 24 + 64 + 24. A new entry in the list widens the image by itself.
    QImage image(24 + 88 * int(pictures.size()), 112, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        paintVectorIcon(p, QRectF(24 + 88 * qreal(i), 24, 64, 64), *pictures[i], QColor(0x4c6ef5));
    p.end();
    const QString path = out.filePath(QStringLiteral("pictures.png"));
    image.save(path);
    std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the first widget, font or pixmap is made.
    QApplication app(argc, argv);
    // A fixed style, so the samples do not take on the look of the desktop the tool runs on.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: velandoria-gallery OUTPUT_DIR\n");
        return 2;
    }
    const QDir out(args.first());
    // Creates missing parent directories too and accepts one that already exists.
    QDir().mkpath(out.path());
    // Comes before any drawing, because the samples contain Karen text.
    loadKarenFont(ResourceStore::embedded());
    renderPictures(out);
    renderFruitPieces(out);
    // The two pictures above do not depend on the theme and are drawn once. Each theme then gives
    // eight files: five games, the race defeat, the cards and the typed words. A full run thus
    // prints 18 paths.
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        for (const Game &game : games())
            renderGame(game, theme, out);
        renderCards(theme, out);
        renderTypedWords(theme, out);
    }
    return 0;
}
