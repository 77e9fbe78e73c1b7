/*
 * Builds the styled text runs, card looks and colours that the dictionary screen hands to its
 * widgets. Most text goes through one helper that turns a size, a weight and a palette token into
 * a run, while the card looks start as copies of the shared race looks and change a few fields.
 * Nothing here keeps state that changes.
 */
#include "games/dictionary/dictionary_game_looks.h"

namespace velandoria::dictionary_looks {

// Resolves the token for both themes at once, so a run built one time carries its light and its
// dark colour.
ThemedColor token(Token value, TokenUse use)
{
    return ThemedColor(tokenColor(value, use, Theme::Light), tokenColor(value, use, Theme::Dark));
}

namespace {

InlineRun run(const QString &text, qreal size, int weight, Token color, bool karen = true)
{
    InlineRun run;
    run.text = text;
    run.style = textStyle(size, weight, token(color, TokenUse::Text));
    run.style.karen = karen;
    return run;
}

} // namespace

InlineRun subtitle(const QString &text)
{
    // The top bar lies outside the game area: the desktop's font.
    return run(text, 14, 500, Token::Surface400, false);
}

InlineRun loading(const QString &text)
{
    return run(text, 16, 500, Token::Surface400);
}

InlineRun description(const QString &text)
{
    return run(text, 14, 400, Token::Surface400);
}

// The counts are runs of their own because weight belongs to a run. "1,621" and "275" give six
// runs reading "Word pool: 1,621 words, 275 with meanings"; an empty second count leaves the first
// three.
QList<InlineRun> poolLine(const QString &count, const QString &withMeanings)
{
    QList<InlineRun> runs{run(QStringLiteral("Word pool: "), 12, 400, Token::Surface400),
                          run(count, 12, 700, Token::Surface600), run(QStringLiteral(" words"), 12, 400, Token::Surface400)};
    if (!withMeanings.isEmpty())
        runs << run(QStringLiteral(", "), 12, 400, Token::Surface400) << run(withMeanings, 12, 700, Token::Surface600)
             << run(QStringLiteral(" with meanings"), 12, 400, Token::Surface400);
    return runs;
}

InlineRun switchTitle(const QString &text)
{
    return run(text, 14, 600, Token::Surface700);
}

InlineRun switchHint(const QString &text)
{
    return run(text, 12, 400, Token::Surface400);
}

// Size, padding, knob and transition time stay at the defaults of SwitchLook; just the colours and
// the shadow are filled in here.
SwitchLook meaningSwitch()
{
    SwitchLook look;
    look.on = QColor(0x5c7cfa);
    look.off = QColor(0xcbd5e1);
    look.knobFill = Qt::white;
    look.knobShadow = {Shadow{0, 1, 2, 0, rgbaColor(0, 0, 0, 0.05)}};
    return look;
}

GameCardLook headlessRaceCard()
{
    // Works on a copy, so the shared raceCard keeps its header for the cards that show a title.
    GameCardLook look = raceCard;
    look.header = GameCardHeaderLook();
    // No title line: a header of no height.
    look.header.title.size = 1;
    look.header.title.lineHeight = 0;
    return look;
}

GameCardLook raceHud()
{
    GameCardLook look = headlessRaceCard();
    look.box.shadows = {Shadow{0, 1, 3, 0, rgbaColor(0, 0, 0, 0.04)}};
    look.padding = QMarginsF(18, 14, 18, 14);
    return look;
}

QList<InlineRun> skipLine()
{
    // The key name starts as an ordinary run and gets a fill, border and padding, so it sits in
    // the sentence as a key cap. The blanks around it belong to the neighbouring runs and stay
    // outside the box.
    InlineRun cap = run(QStringLiteral("Esc"), 12, 400, Token::Surface500);
    cap.monospace = true;
    cap.box.fill = token(Token::Surface50, TokenUse::Fill);
    cap.box.border = token(Token::Surface200, TokenUse::Border);
    cap.box.borderWidth = 1;
    cap.box.radius = 4;
    cap.padding = QMarginsF(6, 2, 6, 2);
    return {run(QStringLiteral("Press "), 12, 400, Token::Surface400), cap,
            run(QStringLiteral(" to skip this word"), 12, 400, Token::Surface400)};
}

} // namespace velandoria::dictionary_looks

namespace velandoria {

namespace {

// A function rather than a plain initialiser, since the constant below needs the race look with
// some fields replaced.
ResultsCardLook makeDictionaryResultCard()
{
    ResultsCardLook look = makeRaceResultCard();
    look.headingGap = 2;
    look.columns = 2;
    look.tile = statCardTile(18, 18);
    return look;
}

} // namespace

const DifficultyButtonsLook dictionaryDifficultyButtons =
    surfaceDifficultyButtons(3, 12, QMarginsF(16, 12, 16, 12), filledAccent(0x0fa976, 0xa7f3d0));
const HowToLook dictionaryHowTo = raceHowToWith(12, textStyle(14, 400, surface600Text()));
const ResultsCardLook dictionaryResultCard = makeDictionaryResultCard();
const StreakBadgeLook dictionaryStreakBadge = raceStreakBadgeAt(8);

// Takes the theme as a parameter because the screen passes this function itself to TimeBar, not a
// finished look.
TimeBarLook dictionaryGameTimeBar(Theme theme)
{
    TimeBarLook look = normalGameTimeBar(theme);
    look.colourMoves = true;
    return look;
}

} // namespace velandoria
