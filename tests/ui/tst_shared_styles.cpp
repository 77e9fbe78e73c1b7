/*
 * Checks the shared looks of the lesson, dictionary and game screens: their colours against tokens
 * and roles, the contrast of their texts, the exact pixels of blurs and shadow masks, and how the
 * shared controls behave. ContrastRows turns looks into data rows of a text colour and the colours
 * under it, which verifyLegible() then judges. Gallery paints many looks together for the
 * comparison of both themes at the end. setTheme() keeps the theme controller and the theme source
 * in step, and init() puts both back to light before a test.
 */
#include "games/bird/bird_looks.h"
#include "games/car/race_looks.h"
#include "games/dictionary/dictionary_game_looks.h"
#include "games/fruitninja/fruit_looks.h"
#include "games/normal/normal_game_looks.h"
#include "games/shared/shared_game_looks.h"
#include "games/underwater/underwater_looks.h"
#include "host/base/resource_store.h"
#include "lessons/dictionary_looks.h"
#include "support/manual_time.h"
#include "support/shown_frame.h"
#include "ui/paint/box_painter.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/typing_panel.h"
#include "ui/text/fonts.h"
#include "ui/paint/icons.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_source.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSignalSpy>
#include <QStyleFactory>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

using namespace velandoria;

// These types are carried in test data columns, which store their values by meta type. The macro
// must stand at global scope and come before the first addColumn() or QFETCH with the type.
Q_DECLARE_METATYPE(velandoria::Radii)
Q_DECLARE_METATYPE(velandoria::Shadow)
using namespace velandoria::testing;

Q_DECLARE_METATYPE(Token)
Q_DECLARE_METATYPE(TokenUse)
Q_DECLARE_METATYPE(Theme)
Q_DECLARE_METATYPE(CharState)
Q_DECLARE_METATYPE(BoxStyle)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(ColorRole)

namespace {

QColor hex(unsigned rgb)
{
    // fromRgb() ignores an alpha part, so the colour is opaque and can be compared with the stop
    // of a gradient.
    return QColor::fromRgb(hexRgb(rgb));
}

QList<QColor> fillColors(const BoxStyle &box)
{
    // A gradient wins over the plain fill, as the fill is not looked at when one is set. Without a
    // gradient the list holds just the fill, so callers may use first() on a plain box.
    return box.gradient ? box.gradient->colors : QList<QColor>{box.fill};
}

// The luminance of a colour from 0 for black to 1 for white. The three weights add up to 1, with
// green counting by far the most. Alpha is ignored, so a see-through colour must be laid over its
// background first.
qreal relativeLuminance(const QColor &c)
{
    // Turns a stored sRGB channel into linear light: a straight line near black, a power curve
    // above it. The middle value 0.5 becomes (0.555 / 1.055) to the power 2.4, about 0.21, well
    // under half the light.
    auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The contrast ratio of two opaque colours, 1 to 21.
qreal contrast(const QColor &a, const QColor &b)
{
    const qreal la = relativeLuminance(a);
    const qreal lb = relativeLuminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21; two equal colours give 1. The added 0.05 also keeps the
    // division away from zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Body text must reach 4.5:1 on its background; a label beside other cues (an icon, a
// button's box, a value it names) at least 3:1.
constexpr qreal kReadable = 4.5;
constexpr qreal kLegibleLabel = 3;

// `top` painted over an opaque `under`.
QColor over(const QColor &top, const QColor &under)
{
    // The share of the top colour; the rest comes from below. Black at alpha 0.25 over white gives
    // 0.75 in each channel. The alpha of the lower colour is not read, which is why it has to be
    // opaque, and the result is opaque again and can serve as the next lower colour.
    const qreal a = top.alphaF();
    return QColor::fromRgbF(top.redF() * a + under.redF() * (1 - a), top.greenF() * a + under.greenF() * (1 - a),
                            top.blueF() * a + under.blueF() * (1 - a));
}

// What a text of a game's look is drawn on: every colour of its box (each stop of a
// gradient), a see-through box over what lies under it.
QList<QColor> backgroundsOf(const BoxStyle &box, const QColor &under)
{
    QList<QColor> colours;
    // An opaque fill comes out unchanged whatever lies under it, so callers can pass the card
    // below without asking whether the box is see-through. A gradient of three stops gives three
    // colours.
    for (const QColor &c : fillColors(box))
        colours.append(over(c, under));
    return colours;
}

// Rows of text colours over the colours they are drawn on, one per text of a look, in
// both themes; `under` is what a see-through look lies on (the card it sits on).
class ContrastRows
{
public:
    // `beneath`: what a see-through look lies on; the theme's card when none is given.
    void text(const QString &look, const char *part, const ThemedColor &text, const BoxLook &box,
              const BoxLook *beneath = nullptr)
    {
        for (Theme theme : {Theme::Light, Theme::Dark}) {
            // No row is made for a fully transparent text. It would blend into its background
            // completely and fail with a ratio of 1, though its real colour is set by another
            // look.
            if (text.in(theme).alpha() == 0)
                continue; // the colour comes from elsewhere (a skin)
            QList<QColor> backgrounds;
            const QColor card = roleColor(ColorRole::CardBg, theme);
            // Layers are put together from the bottom up: the look beneath goes over the theme's
            // card, then the box over each colour that results. Two stops beneath and three in the
            // box give six backgrounds, and the text has to stand out from all six.
            for (const QColor &under : beneath ? backgroundsOf(beneath->in(theme), card) : QList<QColor>{card})
                backgrounds += backgroundsOf(box.in(theme), under);
            row(look, part, theme, text.in(theme), backgrounds);
        }
    }
    // A look built for a theme: its text over every colour it is drawn on in that theme.
    void themed(const QString &look, const char *part, const std::function<QColor(Theme)> &text,
                const std::function<QList<QColor>(Theme)> &backgrounds)
    {
        // Both functions are called here, while the table is being built, and are not kept. The
        // rows hold finished colours, so a lambda passed in may refer to things that end with the
        // data function.
        for (Theme theme : {Theme::Light, Theme::Dark})
            row(look, part, theme, text(theme), backgrounds(theme));
    }
    // A statistic's label and value on its chip, the chip on what lies under it; `own` are
    // the statistic's own colours over the look's, as the screen sets them.
    void hudStat(const QString &look, const std::function<HudStatLook(Theme)> &lookFor,
                 const std::function<QList<QColor>(Theme)> &under, const HudStatColors &own = {})
    {
        // The chip as the screen draws it: the look for the theme, changed by the statistic's own
        // fill. An invalid QColor among the own colours means that the look's colour stays.
        const auto chip = [lookFor, own](Theme theme) {
            BoxStyle box = lookFor(theme).box;
            if (own.fill.isValid()) {
                box.fill = own.fill;
                // The gradient has to go along with the old fill. fillColors() takes a gradient
                // first, so leaving it would measure the text against colours the chip no longer
                // shows.
                box.gradient.reset();
            }
            return box;
        };
        // Lays the chip over each colour beneath it, so a see-through chip is judged on what
        // shines through. The value and the label share this list, as both stand on the same chip.
        const auto on = [chip, under](Theme theme) {
            QList<QColor> colours;
            for (const QColor &beneath : under(theme))
                colours += backgroundsOf(chip(theme), beneath);
            return colours;
        };
        const auto value = [lookFor, own](Theme theme) {
            return own.value.isValid() ? own.value : lookFor(theme).value.drawColor();
        };
        themed(look, "value", value, on);
        themed(
            look, "label",
            [lookFor, own, value](Theme theme) {
            // This is asked first, so a label that follows the value takes the value's colour even
            // when a label colour is set as well.
            if (own.labelFollowsValue)
                return value(theme);
            return own.label.isValid() ? own.label : lookFor(theme).label.drawColor();
            },
            on);
    }
    // A drawn keyboard's caption on its panel, and each key face's text on its fill.
    void keyGrid(const QString &look, const KeyGridLook &keys)
    {
        // The panel is laid over white in both themes. The keyboard's look has no theme of its
        // own, so its light and dark rows hold the same colours under different names.
        const QList<QColor> panel = backgroundsOf(keys.panel, Qt::white);
        // Adds one kind of key face in both themes. The fill may be see-through, so it is laid
        // over each colour of the panel before the text is judged on it.
        const auto add = [&](const char *part, const QColor &text, const QColor &fill) {
            QList<QColor> colours;
            for (const QColor &under : panel)
                colours.append(over(fill, under));
            for (Theme theme : {Theme::Light, Theme::Dark})
                row(look, part, theme, text, colours);
        };
        for (Theme theme : {Theme::Light, Theme::Dark})
            row(look, "caption", theme, keys.captionColor, panel);
        add("key", keys.normal.text, keys.normal.fill);
        // The corner sign is drawn on the face of a key at rest, hence the normal fill and not one
        // of its own.
        add("corner", keys.cornerColor, keys.normal.fill);
        add("next key", keys.next.text, keys.next.fill);
        add("hit key", keys.hit.text, keys.hit.fill);
        add("missed key", keys.miss.text, keys.miss.fill);
        add("space", keys.spaceText, keys.spaceFill);
    }
    void skin(const QString &look, const char *part, const ButtonSkin &skin, const BoxLook *beneath = nullptr)
    {
        text(look, part, skin.text, skin.box, beneath);
    }
    // One row pair for each state of a button. A colour that reads well at rest can fail on the
    // hover or pressed fill, so the states are not judged by the normal one.
    void skins(const QString &look, const ButtonSkins &skins, const BoxLook *beneath = nullptr)
    {
        skin(look, "normal", skins.normal, beneath);
        skin(look, "hover", skins.hover, beneath);
        skin(look, "pressed", skins.pressed, beneath);
    }
    // The tiles lie on the button of their state; `inkedTiles` false where they hold emoji,
    // which keep their own colours.
    void difficulty(const QString &look, const DifficultyButtonsLook &buttons, const BoxLook *beneath = nullptr,
                    bool inkedTiles = true)
    {
        skin(look, "normal", buttons.normal, beneath);
        skin(look, "hover", buttons.hover, beneath);
        skin(look, "selected", buttons.selected, beneath);
        // A tile size of zero or less means that the buttons have no tiles, so there is no ink to
        // judge.
        if (buttons.tileSize <= 0 || !inkedTiles)
            return;
        // A tile has just a fill here. text() takes one layer beneath the box, so the tile is
        // measured on its button and the button on the theme's card; the selected tile uses the
        // selected button, whose colours differ.
        BoxLook tile;
        tile.fill = buttons.tileFill;
        text(look, "tile", buttons.tileInk, tile, &buttons.normal.box);
        tile.fill = buttons.tileFillSelected;
        text(look, "selected tile", buttons.tileInkSelected, tile, &buttons.selected.box);
    }
    void results(const QString &look, const ResultsCardLook &card)
    {
        // The card plays two parts in these rows: it is the box for the heading and the text, and
        // the layer beneath for the tiles and buttons lying on it.
        text(look, "heading", card.heading.color, card.card);
        text(look, "text", card.text.color, card.card);
        text(look, "tile label", card.tile.label.color, card.tile.box, &card.card);
        text(look, "tile value", card.tile.value.color, card.tile.box, &card.card);
        skins(look + QStringLiteral(" primary"), card.primary, &card.card);
        skins(look + QStringLiteral(" secondary"), card.secondary, &card.card);
    }
    void howTo(const QString &look, const HowToLook &items, const GameCardLook &card)
    {
        text(look, "title", card.header.title.color, card.box);
        text(look, "sentence", items.text.color, card.box);
        // The number stands on a small tile, not straight on the card, so the tile is its box and
        // the card the layer under that.
        text(look, "number", items.number.color, items.tile, &card.box);
    }

private:
    static void row(const QString &look, const char *part, Theme theme, const QColor &text,
                    const QList<QColor> &backgrounds)
    {
        // The row name is put together from look, part and theme, such as "race card title,
        // light", so a failure tells where to look. The values must follow in the order of the
        // columns, text and then backgrounds, which the data functions add before they make any
        // rows.
        QTest::addRow("%s %s, %s", qPrintable(look), part, theme == Theme::Light ? "light" : "dark")
            << text << backgrounds;
    }
};

// The picture behind the pages under their veil, at its lightest as drawn.
const BoxLook &veiledScene()
{
    // Built on the first call and kept until the program ends, so a caller may pass its address as
    // the layer beneath. The two colours are the light and the dark theme's, and both stand in for
    // a picture that would be too varied to measure.
    static const BoxLook scene = [] {
        BoxLook look;
        look.fill = ThemedColor(hexColor(0xeef3f2), hexColor(0x4c4d50));
        return look;
    }();
    return scene;
}

// A text a learner must read reaches 3:1 against every colour it is drawn on.
void verifyLegible(const QColor &text, const QList<QColor> &backgrounds)
{
    // With a gradient the worst stop decides, because one background under the limit fails the
    // row. An empty list passes without a check.
    for (const QColor &background : backgrounds) {
        // The text may be see-through itself, so it is first blended into the background. Black at
        // alpha 0.5 on white is seen as a middle grey and is judged as that, at about 4:1 instead
        // of 21:1.
        const qreal ratio = contrast(over(text, background), background);
        QVERIFY2(ratio >= kLegibleLabel, qPrintable(QStringLiteral("%1 on %2: %3:1")
                                                        .arg(text.name(QColor::HexArgb), background.name())
                                                        .arg(ratio, 0, 'f', 2)));
    }
}

// The families of colour a state can be checked for. The tests ask for a family and not for exact
// values, so a shade may be adjusted without touching them. The values also travel as int in a
// data column, where -1 stands for no hue.
enum class Hue { Green, Red, Blue };

bool hasHue(const QColor &c, Hue hue)
{
    // The hue as an angle in degrees, from 0 to 359 for a colour. The limits below are part of
    // their ranges, and the gaps between the ranges, such as 171 to 199, belong to no family.
    const int h = c.hslHue();
    switch (hue) {
    case Hue::Green:
        return h >= 90 && h <= 170;
    case Hue::Red:
        // Red lies on both sides of 0 degrees, so it needs two ranges: 350 and 10 are both red.
        return h <= 15 || h >= 345;
    case Hue::Blue:
        return h >= 200 && h <= 240;
    }
    return false;
}

// Paints the shared looks side by side, the way the lesson, dictionary and game screens
// will combine them.
class Gallery : public QWidget
{
public:
    explicit Gallery(QWidget *parent = nullptr) : QWidget(parent) {}

    // Where the character boxes were drawn, for pixel checks.
    QList<QRectF> charBoxes;
    // The frame of the typed line as last painted, in the gallery's own coordinates. Like the
    // character boxes it is empty until the first paint, so it must be read after a picture has
    // been taken.
    QRectF inputDisplay;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRectF rowBox(QPainter &p, QPointF at, const RowBoxLook &look, const QString &text,
                  const VectorIcon *icon = nullptr, qreal width = 0);
};

// Draws a box with an optional icon and one line of text, both centred as one group, and returns
// the rectangle it took. Callers place the next item from that rectangle. A width of 0 fits the
// box to its content; a positive width is taken as it is, and the content stays centred in it.
QRectF Gallery::rowBox(QPainter &p, QPointF at, const RowBoxLook &look, const QString &text, const VectorIcon *icon,
                       qreal width)
{
    const QFontMetricsF metrics(look.text.font);
    const qreal iconSize = look.text.font.pixelSize();
    // The gap counts just when there is an icon; otherwise the text would sit off centre by half
    // of it.
    const qreal content = metrics.horizontalAdvance(text) + (icon ? iconSize + look.panel.gap : 0);
    const qreal bw = look.panel.box.borderWidth;
    // Padding and border are added around the content on both sides. A content of 60 px with 10 px
    // padding and a 1 px border on each side makes 60 + 20 + 2 = 82 px.
    const qreal w = width > 0 ? width : content + look.panel.padding.left() + look.panel.padding.right() + 2 * bw;
    const qreal h = look.text.lineHeightPx() + look.panel.padding.top() + look.panel.padding.bottom() + 2 * bw;
    const QRectF r(at, QSizeF(w, h));
    p.save();
    // The opacity applies to box, icon and text alike, which is how a disabled button fades as a
    // whole. The save and restore around it keep it from the items painted next.
    p.setOpacity(look.panel.opacity);
    paintBox(p, r, look.panel.box);
    // The left edge of the group. After an icon is drawn, x moves on by the icon and the gap, and
    // the text starts there.
    qreal x = r.center().x() - content / 2;
    if (icon) {
        paintVectorIcon(p, QRectF(x, r.center().y() - iconSize / 2 + look.iconOffsetY, iconSize, iconSize), *icon,
                        look.icon);
        x += iconSize + look.panel.gap;
    }
    p.setFont(look.text.font);
    p.setPen(look.text.drawColor());
    p.drawText(QRectF(x, r.top(), content, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    p.restore();
    return r;
}

void Gallery::paintEvent(QPaintEvent *)
{
    // Read anew in each paint from the nearest theme source above the gallery, so the same widget
    // can be painted in either theme.
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), roleColor(ColorRole::CardBgSoft, theme));
    // Each paint records the boxes again. Without clearing, a second paint would leave the old
    // rectangles in the list next to the new ones.
    charBoxes.clear();

    // Word cards: normal, done, error, each with its label and a word of coloured characters.
    const WordCardState cardStates[] = {WordCardState::Normal, WordCardState::Done, WordCardState::Error};
    const CharState charStates[] = {CharState::Correct, CharState::Wrong, CharState::Current, CharState::Pending};
    const QString letters[] = {QStringLiteral("က"), QStringLiteral("ည"), QStringLiteral("ယ"), QStringLiteral("ဒ")};
    for (int i = 0; i < 3; ++i) {
        const PanelLook card = dictWordCard(theme, cardStates[i]);
        // The cards start at 24, 324 and 624 and are 276 px wide, which leaves 24 px between them
        // and ends the last at 900.
        const QRectF r(24 + i * 300, 24, 276, 176);
        paintBox(p, r, card.box);
        const TextLook label = dictTargetLabel(theme);
        qreal y = r.top() + card.padding.top();
        p.setFont(label.font);
        p.setPen(label.drawColor());
        p.drawText(QRectF(r.left(), y, r.width(), label.lineHeightPx()), Qt::AlignCenter, QStringLiteral("Type this text"));
        y += label.lineHeightPx() + label.spaceBelow;
        const TextLook word = dictTargetWord(theme);
        const QFontMetricsF metrics(word.font);
        qreal total = 0;
        for (const QString &l : letters)
            total += metrics.horizontalAdvance(l) + 4 + word.itemGap;
        qreal x = r.center().x() - total / 2;
        // The four letters show the four character states side by side, so each card holds a
        // correct, a wrong, a current and a pending character whatever the state of the card
        // itself.
        for (int c = 0; c < 4; ++c) {
            const CharLook look = dictChar(theme, charStates[c]);
            const qreal w = metrics.horizontalAdvance(letters[c]) + 2 * look.paddingX;
            const QRectF item(x, y, w, word.lineHeightPx());
            BoxStyle bg;
            bg.fill = look.background;
            bg.radius = look.radius;
            paintBox(p, item, bg);
            // The underline is painted inside the item, along its bottom edge, so it does not
            // change the height of the line. A state without an underline has a width of 0.
            if (look.underlineWidth > 0)
                p.fillRect(QRectF(item.left(), item.bottom() - look.underlineWidth, item.width(), look.underlineWidth),
                           look.underline);
            p.setFont(word.font);
            p.setPen(look.drawColor());
            p.drawText(item, Qt::AlignCenter, letters[c]);
            x += w + word.itemGap;
        }
        y += word.lineHeightPx() + card.gap;
        // The message goes into the room below the word, and a card at rest leaves that room
        // empty.
        if (cardStates[i] == WordCardState::Done)
            rowBox(p, QPointF(r.left() + card.padding.left(), y), completeMessage(theme), QStringLiteral("Well done!"),
                   &icons::tickBox);
        if (cardStates[i] == WordCardState::Error) {
            const TextLook error = dictErrorMessage(theme);
            p.setFont(error.font);
            p.setPen(error.color);
            p.drawText(QRectF(r.left(), y, r.width(), error.lineHeightPx()), Qt::AlignCenter,
                       QStringLiteral("Wrong key - try again"));
        }
    }

    // The alternative target panel with its strip, a row of character boxes, the typed
    // line and the stats row.
    const TargetAltLook alt = dictTargetAlt(theme);
    const QRectF panel(24, 224, 560, 330);
    paintBox(p, panel, alt.panel.box);
    p.save();
    // The strip is a plain rectangle across the top of the panel. Clipping it to the panel's
    // rounded outline keeps its ends from sticking out of the corners; the restore below takes
    // back both the clip and the strip's opacity.
    p.setClipPath(roundedRectPath(panel, alt.panel.box.radius));
    p.setOpacity(alt.stripOpacity);
    p.fillRect(QRectF(panel.left(), panel.top(), panel.width(), alt.stripHeight),
               angledGradient(QRectF(panel.left(), panel.top(), panel.width(), alt.stripHeight), alt.strip));
    p.restore();
    const TextLook boxText = dictTargetWordAlt(theme);
    const QString boxLetters[] = {QStringLiteral("က"), QStringLiteral("ၢ်"), QStringLiteral("ကညီ"), QStringLiteral("ဒ")};
    qreal x = panel.left() + alt.panel.padding.left();
    const qreal boxTop = panel.top() + alt.panel.padding.top() + boxText.spaceAbove;
    for (int c = 0; c < 4; ++c) {
        const CharBoxLook look = dictCharBoxFrame(theme, charStates[c], 0);
        const qreal textWidth = QFontMetricsF(boxText.font).horizontalAdvance(boxLetters[c]);
        // A box grows with its text but does not fall below the look's minimum size. The letters
        // differ in width, so the boxes do as well, and the next one starts from the size worked
        // out here.
        const QSizeF size(std::max(look.minSize.width(), textWidth + look.padding.left() + look.padding.right() + 4),
                          std::max(look.minSize.height(), boxText.lineHeightPx() + look.padding.top() + look.padding.bottom() + 4));
        const QRectF r(QPointF(x, boxTop), size);
        paintCharBox(p, r, look, boxLetters[c], boxText.font);
        // Kept for the pixel comparison, in the order in which the states are painted.
        charBoxes.append(r);
        x += size.width() + boxText.itemGap + 16;
    }
    // The line below the boxes hangs on the first box's height. first() needs the loop above to
    // have filled the list, which was cleared at the start of this paint.
    qreal y = boxTop + charBoxes.first().height() + boxText.spaceBelow;
    const PanelLook input = dictInputDisplay(theme);
    const qreal inputWidth = panel.width() - alt.panel.padding.left() - alt.panel.padding.right();
    const TextLook typed = dictInputText(theme);
    // The same rule as for the boxes: at least the look's minimum height, and more when the line
    // of text with its padding needs it.
    inputDisplay = QRectF(panel.left() + alt.panel.padding.left(), y + input.spaceAbove, inputWidth,
                          std::max(input.minHeight, typed.lineHeightPx() + input.padding.top() + input.padding.bottom() + 4));
    paintBox(p, inputDisplay, input.box);
    p.setFont(typed.font);
    p.setPen(typed.color);
    p.drawText(inputDisplay, Qt::AlignCenter, QStringLiteral("ကညီ ကျိာ်"));
    y = inputDisplay.bottom();
    const StatsRowLook stats = dictStatsRow(theme);
    y += stats.marginTop;
    p.fillRect(QRectF(inputDisplay.left(), y, inputWidth, stats.borderWidth), stats.topBorder);
    y += stats.paddingTop;
    // The badges fit their content, so where the next one starts is known only after the one
    // before it has been drawn; each begins 8 px after the right edge just returned.
    QRectF badge = rowBox(p, QPointF(inputDisplay.left(), y), dictStatBadge(theme, StatBadgeVariant::Primary),
                          QStringLiteral("5 chars"), &icons::clock);
    badge = rowBox(p, QPointF(badge.right() + 8, y), dictStatBadge(theme, StatBadgeVariant::Success),
                   QStringLiteral("2 / 5"), &icons::tickBox);
    rowBox(p, QPointF(badge.right() + 8, y), dictStatBadge(theme, StatBadgeVariant::Plain), QStringLiteral("Plain"));

    // Navigation buttons: normal, hovered, disabled, random.
    qreal nx = 620;
    const struct {
        NavButtonVariant variant;
        bool hovered;
        bool disabled;
        const char *label;
    } navs[] = {{NavButtonVariant::Plain, false, false, "Prev"},
                {NavButtonVariant::Plain, true, false, "Next"},
                {NavButtonVariant::Plain, false, true, "Off"},
                {NavButtonVariant::Random, false, false, "Random"}};
    // The button widths depend on their labels, so nx moves along with each rectangle that
    // rowBox() returns.
    for (const auto &nav : navs) {
        const QRectF r = rowBox(p, QPointF(nx, 232), dictNavButton(theme, nav.variant, nav.hovered, nav.disabled),
                                QString::fromLatin1(nav.label), &icons::chevronLeft);
        nx = r.right() + 8;
    }

    // Game card with its meaning panel, target, typed line and progress bar.
    const PanelLook game = dictGameCard(theme, GameCardState::Normal);
    const QRectF gameRect(620, 284, 296, 270);
    paintBox(p, gameRect, game.box);
    const RowBoxLook meaning = dictGameMeaning(theme);
    // The meaning panel spans the card between its paddings, so its width is passed in and not
    // taken from the text. Its lower edge is where the target word's line starts.
    const QRectF meaningRect = rowBox(p, gameRect.topLeft() + QPointF(game.padding.left(), game.padding.top()), meaning,
                                      QStringLiteral("a person; Karen"), &icons::clock,
                                      gameRect.width() - game.padding.left() - game.padding.right());
    const TextLook target = dictGameTarget(theme);
    qreal gy = meaningRect.bottom() + meaning.panel.spaceBelow;
    p.setFont(target.font);
    p.setPen(target.color);
    p.drawText(QRectF(gameRect.left(), gy, gameRect.width(), target.lineHeightPx()), Qt::AlignCenter,
               QStringLiteral("ကညီ"));
    gy += target.lineHeightPx() + target.spaceBelow;
    const TextLook placeholder = dictGameTypedPlaceholder(theme);
    p.setFont(placeholder.font);
    p.setPen(placeholder.color);
    // The placeholder uses its minimum height as the height of its line, and the progress bar
    // below is placed by the same value, so the two do not overlap.
    p.drawText(QRectF(gameRect.left(), gy, gameRect.width(), placeholder.minHeight), Qt::AlignCenter,
               QStringLiteral("Type the word..."));
    gy += placeholder.minHeight + placeholder.spaceBelow;
    const ProgressLook progress = dictGameWordProgress(theme);
    const QRectF track(gameRect.left() + game.padding.left(), gy,
                       gameRect.width() - game.padding.left() - game.padding.right(), progress.height);
    paintBox(p, track, progress.track);
    // The fill covers 60 percent of the track, as for a word that is partly typed, and starts at
    // the same left edge.
    paintBox(p, QRectF(track.topLeft(), QSizeF(track.width() * 0.6, track.height())), progress.fill);

    // The empty state.
    const RowBoxLook empty = dictEmpty(theme);
    rowBox(p, QPointF(24, 578), empty, QStringLiteral("No words found. Try a different search."), nullptr, 560);
}

} // namespace

class SharedStylesTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order of their declaration. A slot whose name ends in _data
    // is not a test: it fills the table for the slot of the same name, which then runs once per
    // row.
    void initTestCase();
    void cleanupTestCase();
    void init();

    void darkThemeSubstitutesExactlyTheListedUses_data();
    void darkThemeSubstitutesExactlyTheListedUses();
    void textTokensKeepTheirEmphasisOnTheCard();
    void whiteLooksTurnDarkOnlyWhereTheSubstitutionsSay();
    void cardStatesColourTheCard_data();
    void cardStatesColourTheCard();
    void charBoxesKeepTheirColoursInDark_data();
    void charBoxesKeepTheirColoursInDark();
    void correctBoxBadgeSitsOnTheTopRightCorner();
    void navButtonLooks_data();
    void navButtonLooks();
    void textLooksTakeTheirRoleColours_data();
    void textLooksTakeTheirRoleColours();
    void statCardKeepsItsLightGradientAndReadableValueInDark();
    void focusRingFadesInFromNothing();
    void gameTextsStandOutFromTheirBackground_data();
    void gameTextsStandOutFromTheirBackground();
    void practiceTextsStandOutFromTheirBackground_data();
    void practiceTextsStandOutFromTheirBackground();
    void blurIsThreeBoxBlursWithRepeatedEdges_data();
    void blurIsThreeBoxBlursWithRepeatedEdges();
    void stretchedShadowMaskEqualsTheWholeBlur_data();
    void stretchedShadowMaskEqualsTheWholeBlur();

    void selectIsAtLeast40PxHigh();
    void selectListFollowsTheTheme();
    void buttonClicksFromTheKeyboard_data();
    void buttonClicksFromTheKeyboard();
    void primaryButtonRisesOnHoverAndSettlesWhenPressed();
    void galleryLooksTheSameWhereStylesDoNotFollowTheTheme();

private:
    void setTheme(Theme theme);

    // The controller sets the standard controls' palette; the widgets draw from the source.
    std::unique_ptr<TestThemeController> m_theme;
    // A member, so that it outlives the widgets that the tests make on the stack and install it
    // on.
    ThemeSource m_source;
};

void SharedStylesTest::blurIsThreeBoxBlursWithRepeatedEdges_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<qreal>("sigma");
    // The cases vary what could go wrong apart from each other: one or four bytes per pixel, a
    // slight and a wide blur, and images smaller than the blur reaches.
    QTest::newRow("colour, small blur") << QSize(37, 23) << QImage::Format_ARGB32_Premultiplied << 0.6;
    QTest::newRow("colour, backdrop blur") << QSize(120, 40) << QImage::Format_ARGB32_Premultiplied << 16.0;
    // Image lines are padded to a multiple of 4 bytes. A line of 13 mask pixels takes 16 bytes,
    // and a blur that treats the 3 spare bytes as pixels would give other values at the right
    // edge.
    QTest::newRow("mask with padded lines") << QSize(13, 29) << QImage::Format_Alpha8 << 3.0;
    QTest::newRow("blur wider than the image") << QSize(3, 50) << QImage::Format_Alpha8 << 20.0;
    // With repeated edges the neighbours of a single pixel are the pixel itself, so the blur has
    // to leave it as it was.
    QTest::newRow("one pixel") << QSize(1, 1) << QImage::Format_ARGB32_Premultiplied << 5.0;
}

// The blur against a box blur written out pixel by pixel, on noise, so that every
// channel, edge and line padding shows.
void SharedStylesTest::blurIsThreeBoxBlursWithRepeatedEdges()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QFETCH(qreal, sigma);
    QImage image(size, format);
    image.fill(0);
    // Four for the colour format and one for the mask. The comparison works on bytes, so one set
    // of loops covers both formats.
    const int channels = image.depth() / 8;
    // A fixed start value makes the noise the same in every run, so a failure can be repeated.
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() * channels; ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top byte is used because the low bits of such a generator repeat after a few
            // steps. The loop stops at the last pixel, so the padding of the line keeps the zeros
            // from fill().
            image.scanLine(y)[x] = uchar(noise >> 24);
        }

    const int w = size.width(), h = size.height();
    // Reads one channel with the position held inside the image, which is what repeated edges
    // mean: x = -2 reads column 0, and x = w + 3 reads the last column. Channels are kept apart by
    // the offset c.
    auto at = [&](const QImage &img, int x, int y, int c) {
        return int(img.constScanLine(std::clamp(y, 0, h - 1))[std::clamp(x, 0, w - 1) * channels + c]);
    };
    QImage expected = image;
    for (int boxSize : blurBoxSizes(sigma)) {
        // The reach to each side of the middle. A box of 5 gives r = 2 and the offsets -2 to 2,
        // five samples. This fits odd sizes, where 2r + 1 is the box size that the sum is divided
        // by.
        const int r = (boxSize - 1) / 2;
        for (bool rows : {true, false}) {
            // Each pass reads from a copy of the result so far. Reading from the image it writes
            // to would mix pixels already blurred in this pass into the sums that follow.
            const QImage in = expected;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    for (int c = 0; c < channels; ++c) {
                        int sum = 0;
                        for (int i = -r; i <= r; ++i)
                            sum += rows ? at(in, x + i, y, c) : at(in, x, y + i, c);
                        // Adding r before the whole-number division rounds to the nearest value.
                        // With a box of 5, a sum of 13 gives 15 / 5 = 3 and a sum of 12 gives 14 /
                        // 5 = 2, for the true 2.6 and 2.4.
                        expected.scanLine(y)[x * channels + c] = uchar((sum + r) / boxSize);
                    }
        }
    }

    // Blurs the image in place, which is why the expected picture was worked out from a copy
    // before this call.
    gaussianBlur(image, sigma);
    // No tolerance: the bytes have to be equal, so even a different rounding shows. The message
    // names the byte and the line, and the padding behind the pixels is left out of the
    // comparison.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w * channels; ++x)
            if (image.constScanLine(y)[x] != expected.constScanLine(y)[x])
                QFAIL(qPrintable(QStringLiteral("byte %1 of line %2: %3, box blurs give %4")
                                     .arg(x).arg(y).arg(image.constScanLine(y)[x]).arg(expected.constScanLine(y)[x])));
}

void SharedStylesTest::stretchedShadowMaskEqualsTheWholeBlur_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<Radii>("radii");
    QTest::addColumn<Shadow>("shadow");
    QTest::addColumn<qreal>("dpr");
    const QColor black(0, 0, 0, 20);
    QTest::newRow("card shadow of a large card") << QSizeF(900, 600) << Radii(16) << Shadow{0, 4, 12, 0, black} << 2.0;
    // At a ratio of 2 the width becomes 685 whole device pixels, but the height 242.5, so one edge
    // falls inside a pixel.
    QTest::newRow("fractional size") << QSizeF(342.5, 121.25) << Radii(12) << Shadow{0, 1, 3, 0, black} << 2.0;
    QTest::newRow("one device pixel per px, odd size") << QSizeF(501, 333) << Radii(8) << Shadow{0, 4, 12, 0, black} << 1.0;
    // Here the width becomes 300.5 x 1.25 = 375.625 device pixels while the height comes out whole
    // at 250.
    QTest::newRow("fractional device pixel ratio") << QSizeF(300.5, 200) << Radii(10) << Shadow{0, 0, 6, 4, black} << 1.25;
    // Four different radii, one of them square, so a mask that takes one corner's shape for
    // another shows up.
    QTest::newRow("corners of their own") << QSizeF(400, 300) << Radii(24, 0, 8, 40)
                                          << Shadow{0, 0, 20, 0, QColor(76, 110, 245, 38)} << 2.0;
    QTest::newRow("negative spread on a key") << QSizeF(60, 52) << Radii(8) << Shadow{0, 4, 6, -1, black} << 2.0;
    // Both offsets, the blur and the spread differ from zero and from each other, so none can be
    // mixed up or dropped unnoticed. The last value makes it an inset shadow.
    QTest::newRow("inset, moved and spread") << QSizeF(500, 200) << Radii(12) << Shadow{2, 3, 8, 1, black, true} << 2.0;
    QTest::newRow("square corners") << QSizeF(700, 90) << Radii(0) << Shadow{0, 1, 3, 0, black} << 1.0;
    QTest::newRow("long and thin") << QSizeF(1200, 40) << Radii(20) << Shadow{0, 4, 12, 0, black} << 2.0;
}

// Blurring only the corners and stretching the straight middle gives exactly the pixels
// of blurring the whole mask.
void SharedStylesTest::stretchedShadowMaskEqualsTheWholeBlur()
{
    QFETCH(QSizeF, size);
    QFETCH(Radii, radii);
    QFETCH(Shadow, shadow);
    QFETCH(qreal, dpr);
    // The last argument chooses the way: false blurs the whole mask and gives the reference, true
    // blurs the corners and stretches the rest.
    const QImage whole = shadowMask(size, radii, shadow, dpr, false);
    const QImage stretched = shadowMask(size, radii, shadow, dpr, true);
    // Size and format are compared first, since the loops below use one picture's width and height
    // to read the lines of both, one byte per pixel.
    QCOMPARE(stretched.size(), whole.size());
    QCOMPARE(stretched.format(), whole.format());
    for (int y = 0; y < whole.height(); ++y) {
        const uchar *a = whole.constScanLine(y);
        const uchar *b = stretched.constScanLine(y);
        for (int x = 0; x < whole.width(); ++x)
            if (a[x] != b[x])
                QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 stretched, %4 whole").arg(x).arg(y).arg(b[x]).arg(a[x])));
    }
}

void SharedStylesTest::initTestCase()
{
    QVERIFY(loadKarenFont(ResourceStore::embedded()));
    // The style is fixed so that the controls look alike on different desktops. It is set before
    // the controller is made, because a change of style can replace the application palette that
    // the controller sets.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    m_theme = std::make_unique<TestThemeController>();
}

void SharedStylesTest::cleanupTestCase()
{
    m_theme.reset();
}

void SharedStylesTest::init()
{
    // Qt Test calls init() before each test function and again before each data row, so a test
    // that ends in the dark theme does not pass it on to the next.
    setTheme(Theme::Light);
}

// Brings both holders of the theme to the same value. Tests should change the theme through this;
// setting just one would leave the palette of the popup lists and the drawing of the widgets in
// different themes.
void SharedStylesTest::setTheme(Theme theme)
{
    // The controller is switched by toggling, so it has to be asked first: toggling when it
    // already has the wanted theme would turn it the other way.
    if (m_theme->controller().theme() != theme)
        m_theme->controller().toggle();
    m_source.setTheme(theme);
}

void SharedStylesTest::darkThemeSubstitutesExactlyTheListedUses_data()
{
    QTest::addColumn<Token>("token");
    QTest::addColumn<TokenUse>("use");
    // The use decides along with the token: surface-200 is substituted as a border but kept as a
    // fill, and surface-600 is substituted as a text but kept as a hover text.
    QTest::addColumn<bool>("substituted");
    QTest::newRow("text surface-900") << Token::Surface900 << TokenUse::Text << true;
    QTest::newRow("text surface-800") << Token::Surface800 << TokenUse::Text << true;
    QTest::newRow("text surface-700") << Token::Surface700 << TokenUse::Text << true;
    QTest::newRow("text surface-600") << Token::Surface600 << TokenUse::Text << true;
    QTest::newRow("text surface-500") << Token::Surface500 << TokenUse::Text << true;
    QTest::newRow("text surface-300") << Token::Surface300 << TokenUse::Text << true;
    QTest::newRow("fill surface-50") << Token::Surface50 << TokenUse::Fill << true;
    QTest::newRow("fill surface-100") << Token::Surface100 << TokenUse::Fill << true;
    QTest::newRow("border surface-200") << Token::Surface200 << TokenUse::Border << true;
    QTest::newRow("hover fill surface-50") << Token::Surface50 << TokenUse::HoverFill << true;
    QTest::newRow("hover fill surface-100") << Token::Surface100 << TokenUse::HoverFill << true;
    QTest::newRow("hover text surface-700") << Token::Surface700 << TokenUse::HoverText << true;
    // Every other use keeps its light value.
    QTest::newRow("text surface-400 stays") << Token::Surface400 << TokenUse::Text << false;
    QTest::newRow("fill surface-300 stays") << Token::Surface300 << TokenUse::Fill << false;
    QTest::newRow("fill surface-200 stays") << Token::Surface200 << TokenUse::Fill << false;
    QTest::newRow("border surface-300 stays") << Token::Surface300 << TokenUse::Border << false;
    QTest::newRow("hover text surface-600 stays") << Token::Surface600 << TokenUse::HoverText << false;
    QTest::newRow("text brand-600 stays") << Token::Brand600 << TokenUse::Text << false;
    QTest::newRow("fill brand-50 stays") << Token::Brand50 << TokenUse::Fill << false;
    QTest::newRow("text accent-red stays") << Token::AccentRed << TokenUse::Text << false;
}

// The light theme draws every use in the palette's own value; the dark theme changes
// exactly the listed uses, and turns the surfaces it changes dark.
void SharedStylesTest::darkThemeSubstitutesExactlyTheListedUses()
{
    QFETCH(Token, token);
    QFETCH(TokenUse, use);
    QFETCH(bool, substituted);
    const QColor light = tokenColor(token, use, Theme::Light);
    const QColor dark = tokenColor(token, use, Theme::Dark);
    QCOMPARE(light, tokenValue(token));
    // Checks both directions at once: a listed use has to change, and an unlisted one has to stay
    // exactly as it is.
    QCOMPARE(dark != light, substituted);
    // Surfaces and borders have to get darker, and hover texts lighter. Plain texts are left out
    // here; the test of their emphasis measures them against the card instead.
    if (substituted && (use == TokenUse::Fill || use == TokenUse::HoverFill || use == TokenUse::Border))
        QVERIFY2(dark.lightness() < light.lightness(), qPrintable(dark.name()));
    if (substituted && use == TokenUse::HoverText)
        QVERIFY2(dark.lightness() > light.lightness(), qPrintable(dark.name()));
}

// The text tokens keep their order of emphasis on the card in both themes, and the strong
// ones stay readable: the dark theme does not just copy the light values.
void SharedStylesTest::textTokensKeepTheirEmphasisOnTheCard()
{
    // From the strongest text to the faintest. The loop compares neighbours, so the order of this
    // list is what is being tested.
    const Token ramp[] = {Token::Surface900, Token::Surface800, Token::Surface700, Token::Surface600,
                          Token::Surface500, Token::Surface400, Token::Surface300};
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        const QColor card = roleColor(ColorRole::CardBg, theme);
        // 21 is the highest ratio there can be, so the first token passes the comparison whatever
        // it is.
        qreal previous = 21;
        for (Token token : ramp) {
            const qreal c = contrast(tokenColor(token, TokenUse::Text, theme), card);
            // Two neighbours may be equally strong, and the small allowance covers rounding in the
            // luminance sums. A fainter token that stands out more than the one before it fails.
            QVERIFY2(c <= previous + 1e-9, qPrintable(QStringLiteral("token %1, theme %2: %3 after %4")
                                                         .arg(int(token)).arg(int(theme)).arg(c).arg(previous)));
            previous = c;
            // The two faintest tokens, 400 and 300, have to keep their place in the order but are
            // not held to 4.5:1.
            if (token == Token::Surface900 || token == Token::Surface800 || token == Token::Surface700
                || token == Token::Surface600 || token == Token::Surface500)
                QVERIFY2(c >= kReadable, qPrintable(QStringLiteral("token %1, theme %2: %3").arg(int(token)).arg(int(theme)).arg(c)));
        }
    }
    // A hovered surface stands apart from its resting fill in the dark theme too.
    for (Token token : {Token::Surface50, Token::Surface100})
        QVERIFY(tokenColor(token, TokenUse::HoverFill, Theme::Dark) != tokenColor(token, TokenUse::Fill, Theme::Dark));
}

// Goes through the helpers that give white looks and checks which of them follow the theme. Cards
// and half white fills turn dark; a plain white fill, the placeholder texts and the display of the
// typed line keep their light colours.
void SharedStylesTest::whiteLooksTurnDarkOnlyWhereTheSubstitutionsSay()
{
    // White with a surface-200 border or the card shadow turns into the dark card.
    QCOMPARE(whiteCard(Theme::Light, 16).fill, QColor(Qt::white));
    QCOMPARE(whiteCard(Theme::Dark, 16).fill, roleColor(ColorRole::CardBg, Theme::Dark));
    for (Theme theme : {Theme::Light, Theme::Dark})
        QCOMPARE(whiteCard(theme, 16).border, tokenColor(Token::Surface200, TokenUse::Border, theme));
    // Without either it stays white; half white keeps its transparency over the dark card.
    QCOMPARE(whiteFill(false, Theme::Dark), QColor(Qt::white));
    // Colour and transparency are checked apart: rgb() leaves the alpha out. The alpha is rounded
    // to whole percent because a colour stores it in steps, so 0.72 does not come back exactly.
    const QColor half = halfWhiteFill(true, Theme::Dark);
    QCOMPARE(half.rgb(), roleColor(ColorRole::CardBg, Theme::Dark).rgb());
    QCOMPARE(qRound(half.alphaF() * 100), 72);

    // Placeholders keep their light colour.
    QCOMPARE(placeholderTextColor(Token::Surface300, Theme::Dark), tokenValue(Token::Surface300));
    QCOMPARE(dictGameTypedPlaceholder(Theme::Dark).color, placeholderTextColor(Token::Surface300, Theme::Dark));

    // The typed line is a white display in both themes, and what is typed stays readable on it.
    const PanelLook lightDisplay = dictInputDisplay(Theme::Light);
    const PanelLook darkDisplay = dictInputDisplay(Theme::Dark);
    QCOMPARE(darkDisplay.box.fill, QColor(Qt::white));
    QCOMPARE(darkDisplay.box.fill, lightDisplay.box.fill);
    QCOMPARE(darkDisplay.box.border, lightDisplay.box.border);
    QCOMPARE(dictInputText(Theme::Dark).color, dictInputText(Theme::Light).color);
    // The text has to stay dark because its display stays white. If the text alone followed the
    // theme, it would turn light on white, and this ratio would fall under 4.5.
    QVERIFY(contrast(dictInputText(Theme::Dark).color, darkDisplay.box.fill) >= kReadable);
}

void SharedStylesTest::cardStatesColourTheCard_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::newRow("light") << Theme::Light;
    QTest::newRow("dark") << Theme::Dark;
}

// A card at rest is the theme's card; done turns it green, on a soft green fill in the light
// theme, an error red on the resting fill. The game card's answers look like the word card's states.
void SharedStylesTest::cardStatesColourTheCard()
{
    QFETCH(Theme, theme);
    // The three states of the word card are fetched first, because the checks compare them with
    // one another and the game card's answers with them.
    const BoxStyle normal = dictWordCard(theme, WordCardState::Normal).box;
    const BoxStyle done = dictWordCard(theme, WordCardState::Done).box;
    const BoxStyle error = dictWordCard(theme, WordCardState::Error).box;
    QCOMPARE(normal.fill, roleColor(ColorRole::CardBg, theme));
    QCOMPARE(normal.border, roleColor(ColorRole::BorderSoft, theme));
    QVERIFY2(hasHue(done.border, Hue::Green), qPrintable(done.border.name()));
    // The dark card keeps its fill, on which its light texts read.
    if (theme == Theme::Light)
        QVERIFY2(hasHue(done.fill, Hue::Green) && done.fill.lightness() > 230, qPrintable(done.fill.name()));
    else
        QCOMPARE(done.fill, normal.fill);
    QVERIFY2(hasHue(error.border, Hue::Red), qPrintable(error.border.name()));
    QCOMPARE(error.fill, normal.fill);
    // The width is the same in the three states, so a change of state recolours the border without
    // changing the card's size.
    for (const BoxStyle &box : {normal, done, error})
        QCOMPARE(box.borderWidth, 2.0);

    const BoxStyle correct = dictGameCard(theme, GameCardState::Correct).box;
    const BoxStyle wrong = dictGameCard(theme, GameCardState::Wrong).box;
    QCOMPARE(correct.border, done.border);
    QCOMPARE(correct.fill, done.fill);
    QCOMPARE(wrong.border, error.border);
    QCOMPARE(wrong.fill, normal.fill);
    QCOMPARE(correct.borderWidth, 2.0);
    QCOMPARE(wrong.borderWidth, 2.0);
}

void SharedStylesTest::charBoxesKeepTheirColoursInDark_data()
{
    QTest::addColumn<CharState>("state");
    QTest::addColumn<int>("hue"); // -1: a neutral grey
    QTest::newRow("correct") << CharState::Correct << int(Hue::Green);
    QTest::newRow("wrong") << CharState::Wrong << int(Hue::Red);
    QTest::newRow("current") << CharState::Current << int(Hue::Blue);
    QTest::newRow("pending") << CharState::Pending << -1;
}

// The boxes are drawn the same in both themes, each state in its own colour, with text
// readable on its fill; the pending text is the faint one.
void SharedStylesTest::charBoxesKeepTheirColoursInDark()
{
    QFETCH(CharState, state);
    QFETCH(int, hue);
    const CharBoxLook light = dictCharBox(Theme::Light, state);
    const CharBoxLook dark = dictCharBox(Theme::Dark, state);
    // Compares the stops of a gradient or the single fill, whichever the box has, so the test
    // holds for both kinds of box.
    QCOMPARE(fillColors(dark.box), fillColors(light.box));
    QCOMPARE(dark.box.border, light.box.border);
    QCOMPARE(dark.text, light.text);
    QCOMPARE(dark.opacity, light.opacity);

    // The contrast is taken against the first fill colour; the tables of the practice texts go
    // through the other stops.
    const QColor fill = fillColors(light.box).first();
    const qreal textContrast = contrast(light.text, fill);
    // The pending state has no hue to check. It must be partly see-through, and its text must
    // stand out less from its box than the texts of the three other states do from theirs.
    if (hue < 0) {
        QVERIFY(light.opacity < 1);
        for (CharState other : {CharState::Correct, CharState::Wrong, CharState::Current}) {
            const CharBoxLook o = dictCharBox(Theme::Light, other);
            QVERIFY(textContrast < contrast(o.text, fillColors(o.box).first()));
        }
    } else {
        // The column holds the hue as a number so that -1 fits in; in this branch it is 0 or more
        // and can be turned back into a Hue.
        QVERIFY2(hasHue(light.box.border, Hue(hue)), qPrintable(light.box.border.name()));
        QVERIFY2(hasHue(fill, Hue(hue)), qPrintable(fill.name()));
        QVERIFY2(textContrast >= kReadable, qPrintable(QString::number(textContrast)));
        QCOMPARE(light.opacity, 1.0);
    }
}

// Works the badge out for a box at (100, 50) that is 48 wide and 64 high. The inner right edge is
// 100 + 46 = 146; 8 px further is 154, and 20 px back gives a left edge of 134. The top is 50 + 2
// - 8 = 44, so the circle stands out above the box and to its right.
void SharedStylesTest::correctBoxBadgeSitsOnTheTopRightCorner()
{
    // 20 px circle, 8 px above and 8 px right of the edge inside the 2 px border.
    QCOMPARE(dictCharBoxBadgeRect(QRectF(100, 50, 48, 64)), QRectF(100 + 46 + 8 - 20, 50 + 2 - 8, 20, 20));
    QVERIFY(dictCharBox(Theme::Dark, CharState::Correct).tickBadge);
    QVERIFY(!dictCharBox(Theme::Dark, CharState::Current).tickBadge);
}

void SharedStylesTest::navButtonLooks_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<bool>("hovered");
    QTest::newRow("light") << Theme::Light << false;
    QTest::newRow("light hovered") << Theme::Light << true;
    QTest::newRow("dark") << Theme::Dark << false;
    QTest::newRow("dark hovered") << Theme::Dark << true;
}

// A plain button is drawn in the theme's card roles, softer and more strongly bordered
// under the pointer; the random button keeps its own readable colours in both themes and
// under the pointer. Disabled buttons fade.
void SharedStylesTest::navButtonLooks()
{
    QFETCH(Theme, theme);
    QFETCH(bool, hovered);
    const RowBoxLook plain = dictNavButton(theme, NavButtonVariant::Plain, hovered, false);
    QCOMPARE(plain.panel.box.fill, roleColor(hovered ? ColorRole::CardBgSoft : ColorRole::CardBg, theme));
    QCOMPARE(plain.panel.box.border, roleColor(hovered ? ColorRole::BorderMedium : ColorRole::BorderSoft, theme));
    QCOMPARE(plain.text.color, roleColor(ColorRole::TextSoft, theme));
    QCOMPARE(plain.icon, plain.text.color);
    QVERIFY(contrast(plain.text.color, plain.panel.box.fill) >= kReadable);
    const RowBoxLook resting = dictNavButton(theme, NavButtonVariant::Plain, false, false);
    // Compares two truth values: under the pointer the fill and the border must differ from the
    // resting button, and in the rows without a pointer they must not.
    QCOMPARE(plain.panel.box.fill != resting.panel.box.fill, hovered);
    QCOMPARE(plain.panel.box.border != resting.panel.box.border, hovered);

    const RowBoxLook random = dictNavButton(theme, NavButtonVariant::Random, hovered, false);
    // The resting light button is the reference for all four rows, so a change through the theme
    // or through the pointer both show as a difference.
    const RowBoxLook randomLight = dictNavButton(Theme::Light, NavButtonVariant::Random, false, false);
    QCOMPARE(random.panel.box.fill, randomLight.panel.box.fill);
    QCOMPARE(random.panel.box.border, randomLight.panel.box.border);
    QCOMPARE(random.text.color, randomLight.text.color);
    QVERIFY(random.panel.box.fill != dictNavButton(Theme::Light, NavButtonVariant::Plain, false, false).panel.box.fill);
    QVERIFY2(hasHue(random.text.color, Hue::Blue), qPrintable(random.text.color.name()));
    // Held to 3:1, the limit for a label with a box and an icon beside it, while the plain
    // button's text above has to reach 4.5:1.
    QVERIFY(contrast(random.text.color, random.panel.box.fill) >= kLegibleLabel);

    for (NavButtonVariant variant : {NavButtonVariant::Plain, NavButtonVariant::Random}) {
        // The pointer makes no difference to the fading: a disabled button has the same 0.4
        // whether or not it is hovered.
        QCOMPARE(dictNavButton(theme, variant, hovered, false).panel.opacity, 1.0);
        QCOMPARE(dictNavButton(theme, variant, hovered, true).panel.opacity, 0.4);
    }
}

void SharedStylesTest::textLooksTakeTheirRoleColours_data()
{
    QTest::addColumn<Theme>("theme");
    QTest::addColumn<QColor>("actual");
    QTest::addColumn<ColorRole>("role");
    // The look's colour is taken here and the role's in the test itself, so the row has to carry
    // the theme along for the second lookup.
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        const char *t = theme == Theme::Light ? "light" : "dark";
        QTest::addRow("stat label, %s", t) << theme << statLabel(theme).color << ColorRole::TextMuted;
        QTest::addRow("stat value, %s", t) << theme << statValue(theme).color << ColorRole::TextHeading;
        QTest::addRow("select text, %s", t) << theme << modernSelect(theme, false, false).text.color << ColorRole::TextPrimary;
        QTest::addRow("select box, %s", t) << theme << modernSelect(theme, false, false).box.fill << ColorRole::CardBg;
        QTest::addRow("target label, %s", t) << theme << dictTargetLabel(theme).color << ColorRole::TextMuted;
        QTest::addRow("target word, %s", t) << theme << dictTargetWord(theme).color << ColorRole::TextPrimary;
        QTest::addRow("empty state, %s", t) << theme << dictEmpty(theme).text.color << ColorRole::TextMuted;
        QTest::addRow("empty state's icon, %s", t) << theme << dictEmpty(theme).icon << ColorRole::TextMuted;
        QTest::addRow("empty state's dashes, %s", t) << theme << dictEmpty(theme).panel.box.border << ColorRole::BorderSoft;
        QTest::addRow("game target, %s", t) << theme << dictGameTarget(theme).color << ColorRole::TextPrimary;
        QTest::addRow("game typed, %s", t) << theme << dictGameTyped(theme).color << ColorRole::TextPrimary;
        QTest::addRow("word progress track, %s", t) << theme << dictGameWordProgress(theme).track.fill
                                                     << ColorRole::CardBgSoft;
        QTest::addRow("pending character, %s", t) << theme << dictChar(theme, CharState::Pending).text
                                                   << ColorRole::TextMuted;
    }
}

// Looks named after a role of the colour-role table are drawn in that role's colour, so
// they follow the theme with the rest of the screen.
void SharedStylesTest::textLooksTakeTheirRoleColours()
{
    QFETCH(Theme, theme);
    QFETCH(QColor, actual);
    QFETCH(ColorRole, role);
    QCOMPARE(actual, roleColor(role, theme));
}

void SharedStylesTest::statCardKeepsItsLightGradientAndReadableValueInDark()
{
    const PanelLook light = statCard(Theme::Light);
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        const PanelLook card = statCard(theme);
        QVERIFY(card.box.gradient);
        QCOMPARE(card.box.gradient->angle, 135.0);
        // Compared with the light card in both rounds. In the dark round this shows that the
        // gradient does not follow the theme, while the border checked below does.
        QCOMPARE(card.box.gradient->colors, light.box.gradient->colors);
        for (const QColor &stop : card.box.gradient->colors)
            QVERIFY2(stop.lightness() > 230, qPrintable(stop.name()));
        QCOMPARE(card.box.border, roleColor(ColorRole::BorderSoft, theme));
        // What lies on the card is drawn in the light theme's colours.
        QCOMPARE(statCardContentTheme(theme), Theme::Light);
        // The contrast is taken at the gradient's last stop. The texts use the theme that
        // statCardContentTheme() names and not the card's own, since they lie on a light surface
        // in the dark theme too.
        const QColor under = card.box.gradient->colors.last();
        QVERIFY(contrast(statValue(statCardContentTheme(theme)).color, under) >= kReadable);
        QVERIFY(contrast(statLabel(statCardContentTheme(theme)).color, under) >= kLegibleLabel);
    }

    // The second half draws a real card in the dark theme, to show that the widget itself uses the
    // content theme and not just that the look offers it.
    setTheme(Theme::Dark);
    StatCard stat(QStringLiteral("Streak"), QStringLiteral("88x"));
    m_source.installOn(&stat);
    // The card is not in a layout, so it gets its size by hand: its own hint, but at least 140 px
    // wide. grab() then paints it without a window being shown.
    stat.resize(stat.sizeHint().expandedTo(QSize(140, 0)));
    const QImage image = stat.grab().toImage();
    // The value sits on the light card: its darkest pixel must stand out from the fill.
    int darkest = 255;
    // Looks through the lower half, away from the edges, so that the border does not count as the
    // darkest pixel.
    for (int y = image.height() / 2; y < image.height() - 16; ++y)
        for (int x = 18; x < image.width() - 18; ++x)
            darkest = std::min(darkest, image.pixelColor(x, y).lightness());
    // A value drawn in the dark theme's light colour would leave no dark pixel here, and darkest
    // would stay high.
    QVERIFY2(darkest < 80, qPrintable(QString::number(darkest)));
    QVERIFY(image.pixelColor(image.width() - 4, image.height() / 2).lightness() > 230);
}

void SharedStylesTest::gameTextsStandOutFromTheirBackground_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QList<QColor>>("backgrounds");
    ContrastRows rows;
    // The race tiles hold emoji, so false leaves out their ink rows and the buttons' own texts
    // remain.
    rows.difficulty(QStringLiteral("race difficulty"), raceDiffBtn, nullptr, false);
    // The levels have skins of their own. text() leaves out transparent texts, so a colour that
    // comes from a skin has to be measured through the skin itself.
    for (const auto &[name, skin] : {std::pair{"emerald", &raceDiffBtnEmerald}, std::pair{"blue", &raceDiffBtnBlue},
                                     std::pair{"amber", &raceDiffBtnAmber}, std::pair{"rose", &raceDiffBtnRose}})
        rows.skin(QStringLiteral("race difficulty"), name, *skin);
    rows.difficulty(QStringLiteral("fruit difficulty"), fruitDifficultyButtons);
    rows.difficulty(QStringLiteral("fruit speed"), fruitSpeedButtons);
    for (const auto &[name, skin] : {std::pair{"easy", &fruitDifficultyEasy}, std::pair{"medium", &fruitDifficultyMedium},
                                     std::pair{"hard", &fruitDifficultyHard}})
        rows.skin(QStringLiteral("fruit difficulty"), name, *skin);
    rows.difficulty(QStringLiteral("dictionary difficulty"), dictionaryDifficultyButtons);
    rows.difficulty(QStringLiteral("bird difficulty"), birdDifficultyButtons);
    // These buttons lie on the menu panel, so the panel is passed as the layer under a see-through
    // button. The other games' buttons are measured on the theme's card.
    rows.difficulty(QStringLiteral("underwater difficulty"), underwaterDifficultyButtons, &underwaterMenuPanel.box);

    for (const auto &[name, look] :
         {std::pair{"race start", &raceStartBtn}, std::pair{"race start kid", &raceStartBtnKid},
          std::pair{"fruit start", &fruitStartButton}, std::pair{"bird start", &birdStartButton},
          std::pair{"underwater start", &underwaterStartButton}})
        rows.skins(QString::fromLatin1(name), look->skins);

    for (const auto &[name, look] : {std::pair{"race results", &raceResultCard}, std::pair{"fruit results", &fruitResultCard},
                                     std::pair{"dictionary results", &dictionaryResultCard},
                                     std::pair{"bird results", &birdResultCard},
                                     std::pair{"underwater results", &underwaterResultCard}})
        rows.results(QString::fromLatin1(name), *look);

    rows.text(QStringLiteral("race streak"), "text", raceStreakBadge.text.color, raceStreakBadge.box);
    rows.text(QStringLiteral("dictionary streak"), "text", dictionaryStreakBadge.text.color, dictionaryStreakBadge.box);

    rows.howTo(QStringLiteral("race how-to"), raceHowTo, raceMenuCardHowto);
    rows.howTo(QStringLiteral("fruit how-to"), fruitHowTo, fruitMenuCard);
    // The dictionary game's how-to lies on the racing game's card, so that card is its background
    // here.
    rows.howTo(QStringLiteral("dictionary how-to"), dictionaryHowTo, raceCard);
    for (const auto &[name, card] : {std::pair{"race card", &raceCard}, std::pair{"race menu difficulty", &raceMenuCardDifficulty},
                                     std::pair{"race menu preview", &raceMenuCardPreview},
                                     std::pair{"underwater menu", &underwaterMenuPanel}})
        rows.text(QString::fromLatin1(name), "title", card->header.title.color, card->box);
    // The tip lies on the scene under the page's veil: its lightest colour there, as drawn.
    rows.text(QStringLiteral("race start tip"), "text", raceStartTip.color, BoxLook{}, &veiledScene());

    for (const auto &[name, block] :
         {std::pair{"subtitle", &underwaterMenuSubtitle}, std::pair{"instructions", &underwaterInstructions},
          std::pair{"difficulty caption", &underwaterDifficultyCaption}, std::pair{"loading", &underwaterLoadingText},
          std::pair{"word source", &underwaterWordSource}, std::pair{"load error", &underwaterLoadError}})
        rows.text(QStringLiteral("underwater menu"), name, block->text.color, block->box, &underwaterMenuPanel.box);

    // Head-up displays: the racing car and dictionary games' bare statistics on their card,
    // the normal game's chips in the top bar, the bird and underwater chips in their strips.
    const auto onCard = [](const BoxLook &card) {
        // Returns a function for hudStat() to ask per theme. It keeps its own copy of the card, so
        // it does not depend on the argument after the call.
        return [card](Theme theme) { return backgroundsOf(card.in(theme), roleColor(ColorRole::CardBg, theme)); };
    };
    rows.hudStat(QStringLiteral("race hud"), raceHudStat, onCard(raceCard.box));
    // The same statistic with another value colour. The empty braces leave the colours before it
    // unset, so the look's own stay in use.
    rows.hudStat(QStringLiteral("race hud score"), raceHudStat, onCard(raceCard.box), {{}, {}, hudScoreValue()});
    rows.hudStat(QStringLiteral("race hud time running out"), raceHudStat, onCard(raceCard.box),
                 {{}, {}, hudTimeRunningOut()});
    rows.hudStat(QStringLiteral("race hud hot streak"), raceHudStat, onCard(raceCard.box), {{}, {}, hudStreakHot()});
    const auto topBar = [](Theme theme) {
        // The bar is see-through, so its colour is laid over the veiled scene. The result is one
        // colour per theme, on which the chips and the status strips are measured.
        return QList<QColor>{over(roleColor(ColorRole::TopBarBg, theme), veiledScene().fill.in(theme))};
    };
    rows.hudStat(QStringLiteral("normal game chip"), normalGameChip, topBar);
    rows.hudStat(QStringLiteral("normal game score chip"), normalGameChip, topBar, {{}, {}, hudScoreValue()});
    rows.hudStat(QStringLiteral("normal game time chip running out"), normalGameChip, topBar,
                 {{}, {}, hudTimeRunningOut()});
    for (WidthStep step : {WidthStep::From1280, WidthStep::From1536}) {
        const QString at = step == WidthStep::From1280 ? QStringLiteral(" from 1280") : QStringLiteral(" from 1536");
        for (const auto &[name, strip] :
             {std::pair{"bird", birdStatusStrip(step)}, std::pair{"underwater", underwaterStatusStrip(step)}}) {
            const QString look = QString::fromLatin1(name) + QStringLiteral(" strip") + at;
            const BoxStyle box = strip.box;
            // Three layers in all: the scene under the top bar, the strip over that, and the chip
            // that hudStat() adds. first() is enough because topBar returns a single colour.
            const auto inStrip = [box, topBar](Theme theme) { return backgroundsOf(box, topBar(theme).first()); };
            const HudStatLook chip = strip.chip;
            // The chip's look is the same in both themes, so the argument is not used. What
            // differs between the light and the dark row is the ground under the strip.
            const auto lookFor = [chip](Theme) { return chip; };
            rows.hudStat(look + QStringLiteral(" chip"), lookFor, inStrip);
            rows.hudStat(look + QStringLiteral(" combo"), lookFor, inStrip, skyComboChip());
            rows.hudStat(look + QStringLiteral(" hearts"), lookFor, inStrip, skyHeartsChip());
            rows.hudStat(look + QStringLiteral(" typed, hit"), lookFor, inStrip, skyTypedChip(true));
            rows.hudStat(look + QStringLiteral(" typed, missed"), lookFor, inStrip, skyTypedChip(false));
        }
        // Before the first key the typed chip has colours of its own, which differ from those
        // after a hit or a miss, so it gets its own rows at each width.
        rows.hudStat(
            QStringLiteral("bird strip typed, before a key") + at, [step](Theme) { return birdStatusStrip(step).chip; },
            [step, topBar](Theme theme) { return backgroundsOf(birdStatusStrip(step).box, topBar(theme).first()); },
            birdTypedChipIdle());
    }

    // The bird and underwater keyboards at each width step.
    for (WidthStep step : {WidthStep::Base, WidthStep::From1280, WidthStep::From1536}) {
        // The suffix keeps the rows of the three widths apart; the base width has none.
        const char *at = step == WidthStep::Base ? "" : step == WidthStep::From1280 ? " from 1280" : " from 1536";
        rows.keyGrid(QStringLiteral("bird keys") + QLatin1String(at), birdKeyGrid(step));
        rows.keyGrid(QStringLiteral("underwater keys") + QLatin1String(at), underwaterKeyGrid(step));
    }

    // The normal game: its status line and the placeholder card on the page, its action
    // button.
    const auto page = [](Theme theme) { return QList<QColor>{veiledScene().fill.in(theme)}; };
    rows.themed(
        QStringLiteral("normal game status"), "before a round", [](Theme t) { return normalGameStatus(t).idle; }, page);
    rows.themed(
        QStringLiteral("normal game status"), "running", [](Theme t) { return normalGameStatus(t).running; }, page);
    rows.themed(
        QStringLiteral("normal game status"), "finished", [](Theme t) { return normalGameStatus(t).finished; }, page);
    // The placeholder card is half white, so the scene shines through it and has to be part of the
    // sum. A card taken as solid would give a ratio that is not seen on the screen.
    rows.themed(QStringLiteral("normal game placeholder"), "text", normalGamePlaceholderInk, [](Theme theme) {
        return backgroundsOf(boxStyle(halfWhiteFill(true, theme), Qt::transparent, 0, 16),
                             veiledScene().fill.in(theme));
    });
    // The typing panel's texts on its cards; the wrong and current characters on their boxes.
    const auto panelCard = [](Theme theme) { return QList<QColor>{whiteCard(theme, 12).fill}; };
    // Each entry points at a member of TypingPanelInks. The inks are fetched per theme and the
    // member is read from them, so one loop covers five texts that share the card.
    for (const auto &[part, ink] :
         {std::pair{"typed character", &TypingPanelInks::correct},
          std::pair{"pending character", &TypingPanelInks::pending}, std::pair{"label", &TypingPanelInks::label},
          std::pair{"help", &TypingPanelInks::help}, std::pair{"help, complete", &TypingPanelInks::complete}}) {
        const auto member = ink;
        rows.themed(
            QStringLiteral("typing panel"), part, [member](Theme t) { return typingPanelInks(t).*member; }, panelCard);
    }
    // The wrong character stands on a box of its own, so its fill is the background and the
    // panel's card plays no part. The current character below is handled in the same way.
    rows.themed(
        QStringLiteral("typing panel"), "wrong character", [](Theme t) { return typingPanelInks(t).wrong; },
        [](Theme t) { return QList<QColor>{typingPanelInks(t).wrongFill}; });
    rows.themed(
        QStringLiteral("typing panel"), "current character", [](Theme t) { return typingPanelInks(t).current; },
        [](Theme t) { return QList<QColor>{typingPanelInks(t).currentFill}; });
    using Looks = std::pair<const char *, ButtonLooks (*)(Theme)>;
    for (const auto &[name, looks] :
         {Looks{"normal game start", buttonPrimary}, Looks{"normal game play again", normalGamePlayAgain}}) {
        // Picks the skin for a state: 0 is at rest, 1 hovered, and the remaining value pressed.
        // The text and the fill of a row are both taken through it, so they belong to the same
        // state.
        const auto skin = [looks](Theme theme, int state) {
            const ButtonLooks all = looks(theme);
            return state == 0 ? all.normal : state == 1 ? all.hover : all.pressed;
        };
        for (const auto &[state, part] : {std::pair{0, "normal"}, std::pair{1, "hover"}, std::pair{2, "pressed"}})
            rows.themed(
                QString::fromLatin1(name), part, [skin, state](Theme t) { return skin(t, state).text; },
                [skin, state](Theme t) { return backgroundsOf(skin(t, state).box, veiledScene().fill.in(t)); });
    }
}

// The lesson and dictionary practice and the dictionary game's word card: the dict- looks,
// and the texts their widgets draw from the colour tokens.
void SharedStylesTest::practiceTextsStandOutFromTheirBackground_data()
{
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QList<QColor>>("backgrounds");
    ContrastRows rows;
    const auto card = [](Theme theme) { return roleColor(ColorRole::CardBg, theme); };

    // The lesson's card in each of its states, with the running text and the messages.
    for (const auto &[state, name] :
         {std::pair{WordCardState::Normal, "lesson card"}, std::pair{WordCardState::Done, "lesson card, done"},
          std::pair{WordCardState::Error, "lesson card, wrong key"}}) {
        const QString look = QString::fromLatin1(name);
        // The lesson card in this state over the theme's card. The rows below share it, and the
        // lambdas that need another layer on top take a copy of it.
        const auto on = [state, card](Theme t) { return backgroundsOf(dictWordCard(t, state).box, card(t)); };
        rows.themed(
            look, "label", [](Theme t) { return dictTargetLabel(t).color; }, on);
        rows.themed(
            look, "typed character", [](Theme t) { return dictChar(t, CharState::Correct).drawColor(); }, on);
        // A finished card shows its message and no pending or current characters, so its rows end
        // here and the loop goes on with the next state.
        if (state == WordCardState::Done) {
            rows.themed(
                look, "message", [](Theme t) { return completeMessage(t).text.color; },
                [on](Theme t) {
                // The message has a panel of its own. It is laid over each colour of the finished
                // card, so a see-through panel is judged on the green fill and not on the resting
                // one.
                QList<QColor> colours;
                for (const QColor &under : on(t))
                    colours += backgroundsOf(completeMessage(t).panel.box, under);
                return colours;
                });
            continue;
        }
        rows.themed(
            look, "pending character", [](Theme t) { return dictChar(t, CharState::Pending).drawColor(); }, on);
        // The current character has a background of its own, and a see-through one changes with
        // the card's state. That is why it is measured again on the resting and on the wrong-key
        // card.
        rows.themed(
            look, "current character", [](Theme t) { return dictChar(t, CharState::Current).drawColor(); },
            [on](Theme t) {
            QList<QColor> colours;
            for (const QColor &under : on(t))
                colours.append(over(dictChar(t, CharState::Current).background, under));
            return colours;
            });
        if (state == WordCardState::Error)
            rows.themed(
                look, "message", [](Theme t) { return dictErrorMessage(t).drawColor(); }, on);
    }

    // The dictionary practice's word card: the white card (light states in the light theme
    // only), its header, the pill, the character boxes on the panel, the typed line and the
    // badges.
    for (const auto &[state, name] :
         {std::pair{WordCardState::Normal, "word card"}, std::pair{WordCardState::Done, "word card, done"},
          std::pair{WordCardState::Error, "word card, wrong key"}}) {
        const QString look = QString::fromLatin1(name);
        const auto on = [state](Theme t) {
            // Starts from the white card of the theme and is replaced by the state's fill in the
            // light theme alone. In the dark theme the three states therefore share one
            // background.
            QColor fill = whiteCard(t, 20).fill;
            if (t == Theme::Light && state != WordCardState::Normal)
                fill = dictWordCard(t, state).box.fill;
            return QList<QColor>{fill};
        };
        rows.themed(look, "header", dictWordCardHeader, on);
        if (state == WordCardState::Error)
            rows.themed(
                look, "message", [](Theme t) { return dictErrorMessage(t).drawColor(); }, on);
    }
    // The panel that holds the pill and the character boxes, over the theme's card. It is the
    // lowest layer for both groups of rows below.
    const auto panel = [card](Theme t) { return backgroundsOf(dictTargetAlt(t).panel.box, card(t)); };
    rows.themed(
        QStringLiteral("word card pill"), "text",
        [](Theme t) { return tokenColor(Token::Surface500, TokenUse::Text, t); },
        [panel](Theme t) {
        // The pill is a white card lying on the panel, so its fill is laid over each of the
        // panel's colours.
        QList<QColor> colours;
        for (const QColor &under : panel(t))
            colours += backgroundsOf(whiteCard(t, 12), under);
        return colours;
        });
    for (const auto &[state, name] :
         {std::pair{CharState::Correct, "typed"}, std::pair{CharState::Wrong, "wrong"},
          std::pair{CharState::Current, "current"}, std::pair{CharState::Pending, "pending"}}) {
        // The box, text and all, is drawn at the look's opacity over the panel.
        const CharState charState = state;
        rows.themed(
            QStringLiteral("character box"), name,
            [charState](Theme t) {
            const CharBoxLook box = dictCharBox(t, charState);
            QColor seen = box.text;
            // The opacity is multiplied into the text's alpha: an opaque text in a box at 0.6
            // becomes alpha 0.6. verifyLegible() then blends it into the background, which has
            // been faded in the same way, and so arrives at the colours that are seen.
            seen.setAlphaF(float(box.text.alphaF() * box.opacity));
            return seen;
            },
            [panel, charState](Theme t) {
            const CharBoxLook box = dictCharBox(t, charState);
            QList<QColor> colours;
            // Every stop of the box's fill is combined with every colour of the panel. A fill of
            // two stops on a panel of two gives four backgrounds for one row.
            for (const QColor &under : panel(t))
                for (const QColor &fill : fillColors(box.box)) {
                    QColor seen = fill;
                    seen.setAlphaF(float(fill.alphaF() * box.opacity));
                    colours.append(over(seen, under));
                }
            return colours;
        });
    }
    const auto typedLine = [card](Theme t) { return backgroundsOf(dictInputDisplay(t).box, card(t)); };
    rows.themed(
        QStringLiteral("typed line"), "text", [](Theme t) { return dictInputText(t).drawColor(); }, typedLine);
    for (const auto &[variant, name] :
         {std::pair{StatBadgeVariant::Plain, "plain badge"}, std::pair{StatBadgeVariant::Primary, "primary badge"},
          std::pair{StatBadgeVariant::Success, "success badge"}}) {
        const StatBadgeVariant v = variant;
        rows.themed(
            QString::fromLatin1(name), "text", [v](Theme t) { return dictStatBadge(t, v).text.color; },
            [v, card](Theme t) { return backgroundsOf(dictStatBadge(t, v).panel.box, card(t)); });
    }
    // Both kinds of button, with and without the pointer, in both themes: eight rows. The last
    // argument of dictNavButton() is false, so the faded look of a disabled button is not
    // measured.
    for (const auto &[variant, name] :
         {std::pair{NavButtonVariant::Plain, "nav button"}, std::pair{NavButtonVariant::Random, "random button"}})
        for (bool hovered : {false, true}) {
            const NavButtonVariant v = variant;
            rows.themed(
                QString::fromLatin1(name) + (hovered ? QStringLiteral(", hovered") : QString()), "text",
                [v, hovered](Theme t) { return dictNavButton(t, v, hovered, false).text.color; },
                [v, hovered, card](Theme t) {
                return backgroundsOf(dictNavButton(t, v, hovered, false).panel.box, card(t));
                });
        }
    // The counter and the text for an empty list are drawn straight from tokens or on the page, so
    // their background is one colour per theme and not a card.
    rows.themed(
        QStringLiteral("word counter"), "text",
        [](Theme t) { return tokenColor(Token::Surface500, TokenUse::Text, t); },
        [](Theme t) { return QList<QColor>{tokenColor(Token::Surface50, TokenUse::Fill, t)}; });
    rows.themed(
        QStringLiteral("no words"), "text", [](Theme t) { return dictEmpty(t).text.color; },
        [](Theme t) { return QList<QColor>{veiledScene().fill.in(t)}; });

    // The dictionary game's card in its states, its target, typed line, meaning and message.
    for (const auto &[state, name] :
         {std::pair{GameCardState::Normal, "game card"}, std::pair{GameCardState::Correct, "game card, correct"},
          std::pair{GameCardState::Wrong, "game card, wrong"}}) {
        const QString look = QString::fromLatin1(name);
        const GameCardState cardState = state;
        const auto on = [cardState, card](Theme t) { return backgroundsOf(dictGameCard(t, cardState).box, card(t)); };
        rows.themed(
            look, "typed character", [](Theme t) { return dictChar(t, CharState::Correct).drawColor(); }, on);
        rows.themed(
            look, "typed line", [](Theme t) { return dictGameTyped(t).drawColor(); }, on);
        // A correct answer shows the typed text alone. Pending characters, the meaning and the
        // message are measured on the other two states.
        if (state == GameCardState::Correct)
            continue;
        rows.themed(
            look, "pending character", [](Theme t) { return dictChar(t, CharState::Pending).drawColor(); }, on);
        rows.themed(
            look, "meaning", [](Theme t) { return dictGameMeaning(t).text.drawColor(); },
            [on](Theme t) {
            // The meaning has its own panel on the game card, and the card's fill depends on its
            // state, so the two layers are combined for each state.
            QList<QColor> colours;
            for (const QColor &under : on(t))
                colours += backgroundsOf(dictGameMeaning(t).panel.box, under);
            return colours;
            });
        if (state == GameCardState::Wrong)
            rows.themed(
                look, "message", [](Theme t) { return dictErrorMessage(t).drawColor(); }, on);
    }
}

// A text a learner must read reaches 3:1 against every colour it is drawn on, in both
// themes; each stop of a gradient counts.
void SharedStylesTest::gameTextsStandOutFromTheirBackground()
{
    QFETCH(QColor, text);
    QFETCH(QList<QColor>, backgrounds);
    // The failing check returns from the helper and marks the row as failed; nothing follows here
    // that would need its result.
    verifyLegible(text, backgrounds);
}

void SharedStylesTest::practiceTextsStandOutFromTheirBackground()
{
    QFETCH(QColor, text);
    QFETCH(QList<QColor>, backgrounds);
    verifyLegible(text, backgrounds);
}

// Compares the select's look at rest and with focus, then mixes the two half way. At rest there is
// no shadow at all, so the mix has to deal with lists of different length, 0 and 1, without losing
// the ring.
void SharedStylesTest::focusRingFadesInFromNothing()
{
    const BoxStyle resting = modernSelect(Theme::Light, false, false).box;
    const BoxStyle focused = modernSelect(Theme::Light, false, true).box;
    QVERIFY(resting.shadows.isEmpty());
    QCOMPARE(focused.shadows.size(), 1);
    QCOMPARE(focused.shadows.first().spread, 3.0);
    // The ring is a faint halo of the focused border's colour, which differs from the rest's.
    QVERIFY(focused.border != resting.border);
    // rgb() leaves the alpha out, so this compares just the colour; how faint the ring is gets
    // checked on the next line.
    QCOMPARE(focused.shadows.first().color.rgb(), focused.border.rgb());
    QVERIFY(focused.shadows.first().color.alphaF() < 0.5);
    // Half way there is one shadow with the full spread of 3 and half the alpha. The ring
    // therefore fades in at its final size and does not grow out of the border.
    const BoxStyle half = mixBoxStyle(resting, focused, 0.5);
    QCOMPARE(half.shadows.size(), 1);
    QCOMPARE(half.shadows.first().spread, 3.0);
    // A small tolerance, because the alpha is stored in steps and half of it need not be one of
    // them.
    QVERIFY(qAbs(half.shadows.first().color.alphaF() - focused.shadows.first().color.alphaF() / 2) < 0.01);
}

void SharedStylesTest::selectIsAtLeast40PxHigh()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *select = new ModernSelect(&window);
    select->addItems({QStringLiteral("Beginner"), QStringLiteral("Intermediate"), QStringLiteral("Advanced")});
    layout->addWidget(select);
    // The stretch takes the spare height of the 200 px window, so the select is not pulled higher
    // than it asks for and the check of its height means something.
    layout->addStretch();
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(select->sizeHint().height() >= 40);
    QVERIFY(select->height() >= 40);
    // Room for the longest option, its left padding and the chevron.
    QVERIFY(select->sizeHint().width()
            >= QFontMetrics(uiFont(14, 500)).horizontalAdvance(QStringLiteral("Intermediate")) + 14 + 36);
}

void SharedStylesTest::selectListFollowsTheTheme()
{
    QWidget window;
    m_source.installOn(&window);
    auto *layout = new QVBoxLayout(&window);
    auto *select = new ModernSelect(&window);
    select->addItems({QStringLiteral("Exercise 1"), QStringLiteral("Exercise 2")});
    layout->addWidget(select);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Light comes twice: the last round shows that the list also finds its way back from dark to
    // light, with a popup that has been open before.
    for (Theme theme : {Theme::Light, Theme::Dark, Theme::Light}) {
        setTheme(theme);
        select->showPopup();
        QAbstractItemView *list = select->view();
        // The popup may need a few rounds of the event loop to appear, so this waits for it
        // instead of checking once. The same goes for closing it, which has to be done before the
        // next change of theme.
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->palette().color(QPalette::Base), roleColor(ColorRole::CardBg, theme));
        QCOMPARE(list->palette().color(QPalette::Text), roleColor(ColorRole::TextPrimary, theme));
        // The unselected row is drawn on the theme's base colour.
        const QImage image = list->viewport()->grab().toImage();
        // Row 1, because the first item added becomes the current one and is drawn as selected.
        // The select needs at least two items for this.
        const QRect row = list->visualRect(select->model()->index(1, 0));
        // Near the right edge, where the short option text does not reach, so the pixel belongs to
        // the background.
        const QColor pixel = image.pixelColor(image.width() - 4, row.center().y());
        // Compares lightness with some room instead of the exact colour, so small differences in
        // the style's drawing pass, while a list left in the other theme does not.
        QVERIFY2(qAbs(pixel.lightness() - roleColor(ColorRole::CardBg, theme).lightness()) < 24,
                 qPrintable(pixel.name()));
        select->hidePopup();
        QTRY_VERIFY(!list->isVisible());
    }
}

void SharedStylesTest::buttonClicksFromTheKeyboard_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("space") << Qt::Key_Space;
    QTest::newRow("return") << Qt::Key_Return;
    QTest::newRow("keypad enter") << Qt::Key_Enter;
}

void SharedStylesTest::buttonClicksFromTheKeyboard()
{
    QFETCH(Qt::Key, key);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new ModernButton(QStringLiteral("Start Game"), &window);
    button->setPrimary();
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus(Qt::TabFocusReason);
    // Installed after the focus is set and before the key goes out, so that what it counts comes
    // from the key.
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    // Sends the press and the release together. One click has to come out of the pair: a button
    // that reacted to both would be caught by the count below as well as one that reacted to
    // neither.
    QTest::keyClick(button, key);
    QCOMPARE(clicked.size(), 1);
}

void SharedStylesTest::primaryButtonRisesOnHoverAndSettlesWhenPressed()
{
    // Made before the button, so that the transitions run on time that the test moves itself and
    // end at known moments.
    ManualTime time;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *button = new ModernButton(QStringLiteral("Play Again"), &window);
    button->setPrimary();
    layout->addWidget(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The widget is higher than the button it draws: kRaiseRoom is kept free above the button for
    // it to rise into. At rest the drawn button starts that far down and is 40 px high.
    QCOMPARE(button->height() - ModernButton::kRaiseRoom, 40);
    QCOMPARE(button->buttonRect().top(), qreal(ModernButton::kRaiseRoom));

    // The enter event is sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    // Moves the clock past the hover transition, so the checks see its end and not a step on the
    // way. The button has then risen to the top of the widget.
    time.advance(150);
    QCOMPARE(button->buttonRect().top(), 0.0);
    QCOMPARE(button->currentLook().box.gradient->colors.first(), hex(0x3b5bdb));

    // setDown() changes the state without sending the signal, so pressed() is emitted by hand to
    // let the button react as it does to a real press.
    button->setDown(true);
    emit button->pressed();
    time.advance(150);
    // The pointer is still over the button, so being pressed has to win over being hovered: it
    // goes back down to its resting place.
    QCOMPARE(button->buttonRect().top(), qreal(ModernButton::kRaiseRoom));
    QCOMPARE(button->currentLook().box.shadows.first().blur, 4.0);
}

void SharedStylesTest::galleryLooksTheSameWhereStylesDoNotFollowTheTheme()
{
    // Set VELANDORIA_GALLERY_DIR to keep the pictures.
    const QString keep = qEnvironmentVariable("VELANDORIA_GALLERY_DIR");
    QList<QImage> shots;
    QList<QRectF> boxes;
    QRectF input;
    for (Theme theme : {Theme::Light, Theme::Dark}) {
        // A new clock for each round, so both pictures are taken at the same moment of their
        // transitions.
        ManualTime time;
        setTheme(theme);
        QWidget page;
        // Installed on the page before the gallery and the controls are made as its children; they
        // find the theme by looking up through their parents.
        m_source.installOn(&page);
        page.resize(960, 920);
        auto *gallery = new Gallery(&page);
        // The gallery takes the upper 720 px of the page and the controls the 200 px below,
        // together the page's height of 920.
        gallery->setGeometry(0, 0, 960, 720);
        auto *controls = new QWidget(&page);
        controls->setGeometry(0, 720, 960, 200);
        // A plain widget does not paint its background by itself. With this and the palette's
        // Window colour, the controls lie on the same soft card colour that the gallery uses.
        controls->setAutoFillBackground(true);
        QPalette bg = controls->palette();
        bg.setColor(QPalette::Window, roleColor(ColorRole::CardBgSoft, theme));
        controls->setPalette(bg);
        auto *grid = new QGridLayout(controls);
        grid->setContentsMargins(24, 16, 24, 16);
        grid->setSpacing(16);
        auto *score = new StatCard(QStringLiteral("Score"), QStringLiteral("120"), controls);
        score->setValueColor(QColor(0x4c6ef5));
        score->setCentered(true);
        grid->addWidget(score, 0, 0);
        grid->addWidget(new StatCard(QStringLiteral("Best Streak"), QStringLiteral("7x"), controls), 0, 1);
        auto *select = new ModernSelect(controls);
        select->addItems({QStringLiteral("Beginner"), QStringLiteral("Expert")});
        grid->addWidget(select, 0, 2);
        auto *focusedSelect = new ModernSelect(controls);
        focusedSelect->addItem(QStringLiteral("Exercise 2"));
        grid->addWidget(focusedSelect, 0, 3);
        auto *primary = new ModernButton(QStringLiteral("Start Game"), controls);
        primary->setPrimary();
        primary->setVectorIcon(&icons::clock);
        grid->addWidget(primary, 1, 0);
        auto *hovered = new ModernButton(QStringLiteral("Race Again"), controls);
        hovered->setPrimary();
        grid->addWidget(hovered, 1, 1);
        auto *settings = new ModernButton(QStringLiteral("Settings"), controls);
        // The looks are given as a function of the theme and not as fixed colours, so the one
        // button gets the right tokens in both rounds.
        settings->setLooks([](Theme t) {
            return solidButton(tokenColor(Token::Surface50, TokenUse::Fill, t), tokenColor(Token::Surface600, TokenUse::Text, t),
                               tokenColor(Token::Surface200, TokenUse::Border, t),
                               tokenColor(Token::Surface100, TokenUse::HoverFill, t));
        });
        grid->addWidget(settings, 1, 2);
        grid->addWidget(new ModernButton(QStringLiteral("Plain"), controls), 1, 3);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Focus shows just in the active window, so the page is made active before the select is
        // given the focus whose ring is to be in the picture.
        QApplication::setActiveWindow(&page);
        focusedSelect->setFocus(Qt::TabFocusReason);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(hovered, &enter);
        // Lets the hover and focus transitions finish before the picture is taken.
        time.advance(250);
        const QImage shot = page.grab().toImage();
        // Nothing is written unless the variable is set. When it is, the directory has to exist
        // already, or saving fails and the test with it.
        if (!keep.isEmpty())
            QVERIFY(shot.save(QDir(keep).filePath(theme == Theme::Light ? "gallery-light.png" : "gallery-dark.png")));
        shots.append(shot);
        // The second round overwrites the first, so the rectangles of the dark picture are used
        // for reading both. This relies on the layout being the same in the two themes.
        boxes = gallery->charBoxes;
        input = gallery->inputDisplay;
    }
    // The character boxes and the typed line are drawn identically in both themes.
    for (const QRectF &box : boxes) {
        // A point about 6 px inside the right edge at half height, beside the centred letter. For
        // a box from x = 100 that is 48 wide, the centre is 123 and 24 - 6 = 18 more gives 141.
        // What is compared is thus the fill and not the edge of a glyph.
        const QPoint p = box.toAlignedRect().center() + QPoint(box.width() / 2 - 6, 0);
        QCOMPARE(shots[1].pixelColor(p), shots[0].pixelColor(p));
    }
    // 12 px in from the corner, which is clear of the border and of the centred text, so the
    // display's bare fill is read.
    const QPoint inside = input.toAlignedRect().topLeft() + QPoint(12, 12);
    QCOMPARE(shots[1].pixelColor(inside), QColor(Qt::white));
}

QTEST_MAIN(SharedStylesTest)
#include "tst_shared_styles.moc"
