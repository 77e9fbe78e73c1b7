/*
 * Builds the home screen, the learn and game menus and the not-found page. A menu turns its list
 * of entries into cards inside a centred column, and a click leaves as the screen's
 * navigationRequested signal with the entry's address. menuPage makes the column, then the header,
 * cards and link are appended, so the order of calls is the order from top to bottom. The flag
 * header and the not-found page paint their own content and work out their positions by hand.
 */
#include "ui/frame/menu_screens.h"

#include "host/base/app_identity.h"
#include "host/base/resource_store.h"
#include "ui/text/fonts.h"
#include "ui/text/painted_text_access.h"
#include "ui/paint/icons.h"
#include "ui/motion/fade_in.h"
#include "ui/frame/menu_widgets.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"

#include <QBuffer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QStyleHints>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

const QList<MenuCardEntry> &homeCards()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order in the grid, left to right and then down.
    static const QList<MenuCardEntry> cards{
        {u"Learn Typing", u"Practice with structured lessons from beginner to expert level", CardColor::Rose,
         &icons::sheet, u"/learn-typing/"},
        {u"Typing Game", u"Challenge yourself with timed games and interactive typing fun", CardColor::Amber,
         &icons::tickBox, u"/game/"},
    };
    return cards;
}

const QList<MenuCardEntry> &learnCards()
{
    static const QList<MenuCardEntry> cards{
        {u"Learn Typing", u"Practice with structured lessons from beginner to expert level", CardColor::Blue,
         &icons::sheet, u"/learn/"},
        {u"Dictionary Typing", u"Learn real Velandoria words with English meanings", CardColor::Emerald,
         &icons::book, u"/dictionary/learn/"},
    };
    return cards;
}

const QList<MenuCardEntry> &gameCards()
{
    static const QList<MenuCardEntry> cards{
        {u"Normal Typing Game", u"Classic 60-second timed challenge with scoring and progress tracking",
         CardColor::Emerald, &icons::clock, u"/game/normal/"},
        {u"Fruit Ninja Typing", u"Slice flying characters by typing them before they disappear", CardColor::Rose,
         &icons::blade, u"/game/fruit-ninja/"},
        {u"Dictionary Typing Game", u"Type dictionary words against the clock with scoring and streaks",
         CardColor::Blue, &icons::bookStar, u"/game/dictionary/"},
        {u"Racing Car Typing", u"Race against an AI car with 4 difficulty levels", CardColor::Violet, &icons::car,
         u"/game/car/"},
        {u"Bird Typing", u"Type balloon letters before birds reach the left side", CardColor::Cyan,
         &icons::balloon, u"/game/bird/"},
        {u"Underwater Sea Animal Typing", u"Type Velandoria dictionary words to catch moving sea animals",
         CardColor::Blue, &icons::fish, u"/game/underwater/"},
    };
    return cards;
}

namespace {

// The flag picture, drawn 84 px wide: only its bytes and the picture at the size it is
// drawn are kept.
class BrandHeader : public QWidget
{
public:
    // A missing picture leaves the bytes empty: no flag is drawn, but the title and subtitle keep
    // their places under the space reserved for it.
    BrandHeader(const ResourceStore &resources, QWidget *parent)
        : QWidget(parent), m_flagBytes(resources.read("/images/karen_flag.png").value_or(QByteArray()))
    {
        setObjectName(QStringLiteral("brand-header"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        exposePaintedText(this, [this] { return texts(); });
        setAccessibleName(AppIdentity::productName.toString());
        QBuffer buffer(&m_flagBytes);
        // The reader gets the size from the PNG header, so the layout knows the flag's height
        // before the picture is decoded for painting.
        m_flagSize = QImageReader(&buffer, "PNG").size();
    }

    static constexpr int kFlagWidth = 84;
    int flagHeight() const
    {
        // Keeps the picture's proportions: 840 by 490 pixels gives 84 * 490 / 840 = 49. An unknown
        // or empty size gives 49 too, which also avoids a division by zero.
        return m_flagSize.isEmpty() ? 49 : int(std::round(qreal(kFlagWidth) * m_flagSize.height() / m_flagSize.width()));
    }
    static QFont titleFont()
    {
        QFont font = uiFont(28, 800);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.56);
        return font;
    }
    // With a flag 49 px high this is 49 + 12 + 31 + 12 + 19 = 123 px. texts() places its lines
    // with the same gaps and rounding, so a change to one must be made in the other, or the
    // subtitle is cut off.
    QSize sizeHint() const override
    {
        // flag, 12, title (line height 1.1), 12, subtitle (line height 1.4)
        return QSize(600, flagHeight() + 12 + int(std::ceil(28 * 1.1)) + 12 + int(std::ceil(13 * 1.4)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme theme = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const qreal dpr = devicePixelRatioF();
        const QRectF flagRect((width() - kFlagWidth) / 2.0, 0, kFlagWidth, flagHeight());
        // The scaled flag is cached and made again only when the device pixel ratio changes, as
        // when the window moves to another screen. At a ratio of 2 it is 168 pixels wide and still
        // covers 84 logical ones.
        if (m_flag.isNull() || m_flag.devicePixelRatio() != dpr) {
            m_flag = QPixmap::fromImage(QImage::fromData(m_flagBytes, "PNG").scaled(
                (flagRect.size() * dpr).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            m_flag.setDevicePixelRatio(dpr);
        }
        p.drawPixmap(flagRect.topLeft(), m_flag);
        // Painting uses the same texts and rectangles as the accessibility callback, so what is
        // read aloud matches what is drawn. The title must stay first and the subtitle second.
        const QList<PaintedText> lines = texts();
        p.setFont(titleFont());
        p.setPen(roleColor(ColorRole::TextHeading, theme));
        p.drawText(lines[0].rect, Qt::AlignCenter, lines[0].text);
        p.setFont(uiFont(13, 500));
        p.setPen(roleColor(ColorRole::TextMuted, theme));
        p.drawText(lines[1].rect, Qt::AlignCenter, lines[1].text);
    }

private:
    // The title and the subtitle under the flag.
    QList<PaintedText> texts() const
    {
        const int titleTop = flagHeight() + 12;
        const int titleHeight = int(std::ceil(28 * 1.1));
        const int subtitleTop = titleTop + titleHeight + 12;
        return {{AppIdentity::productName.toString(), QRect(0, titleTop, width(), titleHeight)},
                {QStringLiteral("Master Velandoria Unicode typing with structured lessons and fun games"),
                 QRect(0, subtitleTop, width(), int(std::ceil(13 * 1.4)))}};
    }

    // Kept after the first paint, because a new pixel ratio needs a fresh scaling from the full
    // picture.
    QByteArray m_flagBytes;
    QSize m_flagSize;
    QPixmap m_flag;
};

// menu-page with its inner column: centred both ways, the column at most 960 wide.
QWidget *menuPage(QWidget *parent, bool tight, QVBoxLayout **innerLayout)
{
    // The caller gets the page as the result and fills it through the layout handed back in
    // innerLayout.
    auto *page = new QWidget(parent);
    page->setObjectName(QStringLiteral("menu-page"));
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(24, 22, 24, 22);
    outer->addStretch(1);
    auto *inner = new QWidget(page);
    inner->setObjectName(QStringLiteral("menu-page-inner"));
    // On a page 1200 px wide the margins leave 1152; the column stops at 960 and the stretches
    // share the other 192, 96 on each side.
    inner->setMaximumWidth(960);
    inner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(tight ? 16 : 20);
    auto *row = new QHBoxLayout;
    row->addStretch(0);
    row->addWidget(inner, 1);
    row->addStretch(0);
    outer->addLayout(row);
    outer->addStretch(1);
    new FadeIn(inner, 400);
    *innerLayout = column;
    return page;
}

QList<MenuCard *> addCards(QVBoxLayout *column, const QList<MenuCardEntry> &entries, bool tight, Screen *screen)
{
    auto *grid = new QGridLayout;
    const int gap = tight ? 14 : 20;
    grid->setHorizontalSpacing(gap);
    // Each card widget keeps kRaiseRoom of blank space at its top for its lift. Taking that off
    // the spacing leaves a visible gap between rows equal to the one between columns, 14 or 20 px.
    grid->setVerticalSpacing(gap - MenuCard::kRaiseRoom);
    // Equal stretch shares spare width evenly between the two columns.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    QList<MenuCard *> cards;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        auto *card = new MenuCard(entries[i], tight, screen);
        const QString target = entries[i].target.toString();
        // The address is captured by value, so the connection does not depend on the entries list.
        // With the screen as context, the connection ends when the screen is destroyed.
        QObject::connect(card, &QAbstractButton::clicked, screen, [screen, target] { emit screen->navigationRequested(target); });
        // Two cards to a row: index 4 goes to row 2, column 0, and index 5 to row 2, column 1.
        // With an odd number of entries the last card stands alone on the left.
        grid->addWidget(card, int(i / 2), int(i % 2));
        cards.append(card);
    }
    column->addLayout(grid);
    return cards;
}

// A link under a menu's cards, in the back button's look, centred.
BackButton *addLink(QVBoxLayout *column, const QString &label, const VectorIcon &icon, const QString &address,
                    Screen *screen)
{
    auto *link = new BackButton(label, address, screen);
    link->setObjectName(QStringLiteral("menu-link"));
    link->setVectorIcon(&icon);
    QObject::connect(link, &QAbstractButton::clicked, screen,
                     [screen, address] { emit screen->navigationRequested(address); });
    column->addWidget(link, 0, Qt::AlignHCenter);
    return link;
}

} // namespace

HomeScreen::HomeScreen(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout *column = nullptr;
    layout->addWidget(menuPage(this, false, &column));
    // The context must carry a resource store, since the pointer is followed without a test.
    column->addWidget(new BrandHeader(*context.resources, this));
    m_cards = addCards(column, homeCards(), false, this);
    m_link = addLink(column, QStringLiteral("Your Progress"), icons::chart, QStringLiteral("/progress/"), this);
}

MenuScreen::MenuScreen(const ScreenContext &context, const QString &title, const QList<MenuCardEntry> &cards,
                       QWidget *parent)
    : PageScreen(context, title, QStringLiteral("Home"), QStringLiteral("/"), parent)
{
    // The column is kept in a member so that a factory can still add to it after the constructor
    // has run.
    pageLayout()->addWidget(menuPage(this, true, &m_column), 1);
    m_cards = addCards(m_column, cards, true, this);
}

MenuScreen *MenuScreen::learnMenu(const ScreenContext &context, QWidget *parent)
{
    auto *menu = new MenuScreen(context, QStringLiteral("Learn"), learnCards(), parent);
    // The constructor has already added the cards, so the link lands below them.
    menu->m_link = addLink(menu->m_column, QStringLiteral("Practise Weak Keys"), icons::target,
                           QStringLiteral("/learn/weak-keys/"), menu);
    return menu;
}

MenuScreen *MenuScreen::gameMenu(const ScreenContext &context, QWidget *parent)
{
    return new MenuScreen(context, QStringLiteral("Typing Games"), gameCards(), parent);
}

NotFoundScreen::NotFoundScreen(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    // The page's text is only painted, so the accessible name is what gives it to a screen reader.
    setAccessibleName(QStringLiteral("404: This page could not be found."));
}

void NotFoundScreen::paintEvent(QPaintEvent *)
{
    // Follows the desktop's appearance, not the program's theme.
    const bool dark = context().theme && context().theme->desktopPrefersDark();
    // Without a theme source the page takes the light colours.
    const QColor background = dark ? Qt::black : Qt::white;
    const QColor text = dark ? Qt::white : Qt::black;
    QPainter p(this);
    p.fillRect(rect(), background);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont big = uiFont(24, 500);
    const QFont small = uiFont(14, 400);
    const QString code = QStringLiteral("404");
    const QString message = QStringLiteral("This page could not be found.");
    const qreal codeWidth = QFontMetricsF(big).horizontalAdvance(code);
    const qreal messageWidth = QFontMetricsF(small).horizontalAdvance(message);
    // The row is the code, 23 px, a rule 1 px wide, 20 px and the message. With texts 40 and 200
    // px wide it takes 284 px; in a width of 800 it starts at 258, the rule stands at 321 and the
    // message at 342.
    const qreal total = codeWidth + 23 + 1 + 20 + messageWidth;
    const qreal lineHeight = 49;
    qreal x = (width() - total) / 2;
    const qreal y = (height() - lineHeight) / 2;
    p.setPen(text);
    p.setFont(big);
    // The spare pixel in the width leaves room for rounding, so the last letter is not clipped.
    p.drawText(QRectF(x, y, codeWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, code);
    x += codeWidth + 23;
    QColor rule = text;
    // At 30 per cent opacity the rule becomes a soft grey on either background.
    rule.setAlphaF(0.3f);
    p.fillRect(QRectF(x, y, 1, lineHeight), rule);
    x += 1 + 20;
    p.setFont(small);
    p.drawText(QRectF(x, y, messageWidth + 1, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, message);
}

} // namespace velandoria
