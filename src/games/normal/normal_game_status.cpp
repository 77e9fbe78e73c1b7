/*
 * Paints a single status line whose mark, colour and animation follow its kind. setStatus changes
 * kind and text together and switches the pulse on or off; paintEvent then draws from that state.
 * markRect gives the mark's place to both the painting and the pulse.
 */
#include "games/normal/normal_game_status.h"

#include "games/normal/normal_game_looks.h"
#include "ui/motion/animation_curves.h"
#include "ui/text/fonts.h"
#include "ui/motion/pulse_animation.h"
#include "ui/paint/vector_icon.h"
#include "ui/theme/theme_source.h"

#include <QPainter>

namespace velandoria {

namespace {

constexpr VectorIcon kCheckIcon{u"<path d=\"M3 7.5l2.75 2.75L11 4.75\" stroke=\"currentColor\" stroke-width=\"1.75\" "
                                u"stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\"/>",
                                {14, 14}};

constexpr int kSidePadding = 4;
constexpr int kLine = 21; // 14 px text, line height 1.5
constexpr int kMarkGap = 8;

QFont statusFont()
{
    return uiFont(14, 500);
}

} // namespace

// The pulse gets a callback for the mark's area instead of a fixed rectangle, because that area
// depends on the widget's height and kind.
NormalGameStatus::NormalGameStatus(QWidget *parent)
    : QWidget(parent), m_pulse(new PulseAnimation(this, 2000, pulseSoftOpacity, [this] { return markRect(); }))
{
    setObjectName(QStringLiteral("normal-game-status"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void NormalGameStatus::setStatus(Kind kind, const QString &text)
{
    // The screen sends the status again on each tick; an unchanged one returns here, without
    // another repaint or a call to the pulse.
    if (kind == m_kind && text == m_text)
        return;
    m_kind = kind;
    m_text = text;
    setAccessibleName(text);
    m_pulse->setRunning(kind == Kind::Running);
    update();
}

QColor NormalGameStatus::textColor() const
{
    const NormalGameStatusLook look = normalGameStatus(themeOf(this));
    switch (m_kind) {
    case Kind::Running:
        return look.running;
    case Kind::Finished:
        return look.finished;
    case Kind::Idle:
        break;
    }
    return look.idle;
}

bool NormalGameStatus::isPulsing() const
{
    return m_pulse->isRunning();
}

// Centred vertically with integer division: at the hinted height of 21, the 14 px check mark
// starts at y 3 and the 6 px dot at y 7.
QRect NormalGameStatus::markRect() const
{
    const int size = m_kind == Kind::Finished ? 14 : 6;
    return QRect(kSidePadding, (height() - size) / 2, size, size);
}

QSize NormalGameStatus::sizeHint() const
{
    return QSize(400, kLine);
}

void NormalGameStatus::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QColor color = textColor();
    int x = kSidePadding;
    if (m_kind == Kind::Running) {
        // Save and restore keep the pulse's opacity off the text drawn below.
        p.save();
        p.setOpacity(m_pulse->opacity());
        p.setPen(Qt::NoPen);
        p.setBrush(normalGameStatus(themeOf(this)).dot);
        p.drawEllipse(markRect());
        p.restore();
        x += markRect().width() + kMarkGap;
    } else if (m_kind == Kind::Finished) {
        paintVectorIcon(p, markRect(), kCheckIcon, color);
        x += markRect().width() + kMarkGap;
    }
    // The text starts at x 18 when running (4 + 6 + 8), at 26 when finished (4 + 14 + 8) and at 4
    // when idle, which has no mark.
    p.setFont(statusFont());
    p.setPen(color);
    p.drawText(QRect(x, 0, width() - x - kSidePadding, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

} // namespace velandoria
