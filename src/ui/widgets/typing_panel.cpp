/*
 * Builds a typing exercise as one column: a card with the target text, its figures and progress,
 * an on-screen keyboard in the height left over, and a card with the text box and help line.
 * setState() stores the state and hands each child its part; the header, progress and help rows
 * skip values they already show. Edits and the Clear click go out through textEdited and
 * clearClicked, and the target's marks move only with the next setState(). Resizes and theme
 * changes come in through eventFilter(), which rescales the keyboard, refits the target's height
 * and recolours its text.
 */
#include "ui/widgets/typing_panel.h"

#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/controls.h"
#include "ui/text/fonts.h"
#include "ui/text/karen_text_view.h"
#include "ui/motion/pulse_animation.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/style_colors.h"
#include "ui/text/tabular_figures.h"
#include "ui/text/text_paint.h"
#include "ui/theme/theme_source.h"
#include "ui/widgets/typing_text_box.h"
#include "ui/paint/vector_icon.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

// A macro because adjacent literals join at compile time, which keeps each icon a single constexpr
// string. currentColor leaves the ink to the caller, so the same icon serves every theme and
// button state.
#define PANEL_STROKE u"stroke=\"currentColor\" stroke-width=\"1.5\" stroke-linecap=\"round\" stroke-linejoin=\"round\" fill=\"none\""

constexpr VectorIcon kClockIcon{
    u"<circle cx=\"8\" cy=\"8\" r=\"6.25\" " PANEL_STROKE u"/><path d=\"M8 4.75V8l2.25 1.5\" " PANEL_STROKE u"/>",
    {16, 16}};
constexpr VectorIcon kCheckCircleIcon{
    u"<circle cx=\"8\" cy=\"8\" r=\"6.25\" " PANEL_STROKE u"/><path d=\"M5.5 8.25l1.75 1.75L10.75 6.5\" " PANEL_STROKE
    u"/>",
    {16, 16}};
constexpr VectorIcon kAlertCircleIcon{
    u"<circle cx=\"8\" cy=\"8\" r=\"6.25\" " PANEL_STROKE u"/><path d=\"M8 4.75v3.75\" " PANEL_STROKE
    u"/><circle cx=\"8\" cy=\"11\" r=\"0.9\" fill=\"currentColor\"/>",
    {16, 16}};
constexpr VectorIcon kTextBoxIcon{
    u"<rect x=\"1.75\" y=\"3.25\" width=\"12.5\" height=\"9.5\" rx=\"2\" " PANEL_STROKE
    u"/><path d=\"M4.5 6.5h5M4.5 9.5h3\" " PANEL_STROKE u"/><path d=\"M11.5 6v4\" " PANEL_STROKE u"/>",
    {16, 16}};
constexpr VectorIcon kCopyIcon{
    u"<rect x=\"4.5\" y=\"4.5\" width=\"6.5\" height=\"6.5\" rx=\"1.25\" " PANEL_STROKE
    u"/><path d=\"M8.5 2.5V2.25C8.5 1.56 7.94 1 7.25 1h-5C1.56 1 1 1.56 1 2.25v5C1 7.94 1.56 8.5 2.25 8.5H2.5\" "
    PANEL_STROKE u"/>",
    {12, 12}};
constexpr VectorIcon kCrossIcon{u"<path d=\"M3 3l6 6M9 3L3 9\" " PANEL_STROKE u"/>", {12, 12}};

#undef PANEL_STROKE

// The column stops growing here; in a wider panel the layout centres it.
constexpr int kMaxWidth = 1024;
constexpr int kRowGap = 8;
constexpr int kCardPadding = 10;
constexpr int kCardRadius = 16;

// One line of text's baseline, centred in a line box of `lineHeight` starting at `top`.
qreal baselineIn(const QFont &font, qreal top, qreal lineHeight)
{
    // Centres ascent plus descent in the line, then goes down by the ascent. With ascent 11,
    // descent 3 and an 18 px line at top 0, the baseline is (18 - 14) / 2 + 11 = 13. A font taller
    // than its line sticks out equally above and below.
    const QFontMetricsF metrics(font);
    return top + (lineHeight - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
}

} // namespace

// The colours are matched to the fields of TypingPanelInks by position, so a field added or moved
// there needs the same change in both lists. The second to fifth values are the same in both
// themes; the greens and greys differ.
TypingPanelInks typingPanelInks(Theme theme)
{
    if (theme == Theme::Dark)
        return {QColor(0x10b981), QColor(0xef4444), QColor(0xfef2f2), QColor(0x4263eb), QColor(0xdbe4ff),
                QColor(0x94a3b8), QColor(0x94a3b8), QColor(0x94a3b8), QColor(0x10b981)};
    // Greys and greens as light as still read at 3:1 on the white cards.
    return {QColor(0x0fa976), QColor(0xef4444), QColor(0xfef2f2), QColor(0x4263eb), QColor(0xdbe4ff),
            QColor(0x8596ae), QColor(0x8596ae), QColor(0x8596ae), QColor(0x0fa976)};
}

namespace {

ButtonLooks panelButtonLooks(Theme theme, bool clear)
{
    const QColor border = roleColor(ColorRole::BorderSoft, theme);
    ButtonLooks looks;
    looks.normal.box.fill = Qt::transparent;
    looks.normal.box.border = border;
    looks.normal.box.borderWidth = 1;
    looks.normal.text = roleColor(ColorRole::TextMuted, theme);
    // Hover starts as a copy of normal, so the branches below set just what differs and the border
    // width carries over.
    looks.hover = looks.normal;
    if (clear) {
        looks.hover.box.fill = QColor(0xfef2f2);
        looks.hover.text = QColor(0xef4444);
        // The pale red border is used in the light theme only; in the dark one the button keeps
        // its resting border.
        looks.hover.box.border = theme == Theme::Dark ? border : QColor(0xfecaca);
    } else {
        looks.hover.box.fill = tokenColor(Token::Surface50, TokenUse::HoverFill, theme);
        looks.hover.text = tokenColor(Token::Surface700, TokenUse::HoverText, theme);
    }
    // Copied after the branch, so that a pressed button keeps the hover colours of its own kind.
    looks.pressed = looks.hover;
    return looks;
}

ButtonMetrics panelButtonMetrics()
{
    ButtonMetrics m;
    m.minHeight = 0;
    m.radius = 8;
    m.paddingV = 6;
    m.paddingH = 12;
    m.fontSize = 12;
    m.weight = 500;
    m.gap = 6;
    // Equal to the 12 by 12 box of kCopyIcon and kCrossIcon, so both are drawn at their own scale.
    m.iconSize = 12;
    return m;
}

} // namespace

// A white card with the card shadow; its children sit inside its padding.
class TypingPanel::Card : public QWidget
{
public:
    // The fixed vertical policy holds a card to the height its layout asks for, which leaves the
    // spare height of the column to the keyboard area.
    explicit Card(QWidget *parent) : QWidget(parent) { setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); }

protected:
    void showEvent(QShowEvent *event) override
    {
        // Made on the first show and reused on later ones. The callback works out the rectangle
        // and the style when it is called, so it takes no stale size or theme with it.
        if (!m_shadow)
            m_shadow = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), box()); });
        QWidget::showEvent(event);
    }
    void paintEvent(QPaintEvent *) override
    {
        BoxStyle style = box();
        style.shadows.clear(); // drawn by the layer beneath
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintBox(p, rect(), style);
    }

private:
    // Shared by the shadow and the painted card, so that both have the same radius and theme.
    BoxStyle box() const { return whiteCard(themeOf(this), kCardRadius); }
    ShadowLayer *m_shadow = nullptr;
};

// The target card's header: a pulsing dot and "Target Text" at the left, the speed
// figures at the right.
class TypingPanel::TargetHeader : public QWidget
{
public:
    // The pulse is given dotRect() as a callback, the same rectangle paintEvent() draws the dot
    // in, so the two can't drift apart.
    explicit TargetHeader(QWidget *parent)
        : QWidget(parent), m_pulse(new PulseAnimation(this, 2000, pulseSoftOpacity, [this] { return dotRect(); }))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        m_pulse->setRunning(true);
    }

    void setFigures(int wpm, int accuracy, int errors)
    {
        const QStringList figures{QStringLiteral("%1 WPM").arg(wpm), QStringLiteral("%1%").arg(accuracy),
                                  QStringLiteral("%1 errors").arg(errors)};
        // Compared as finished text: a state that changes none of the three figures costs neither
        // a repaint nor a new accessible description.
        if (figures == m_figures)
            return;
        // The figures stand at the right: fewer digits leave room at their left to clear.
        const QRect before = figuresRect();
        m_figures = figures;
        setAccessibleDescription(m_figures.join(QStringLiteral(", ")));
        // The old rectangle has to be taken before m_figures changes. In a row 400 px wide,
        // figures that shrink from 208 to 200 px start at 200 instead of 192, and the union still
        // clears the 8 px between.
        update(before.united(figuresRect()));
    }
    QString figuresText() const { return m_figures.join(u' '); }

    QSize sizeHint() const override { return {400, kLine}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme theme = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);

        // Saved and restored around the dot, or the pulse's opacity would also fade the title and
        // the figures.
        p.save();
        p.setOpacity(m_pulse->opacity());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x5c7cfa));
        p.drawEllipse(dotRect());
        p.restore();

        const QFont title = titleFont();
        p.setFont(title);
        p.setPen(typingPanelInks(theme).label);
        // The title starts after the 8 px dot and an 8 px gap.
        p.drawText(QPointF(8 + 8, baselineIn(title, 0, kLine)), QStringLiteral("Target Text"));

        const QFont figure = figureFont();
        const QColor color = roleColor(ColorRole::TextMuted, theme);
        p.setPen(color);
        // Starts at the rectangle setFigures() repaints. The steps in the loop must add up to the
        // width figuresRect() works out, or figures would be drawn outside the repainted area.
        qreal x = figuresRect().left();
        // In the order of the figures in setFigures(). The list there has three entries, or none
        // before the first call; a fourth figure needs a fourth icon, as the loop indexes this
        // array without a check.
        const VectorIcon *icons[] = {&kClockIcon, &kCheckCircleIcon, &kAlertCircleIcon};
        for (qsizetype i = 0; i < m_figures.size(); ++i) {
            paintVectorIcon(p, QRectF(x, (kLine - 14) / 2.0, 14, 14), *icons[i], color);
            x += 14 + kIconGap;
            drawTabular(p, figure, x, baselineIn(figure, 0, kLine), m_figures[i]);
            x += tabularWidth(figure, m_figures[i]) + kFigureGap;
        }
    }

private:
    static constexpr int kLine = 18;
    static constexpr int kIconGap = 4;
    static constexpr int kFigureGap = 12;

    static QFont titleFont()
    {
        QFont font = karenFont(12, 600);
        font.setCapitalization(QFont::AllUppercase);
        // 0.05 em at 12 px, which is 0.6 px between letters.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05 * 12);
        return font;
    }
    static QFont figureFont() { return karenFont(12, 500); }

    QRect dotRect() const { return QRect(0, (kLine - 8) / 2, 8, 8); }
    QRect figuresRect() const
    {
        const QFont figure = figureFont();
        qreal width = 0;
        for (const QString &text : m_figures)
            width += 14 + kIconGap + tabularWidth(figure, text);
        // Gaps stand between figures, not after the last, and the maximum keeps an empty list from
        // giving -12. Texts of 50, 30 and 50 px make 130 + 3 * 18 + 2 * 12 = 208.
        width += kFigureGap * std::max<qsizetype>(0, m_figures.size() - 1);
        // Rounded up, so that a fraction of a pixel can't cut off the last figure.
        const int w = int(std::ceil(width));
        return QRect(this->width() - w, 0, w, kLine);
    }

    PulseAnimation *m_pulse;
    QStringList m_figures;
};

// The progress bar and its percentage.
class TypingPanel::ProgressRow : public QWidget
{
public:
    explicit ProgressRow(QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(QStringLiteral("Progress 0%"));
        m_width.setDuration(300);
        m_width.setEasingCurve(easingCurve(kEaseOut));
        // The animation drives m_shown, the fraction actually drawn, while m_percent holds the
        // goal. The repainted area is a pixel wider on each side for the antialiased edge.
        connect(&m_width, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_shown = v.toReal();
            update(barRect().toAlignedRect().adjusted(-1, -1, 1, 1));
        });
    }

    void setProgress(int percent, bool complete)
    {
        if (percent == m_percent && complete == m_complete)
            return;
        const bool colours = complete != m_complete;
        m_percent = percent;
        m_complete = complete;
        setAccessibleName(QStringLiteral("Progress %1%").arg(percent));
        // The new run starts from what is on screen, not from the old goal, so the bar doesn't
        // jump when progress arrives in mid-motion: at 0.35 on the way to 0.40, a new 45% runs
        // from 0.35 to 0.45.
        m_width.stop();
        m_width.setStartValue(m_shown);
        m_width.setEndValue(percent / 100.0);
        m_width.start();
        // Completion changes the gradient of the whole bar, so the whole row is repainted.
        // Otherwise the label is enough, because the animation repaints the bar at each step.
        if (colours)
            update();
        else
            update(labelRect());
    }

    QSize sizeHint() const override { return {400, kLine}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const Theme theme = themeOf(this);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF track = barRect();
        BoxStyle trackBox;
        trackBox.fill = tokenColor(Token::Surface100, TokenUse::Fill, theme);
        trackBox.radius = track.height() / 2;
        paintBox(p, track, trackBox);
        if (m_shown > 0) {
            p.save();
            // Near zero the fill is too narrow for its own round ends: 1% of a 350 px track is 3.5
            // px, against a radius of 4. The clip keeps it within the track's rounded end.
            p.setClipPath(roundedRectPath(track, track.height() / 2));
            BoxStyle fill;
            fill.gradient = Gradient{90, m_complete ? QList<QColor>{QColor(0x34d399), QColor(0x10b981)}
                                                    : QList<QColor>{QColor(0x748ffc), QColor(0x4c6ef5)}};
            fill.radius = track.height() / 2;
            // The clamp limits the bar alone; the label shows the percentage as it was given.
            paintBox(p, QRectF(track.left(), track.top(), track.width() * std::clamp<qreal>(m_shown, 0, 1),
                               track.height()),
                     fill);
            p.restore();
        }
        const QFont font = karenFont(12, 600);
        const QString text = QStringLiteral("%1%").arg(m_percent);
        const QRect label = labelRect();
        p.setPen(typingPanelInks(theme).label);
        // Aligned to the right edge. QRect::right() is the last pixel inside, so 1 is added: in a
        // row 400 px wide it is 399 and the text ends at 400.
        drawTabular(p, font, label.right() + 1 - tabularWidth(font, text), baselineIn(font, 0, kLine), text);
    }

private:
    static constexpr int kLine = 18;
    static constexpr int kLabelWidth = 40;
    static constexpr int kGap = 10;

    // Takes what the label and gap leave, 400 - 40 - 10 = 350 in a 400 px row, and no less than 0
    // when the row is narrower than those two.
    QRectF barRect() const { return QRectF(0, (kLine - 8) / 2.0, std::max(0, width() - kLabelWidth - kGap), 8); }
    QRect labelRect() const { return QRect(width() - kLabelWidth, 0, kLabelWidth, kLine); }

    int m_percent = 0;
    bool m_complete = false;
    qreal m_shown = 0;
    QVariantAnimation m_width;
};

// "Type here" after its icon.
class TypingPanel::InputHeader : public QWidget
{
public:
    explicit InputHeader(QWidget *parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setAccessibleName(QStringLiteral("Type here"));
    }
    QSize sizeHint() const override
    {
        // The 16 px icon, a 6 px gap and the text rounded up, with one pixel to spare.
        // paintEvent() uses the same offsets.
        return {int(std::ceil(16 + 6 + QFontMetricsF(font()).horizontalAdvance(QStringLiteral("Type here")))) + 1,
                21};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor color = roleColor(ColorRole::TextSoft, themeOf(this));
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paintVectorIcon(p, QRectF(0, (height() - 16) / 2.0, 16, 16), kTextBoxIcon, color);
        const QFont text = font();
        p.setFont(text);
        p.setPen(color);
        p.drawText(QPointF(16 + 6, baselineIn(text, (height() - 21) / 2.0, 21)), QStringLiteral("Type here"));
    }

private:
    // Hides QWidget::font() within this class, so the size hint and the painting both measure this
    // font and not the widget's inherited one.
    static QFont font() { return karenFont(14, 600); }
};

// The help line under the text box.
class TypingPanel::HelpLine : public QWidget
{
public:
    explicit HelpLine(QWidget *parent) : QWidget(parent), m_announcer(new Announcer(this))
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // Hides QWidget::show(), so the line can't be shown by a plain show() through this type.
    // Completion wins over validity: a complete exercise gets the praise whatever `valid` says.
    void show(bool complete, bool valid)
    {
        const QString text = complete ? QStringLiteral("Well done! Exercise complete.")
                             : valid  ? QStringLiteral("Keep typing...")
                                      : QStringLiteral("Wrong key - try again");
        if (text == m_text && complete == m_complete)
            return;
        // Must be worked out before m_text is replaced. The first text, set while the panel is
        // built, stays silent, and so does a return to "Keep typing...". A second wrong key in a
        // row has already left above, so it is not announced again.
        const bool announced = !m_text.isEmpty() && (complete || !valid);
        m_text = text;
        m_complete = complete;
        setAccessibleName(text);
        if (announced)
            m_announcer->announce(text);
        update();
    }
    QString text() const { return m_text; }
    QSize sizeHint() const override { return {300, 21}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const TypingPanelInks inks = typingPanelInks(themeOf(this));
        const QColor color = m_complete ? inks.complete : inks.help;
        qreal x = 0;
        // The check mark belongs to the finished state and moves the text to x = 20; otherwise the
        // text starts at the left edge.
        if (m_complete) {
            paintVectorIcon(p, QRectF(0, (21 - 14) / 2.0, 14, 14), kCheckCircleIcon, color);
            x = 14 + 6;
        }
        const QFont font = karenFont(14, 500);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QPointF(x, baselineIn(font, 0, 21)), m_text);
    }

private:
    Announcer *m_announcer;
    QString m_text;
    bool m_complete = false;
};

TypingPanel::TypingPanel(QWidget *parent) : QWidget(parent), m_scale(initialKeyboardScale)
{
    setObjectName(QStringLiteral("typing-panel"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    // This layout holds nothing but the column, so that the column's maximum width can apply while
    // the panel itself fills its parent.
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_column = new QWidget(this);
    m_column->setMaximumWidth(kMaxWidth);
    m_column->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(m_column);
    auto *rows = new QVBoxLayout(m_column);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(kRowGap);

    // Target card.
    m_targetCard = new Card(m_column);
    m_targetCard->setObjectName(QStringLiteral("typing-target-card"));
    auto *target = new QVBoxLayout(m_targetCard);
    target->setContentsMargins(1 + kCardPadding, 1 + kCardPadding, 1 + kCardPadding, 1 + kCardPadding);
    target->setSpacing(6);
    m_header = new TargetHeader(m_targetCard);
    m_header->setObjectName(QStringLiteral("typing-target-header"));
    target->addWidget(m_header);
    m_targetScroll = new QScrollArea(m_targetCard);
    m_targetScroll->setAccessibleName(QStringLiteral("Target Text"));
    m_targetScroll->setFrameShape(QFrame::NoFrame);
    // The text takes the width of the viewport and wraps to it, so there is nothing to scroll
    // sideways.
    m_targetScroll->setWidgetResizable(true);
    m_targetScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_targetScroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The scroll area, its viewport and the text all leave their background unpainted, so that the
    // card shows through.
    QPalette clear = m_targetScroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_targetScroll->setPalette(clear);
    m_targetScroll->viewport()->setAutoFillBackground(false);
    m_targetText = new KarenTextView;
    m_targetText->setAlignment(Qt::AlignLeft);
    m_targetText->setAutoFillBackground(false);
    // setWidget() takes ownership, which is why the text view was made without a parent.
    m_targetScroll->setWidget(m_targetText);
    // Both go to eventFilter(): the scroll area for its resizes, the text for a paint in a theme
    // other than the one its colours were made for.
    m_targetScroll->installEventFilter(this);
    m_targetText->installEventFilter(this);
    target->addWidget(m_targetScroll);
    m_progressRow = new ProgressRow(m_targetCard);
    m_progressRow->setObjectName(QStringLiteral("typing-progress"));
    target->addWidget(m_progressRow);
    rows->addWidget(m_targetCard);

    // Keyboard area: all the room the cards leave, possibly none.
    m_keyboardArea = new QWidget(m_column);
    m_keyboardArea->setObjectName(QStringLiteral("typing-keyboard-area"));
    m_keyboardArea->setAccessibleName(QStringLiteral("On-screen keyboard layout"));
    m_keyboardArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_keyboardArea->setMinimumSize(0, 0);
    // A plain child with no layout around it: updateKeyboardScale() gives it its geometry, so the
    // area's own size never depends on the keyboard.
    m_keyboard = new OnscreenKeyboard(m_keyboardArea);
    m_keyboard->setPlacement(KeyboardPlacement::NormalGame);
    m_keyboardArea->installEventFilter(this);
    // The only row with a stretch, between two cards of fixed height, so it takes up every change
    // in the column's height.
    rows->addWidget(m_keyboardArea, 1);

    // Input card.
    m_inputCard = new Card(m_column);
    m_inputCard->setObjectName(QStringLiteral("typing-input-card"));
    auto *input = new QVBoxLayout(m_inputCard);
    input->setContentsMargins(1 + kCardPadding, 1 + kCardPadding, 1 + kCardPadding, 1 + kCardPadding);
    input->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(8);
    head->addWidget(new InputHeader(m_inputCard), 0, Qt::AlignVCenter);
    head->addStretch(1);
    m_copy = new ModernButton(QStringLiteral("Copy"), m_inputCard);
    m_clear = new ModernButton(QStringLiteral("Clear"), m_inputCard);
    for (ModernButton *button : {m_copy, m_clear}) {
        const bool isClear = button == m_clear;
        button->setObjectName(isClear ? QStringLiteral("typing-clear") : QStringLiteral("typing-copy"));
        button->setToolTip(button->text());
        button->setMetrics(panelButtonMetrics());
        button->setVectorIcon(isClear ? &kCrossIcon : &kCopyIcon);
        // isClear is captured by value because the button keeps this function long after the
        // loop's variable is gone.
        button->setLooks([isClear](Theme theme) { return panelButtonLooks(theme, isClear); });
        // A click on either button leaves the keyboard focus where it was, so typing can go on at
        // once.
        button->setFocusPolicy(Qt::NoFocus);
        head->addWidget(button, 0, Qt::AlignVCenter);
    }
    input->addLayout(head);
    input->addSpacing(6);
    m_textBox = new TypingTextBox(m_inputCard);
    input->addWidget(m_textBox);
    input->addSpacing(8);
    m_help = new HelpLine(m_inputCard);
    input->addWidget(m_help);
    rows->addWidget(m_inputCard);

    connect(m_textBox, &TypingTextBox::edited, this, &TypingPanel::textEdited);
    connect(m_clear, &QAbstractButton::clicked, this, &TypingPanel::clearClicked);
    // Copies the typed text of the last state, not what the text box holds at that moment; the two
    // agree once an edit has come back through setState().
    connect(m_copy, &QAbstractButton::clicked, this, [this] {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(m_state.typed);
    });

    // Last, because both reach into the children made above. Passing the panel's own initial state
    // gives each row its first content.
    applyTargetSizes();
    setState(m_state);
}

TypingPanel::~TypingPanel() = default;

void TypingPanel::setState(const TypingPanelState &state)
{
    // Stored first, as showTarget() and the copy button read m_state and not the argument.
    m_state = state;
    showTarget();
    m_header->setFigures(state.grossWPM, state.accuracy, state.errors);
    m_progressRow->setProgress(state.progressPercent, state.complete);
    m_keyboard->setCurrentKey(state.currentKey);
    m_keyboard->setCompositeExpected(state.compositeExpected);
    m_textBox->setText(state.typed);
    m_textBox->setInvalid(!state.inputValid);
    m_help->show(state.complete, state.inputValid);
}

// Rebuilds the target from scratch as one string with a colour for each position and boxes over
// ranges. With "ab" typed right, "x" wrong, "c" highlighted and "de" to come, the text is
// "abxcde", the wrong box covers 2 to 3 and the highlight 3 to 4, ends excluded.
void TypingPanel::showTarget()
{
    // The target's own code points under the typed text, the highlighted unit, the rest.
    QString shown;
    TextPaint paint;
    // Recorded so that eventFilter() finds the colours up to date; without it each paint after a
    // theme change would rebuild the text again.
    m_targetTheme = themeOf(this);
    const TypingPanelInks inks = typingPanelInks(m_targetTheme);
    // Text and colours grow together here, one colour for each UTF-16 unit. Text added to `shown`
    // by another way would shift the colours of everything after it.
    auto add = [&](const QString &text, QRgb colour) {
        shown += text;
        paint.colours.insert(paint.colours.size(), text.size(), colour);
    };
    for (const TypedStretch &stretch : m_state.typedStretches) {
        const qsizetype start = shown.size();
        add(stretch.text, stretch.correct ? inks.correct.rgba() : inks.wrong.rgba());
        if (!stretch.correct) {
            RangeBox wrong;
            wrong.start = start;
            wrong.end = shown.size();
            wrong.fill = inks.wrongFill;
            wrong.radius = 4;
            wrong.paddingX = 1;
            paint.boxes.append(wrong);
        }
    }
    // Taken before the highlight is appended, so it marks the start of the current unit, or of the
    // rest when nothing is highlighted.
    const qsizetype typingPosition = shown.size();
    if (m_state.highlight && !m_state.complete) {
        RangeBox unit;
        unit.start = shown.size();
        add(*m_state.highlight, inks.current.rgba());
        unit.end = shown.size();
        unit.fill = inks.currentFill;
        unit.radius = 4;
        unit.paddingX = 2;
        unit.paddingY = 1;
        unit.bottomBorder = QColor(0x748ffc);
        unit.bottomBorderWidth = 2;
        unit.text = inks.current;
        paint.boxes.append(unit);
    }
    add(m_state.rest, inks.pending.rgba());
    m_targetText->setText(shown);
    m_targetText->setPaint(paint);
    // Fitted before scrolling, because ensureVisible() works with the height the viewport has by
    // then.
    fitTargetHeight();

    // Keep the typing position in view inside the paragraph's scroll area.
    const QRect line = m_targetText->lineRect(typingPosition);
    // A null rectangle means there is no line to go to, and the scroll position stays. The margin
    // is half a line and 2 px around its centre, so the whole line comes into view: 18 px either
    // way for a 32 px line.
    if (!line.isNull())
        m_targetScroll->ensureVisible(0, line.center().y(), 0, line.height() / 2 + 2);
}

void TypingPanel::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    // Set before applyTargetSizes(), which reads it for the font size and, through
    // fitTargetHeight(), for the height limit.
    m_compact = compact;
    m_textBox->setCompact(compact);
    applyTargetSizes();
}

void TypingPanel::applyTargetSizes()
{
    // Line height and letter spacing follow the size: 16 px gives a 26 px line and 0.4 px spacing,
    // 20 px gives 32.5 and 0.5.
    const qreal size = m_compact ? 16 : 20;
    m_targetText->setTextFont(karenFont(size), size * 1.625);
    m_targetText->setLetterSpacing(0.025 * size);
    fitTargetHeight();
}

void TypingPanel::fitTargetHeight()
{
    // The viewport's width without scroll bars, so that a vertical bar coming or going doesn't
    // change the result and set off another fit. Before the first layout it may be 0, hence the
    // minimum of 1 below.
    const int width = m_targetScroll->maximumViewportSize().width();
    const int limit = m_compact ? 74 : 108;
    // Short text gets just the height it needs and longer text scrolls: in compact size two lines
    // of 26 px fit under 74, while three would need 78. Setting the height resizes the scroll area
    // and leads back here, but an unchanged width gives the same height and it ends there.
    m_targetScroll->setFixedHeight(std::min(m_targetText->heightForWidth(std::max(1, width)), limit));
}

// Here rather than inline, because turning a Card pointer into a QWidget pointer needs the full
// class, which this file defines.
QWidget *TypingPanel::targetCard() const
{
    return m_targetCard;
}

QWidget *TypingPanel::progressRow() const
{
    return m_progressRow;
}

QWidget *TypingPanel::inputCard() const
{
    return m_inputCard;
}

bool TypingPanel::textBoxHasFocus() const
{
    return m_textBox->editorHasFocus();
}

QString TypingPanel::helpText() const
{
    return m_help->text();
}

QString TypingPanel::figuresText() const
{
    return m_header->figuresText();
}

QSize TypingPanel::sizeHint() const
{
    return QSize(kMaxWidth, 600);
}

void TypingPanel::updateKeyboardScale()
{
    // The scale in force goes in along with the area's size, and the result is kept for the next
    // call, so m_scale must not be reset in between.
    m_scale = normalGameKeyboardScale(m_scale, QSizeF(m_keyboardArea->size()));
    m_keyboard->setScale(m_scale);
    m_keyboard->setGeometry(m_keyboardArea->rect());
}

bool TypingPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Show is handled as well as Resize, so the keyboard is scaled to its area by the time it
    // appears.
    if (watched == m_keyboardArea && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        updateKeyboardScale();
    else if (watched == m_targetScroll && event->type() == QEvent::Resize)
        fitTargetHeight();
    else if (watched == m_targetText && event->type() == QEvent::Paint && themeOf(this) != m_targetTheme)
        showTarget(); // the theme changed: the text's colours follow before it is drawn
    // The filter only watches: the events go on to their widgets after the work above.
    return QWidget::eventFilter(watched, event);
}

} // namespace velandoria
