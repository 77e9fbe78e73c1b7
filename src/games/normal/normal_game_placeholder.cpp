/*
 * Paints a dashed card with a keyboard icon on a tile and one centred line of text below it. The
 * size hint and the painting are built from the same constants, and tileRect() places the tile
 * from which the icon and the text take their positions, so a change to one measure has to hold
 * for all of them.
 */
#include "games/normal/normal_game_placeholder.h"

#include "games/normal/normal_game_looks.h"
#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/paint/vector_icon.h"

#include <QPainter>

namespace velandoria {

namespace {

constexpr VectorIcon kKeyboardIcon{
    u"<rect x=\"2.5\" y=\"6.5\" width=\"23\" height=\"15\" rx=\"2.5\" stroke=\"currentColor\" stroke-width=\"1.8\" "
    u"fill=\"none\"/>"
    u"<path d=\"M7 11h.01M11 11h.01M15 11h.01M19 11h.01M7 14.5h.01M11 14.5h.01M15 14.5h.01M19 14.5h.01\" "
    u"stroke=\"currentColor\" stroke-width=\"2\" stroke-linecap=\"round\"/>"
    u"<path d=\"M9.5 18h9\" stroke=\"currentColor\" stroke-width=\"1.8\" stroke-linecap=\"round\"/>",
    {28, 28}};

constexpr qreal kPadding = 40;
constexpr qreal kTile = 64;
constexpr qreal kTileGap = 16;
constexpr qreal kLine = 24; // 16 px text, line height 1.5

} // namespace

NormalGamePlaceholder::NormalGamePlaceholder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("normal-game-placeholder"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NormalGamePlaceholder::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    // A repaint is enough, because the size hint does not depend on the text.
    update();
}

QRectF NormalGamePlaceholder::tileRect() const
{
    // The extra 2 is the card's border width. In a card 400 px wide the tile's corner lies at 168,
    // 42.
    return QRectF((width() - kTile) / 2, kPadding + 2, kTile, kTile);
}

QSize NormalGamePlaceholder::sizeHint() const
{
    // Two borders, two paddings, tile, gap and line: 4 + 80 + 64 + 16 + 24 = 188. In painting, the
    // text line ends at 146, which leaves 40 of padding and 2 of border below.
    return QSize(400, int(2 * 2 + 2 * kPadding + kTile + kTileGap + kLine));
}

void NormalGamePlaceholder::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    BoxStyle card;
    card.fill = halfWhiteFill(true, theme);
    card.border = tokenColor(Token::Surface200, TokenUse::Border, theme);
    card.borderWidth = 2;
    card.dashedBorder = true;
    card.radius = 16;
    paintBox(p, rect(), card);

    const QRectF tile = tileRect();
    BoxStyle tileBox;
    tileBox.fill = tokenColor(Token::Surface100, TokenUse::Fill, theme);
    tileBox.radius = 16;
    paintBox(p, tile, tileBox);
    const QColor ink = normalGamePlaceholderInk(theme);
    // Half of the 28 px icon is 14, so this centres it on the tile.
    paintVectorIcon(p, QRectF(tile.center().x() - 14, tile.center().y() - 14, 28, 28), kKeyboardIcon, ink);

    p.setFont(uiFont(16, 500));
    p.setPen(ink);
    p.drawText(QRectF(kPadding, tile.bottom() + kTileGap, width() - 2 * kPadding, kLine),
               Qt::AlignHCenter | Qt::AlignVCenter, m_text);
}

} // namespace velandoria
