#include "ui/frame/home_footer.h"

#include "ui/text/fonts.h"
#include "ui/paint/icons.h"
#include "ui/text/painted_text_access.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"

#include <QPainter>

#include <cmath>

namespace velandoria {

namespace {

constexpr int kFirstLineHeight = 20;  // the flower sets it
constexpr int kSecondLineHeight = 18; // 12 px text, line height 1.5
constexpr int kLineGap = 4;
constexpr int kPartGap = 4;            // between "Made with", the heart and "in Velandoria"

} // namespace

HomeFooter::HomeFooter(QWidget *parent) : QWidget(parent)
{
    // The flower is decoration and is not read. The heart is drawn, but read as the
    // emoji it stands for: without it the line would read "Made with in Velandoria".
    exposePaintedText(this, [this]() -> QList<PaintedText> {
        return {{QStringLiteral("Version 1.0"), QRect(0, 0, width(), kFirstLineHeight)},
                {QStringLiteral("Made with ❤️ in Velandoria"),
                 QRect(0, kFirstLineHeight + kLineGap, width(), kSecondLineHeight)}};
    });
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setObjectName(QStringLiteral("menu-footer"));
}

QSize HomeFooter::sizeHint() const
{
    return {400, kFirstLineHeight + kLineGap + kSecondLineHeight};
}

void HomeFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QFont font = uiFont(12, 500);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(roleColor(ColorRole::TextMuted, themeOf(this)));

    const QString version = QStringLiteral("Version 1.0");
    const qreal versionWidth = metrics.horizontalAdvance(version);
    const qreal firstWidth = versionWidth + 6 + 20;
    qreal x = (width() - firstWidth) / 2;
    p.drawText(QRectF(x, 0, versionWidth + 1, kFirstLineHeight), Qt::AlignLeft | Qt::AlignVCenter, version);
    paintVectorIcon(p, QRectF(std::round(x + versionWidth + 6), 0, 20, 20), icons::flower, Qt::black);

    // Three parts 4 px apart: the blanks at the ends of the two texts take no room in the row.
    const QString before = QStringLiteral("Made with");
    const QString after = QStringLiteral("in Velandoria");
    const qreal heart = 12;
    const qreal beforeWidth = metrics.horizontalAdvance(before);
    const qreal afterWidth = metrics.horizontalAdvance(after);
    const qreal secondWidth = beforeWidth + kPartGap + heart + kPartGap + afterWidth;
    const qreal top = kFirstLineHeight + kLineGap;
    x = (width() - secondWidth) / 2;
    p.drawText(QRectF(x, top, beforeWidth + 1, kSecondLineHeight), Qt::AlignLeft | Qt::AlignVCenter, before);
    x += beforeWidth + kPartGap;
    paintVectorIcon(p, QRectF(std::round(x), std::round(top + (kSecondLineHeight - heart) / 2), heart, heart),
                    icons::heart, Qt::black);
    x += heart + kPartGap;
    p.drawText(QRectF(x, top, afterWidth + 1, kSecondLineHeight), Qt::AlignLeft | Qt::AlignVCenter, after);
}

} // namespace velandoria
