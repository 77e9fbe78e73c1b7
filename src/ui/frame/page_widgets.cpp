/*
 * Draws and lays out the top of a page: a bar holding a back button and a title, above whatever
 * body the page adds. PageScreen builds the bar and turns a click on the button into a navigation
 * request for the button's address. The button and the title paint themselves, so their size hints
 * and paint code share fixed measures and must change together. Colours are looked up at each
 * paint, so a repaint is enough to follow a theme change.
 */
#include "ui/frame/page_widgets.h"

#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/paint/icons.h"
#include "ui/frame/screen_frame.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

BackButton::BackButton(const QString &label, QString address, QWidget *parent)
    : QAbstractButton(parent), m_address(std::move(address)), m_icon(&icons::chevronLeft),
      m_hover((new Transition(this, 150))->followingHover())
{
    setText(label);
    setObjectName(QStringLiteral("back-button"));
    setAccessibleName(label);
    setCursor(Qt::PointingHandCursor);
    // Tab focus only: a mouse click does not move the focus here, so it brings up no focus ring.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BackButton::setVectorIcon(const VectorIcon *icon)
{
    // Only the pointer is kept, so the drawing must outlive the button. The size hint already
    // reserves a 16 x 16 box and needs no update.
    m_icon = icon;
    update();
}

QSize BackButton::sizeHint() const
{
    // A label 60 px wide gives 118 x 39: 58 px of fixed parts plus the text, and 21 px of line
    // height from 14 x 1.5.
    const QFontMetricsF metrics(uiFont(14, 600));
    // padding 8 x 16, border 1, chevron 16, gap 8, line height 1.5
    return QSize(int(std::ceil(2 + 32 + 16 + 8 + metrics.horizontalAdvance(text()))), 2 + 16 + 21);
}

void BackButton::keyPressEvent(QKeyEvent *event)
{
    // Return and Enter click on the press itself, and nothing here touches the button after its
    // click handlers have run.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void BackButton::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    const qreal h = m_hover->value();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxStyle box;
    box.fill = mixColor(roleColor(ColorRole::CardBg, theme), roleColor(ColorRole::CardBgSoft, theme), h);
    box.border = mixColor(roleColor(ColorRole::BorderSoft, theme), roleColor(ColorRole::BorderMedium, theme), h);
    box.borderWidth = 1;
    box.radius = 10;
    paintBox(p, rect(), box);
    if (hasFocus())
        paintFocusRing(p, rect(), 10);
    const QColor textColor = mixColor(roleColor(ColorRole::TextSoft, theme), roleColor(ColorRole::TextPrimary, theme), h);
    // 17 is the 1 px border plus 16 px of padding; the label follows at 17 + 16 + 8 = 41, as
    // sizeHint counts it.
    paintVectorIcon(p, QRectF(17, (height() - 16) / 2.0, 16, 16), *m_icon, textColor);
    p.setFont(uiFont(14, 600));
    p.setPen(textColor);
    p.drawText(QRectF(17 + 16 + 8, 0, width() - 17 - 16 - 8, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

PageTopBar::PageTopBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("page-top-bar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(28, 16, 28, 17); // the last pixel is the bottom border
    m_column->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_column->addLayout(row);
    m_left = new QHBoxLayout;
    m_left->setSpacing(16);
    m_right = new QHBoxLayout;
    m_right->setSpacing(12);
    row->addLayout(m_left);
    // The stretch takes the spare width and so holds the two groups at opposite ends.
    row->addStretch(1);
    row->addLayout(m_right);
}

void PageTopBar::addBelow(QWidget *widget)
{
    m_column->addWidget(widget);
}

void PageTopBar::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    if (ScreenFrame *frame = ScreenFrame::of(this)) {
        const QRect inFrame(mapTo(frame, QPoint(0, 0)), size());
        const QPixmap backdrop = frame->blurredBackdrop(inFrame, 16);
        // The backdrop can be taller than the bar, so only the bar's own size is read from its
        // top, in device pixels: at a ratio of 2, an 800 x 72 bar reads 1600 x 144.
        p.drawPixmap(QRectF(rect()), backdrop, QRectF(QPointF(0, 0), QSizeF(size()) * backdrop.devicePixelRatio()));
    }
    p.fillRect(rect(), roleColor(ColorRole::TopBarBg, theme));
    p.fillRect(QRect(0, height() - 1, width(), 1), roleColor(ColorRole::TopBarBorder, theme));
}

PageTitle::PageTitle(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
{
    setObjectName(QStringLiteral("page-top-title"));
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PageTitle::sizeHint() const
{
    QFont font = uiFont(18, 700);
    // Must match the font in paintEvent, or the measured width would not fit the drawn text.
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.18);
    return QSize(int(std::ceil(QFontMetricsF(font).horizontalAdvance(m_text))) + 2, 27);
}

void PageTitle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font = uiFont(18, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.18);
    p.setFont(font);
    p.setPen(roleColor(ColorRole::TextHeading, themeOf(this)));
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

PageScreen::PageScreen(const ScreenContext &context, const QString &title, const QString &backLabel,
                       const QString &backAddress, QWidget *parent)
    : Screen(context, parent)
{
    setObjectName(QStringLiteral("screen-page"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_topBar = new PageTopBar(this);
    m_back = new BackButton(backLabel, backAddress, m_topBar);
    connect(m_back, &QAbstractButton::clicked, this, [this] { emit navigationRequested(m_back->address()); });
    m_topBar->leftGroup()->addWidget(m_back);
    m_topBar->leftGroup()->addWidget(new PageTitle(title, m_topBar));
    m_layout->addWidget(m_topBar);
}

} // namespace velandoria
