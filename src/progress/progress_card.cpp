#include "progress/progress_card.h"

#include "progress/progress_looks.h"
#include "ui/paint/shadow_layer.h"
#include "ui/text/painted_text_access.h"
#include "ui/theme/theme_source.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

namespace {

int headingHeight(const QString &heading)
{
    return heading.isEmpty() ? 0 : int(std::ceil(progressCardHeading(Theme::Light).lineHeightPx()));
}

} // namespace

ProgressCard::ProgressCard(const QString &heading, QWidget *parent) : QWidget(parent), m_heading(heading)
{
    m_column = new QVBoxLayout(this);
    const int top = kPadding + headingHeight(heading) + (heading.isEmpty() ? 0 : 12);
    m_column->setContentsMargins(kPadding, top, kPadding, kPadding);
    m_column->setSpacing(12);
    if (!heading.isEmpty())
        exposePaintedText(this, [this] {
            return QList<PaintedText>{{m_heading, QRect(kPadding, kPadding, width() - 2 * kPadding,
                                                        headingHeight(m_heading))}};
        });
}

void ProgressCard::showEvent(QShowEvent *event)
{
    if (!m_shadow)
        m_shadow = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), progressCard(themeOf(this))); });
    QWidget::showEvent(event);
}

void ProgressCard::paintEvent(QPaintEvent *)
{
    const Theme theme = themeOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxStyle box = progressCard(theme);
    box.shadows.clear(); // drawn by the layer beneath
    paintBox(p, rect(), box);
    if (m_heading.isEmpty())
        return;
    const TextLook heading = progressCardHeading(theme);
    p.setFont(heading.font);
    p.setPen(heading.color);
    p.drawText(QRectF(kPadding, kPadding, width() - 2 * kPadding, headingHeight(m_heading)),
               Qt::AlignLeft | Qt::AlignVCenter, m_heading);
}

} // namespace velandoria
