/*
 * Paints the rounded cards of the Progress screen and lays out their content. ProgressCard draws
 * its box and heading by hand and reserves room for the heading in the top margin of its column,
 * where subclasses and callers put their widgets. MessageCard fills that column with two labels
 * and a button, and restyles the labels on a theme change before the base class paints the box.
 */
#include "progress/progress_card.h"

#include "progress/progress_looks.h"
#include "ui/paint/shadow_layer.h"
#include "ui/text/painted_text_access.h"
#include "ui/theme/theme_source.h"
#include "ui/widgets/controls.h"

#include <QHBoxLayout>
#include <QLabel>

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

namespace {

// Measured with the Light look whatever theme is showing, so that the margin set once in the
// constructor matches the rectangle used for painting.
int headingHeight(const QString &heading)
{
    return heading.isEmpty() ? 0 : int(std::ceil(progressCardHeading(Theme::Light).lineHeightPx()));
}

} // namespace

ProgressCard::ProgressCard(const QString &heading, QWidget *parent) : QWidget(parent), m_heading(heading)
{
    m_column = new QVBoxLayout(this);
    // With a heading the content starts below the padding, the heading's line and a gap of 12;
    // without one it starts right after the padding of 20.
    const int top = kPadding + headingHeight(heading) + (heading.isEmpty() ? 0 : 12);
    m_column->setContentsMargins(kPadding, top, kPadding, kPadding);
    m_column->setSpacing(12);
    if (!heading.isEmpty())
        exposePaintedText(this, [this] {
            // The heading is painted, not a label, so its text and place are reported here. The
            // rectangle is worked out at each call and follows the card's current width.
            return QList<PaintedText>{
                {m_heading, QRect(kPadding, kPadding, width() - 2 * kPadding, headingHeight(m_heading))}};
        });
}

void ProgressCard::showEvent(QShowEvent *event)
{
    // Created at the first show and kept for later ones. The callback reads the size and theme
    // when called, so it does not hold on to old values.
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

MessageCard::MessageCard(const QString &buttonText, QWidget *parent) : ProgressCard(QString(), parent)
{
    setFixedWidth(560);
    // Replaces the margins the base constructor set, which is fine here because the empty heading
    // needs no room.
    column()->setContentsMargins(32, 32, 32, 32);
    m_title = new QLabel(this);
    m_text = new QLabel(this);
    for (QLabel *label : {m_title, m_text}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column()->addWidget(label);
    }
    m_button = new ModernButton(buttonText, this);
    m_button->setPrimary();
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_button);
    row->addStretch(1);
    column()->addLayout(row);
    // Gives the labels a look from the start and sets m_theme; the first paint switches them if
    // the real theme is another.
    applyTheme(Theme::Light);
}

void MessageCard::setMessage(const QString &title, const QString &text)
{
    m_title->setText(title);
    m_text->setText(text);
    setAccessibleName(title);
    setAccessibleDescription(text);
}

QString MessageCard::title() const
{
    return m_title->text();
}

QString MessageCard::text() const
{
    return m_text->text();
}

void MessageCard::addCentredTo(QBoxLayout *column)
{
    auto *row = new QHBoxLayout;
    // Equal stretches on both sides keep the fixed-width card in the middle of the row.
    row->addStretch(1);
    row->addWidget(this);
    row->addStretch(1);
    column->addLayout(row);
}

void MessageCard::applyTheme(Theme theme)
{
    m_theme = theme;
    TextLook title = progressCardHeading(theme);
    // Alters local copies of the shared looks, so the sizes 20 and 14 hold for this card alone.
    title.font.setPixelSize(20);
    TextLook text = progressCardText(theme);
    text.font.setPixelSize(14);
    for (const auto &[label, look] : {std::pair(m_title, title), std::pair(m_text, text)}) {
        label->setFont(look.font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, look.color);
        label->setPalette(palette);
    }
}

void MessageCard::paintEvent(QPaintEvent *event)
{
    // The theme source repaints the screen when the theme changes: the texts follow then.
    if (themeOf(this) != m_theme)
        applyTheme(themeOf(this));
    // The base class draws only the box here, since a message card has no heading.
    ProgressCard::paintEvent(event);
}

} // namespace velandoria
