/*
 * Wraps a plain-text QTextEdit in a painted rounded box whose height follows its content between a
 * floor and a limit. An edit by the user runs from the editor's textChanged through fitHeight to
 * the edited signal; changes the box makes itself raise m_settingText, so they emit nothing. Focus
 * and validity each drive a transition, and look() turns their current values and the theme into
 * the colours shared by the painted box, the ring layer and the editor's palette.
 */
#include "ui/widgets/typing_text_box.h"

#include "ui/paint/box_painter.h"
#include "ui/text/fonts.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"
#include "ui/motion/transition.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace velandoria {

namespace {

constexpr qreal kBorder = 2;
constexpr qreal kRadius = 12;
constexpr qreal kPaddingV = 12;
constexpr qreal kPaddingH = 16;
constexpr qreal kFontSize = 18;
// 28.8 px. Both the fixed block height in applyFormat and the arithmetic in rowsHeight use it, so
// a row of text and a row of the box stay equal.
constexpr qreal kLineHeight = kFontSize * 1.6;
constexpr qreal kRing = 4;
constexpr int kGrowthLimit = 160;
constexpr int kCompactGrowthLimit = 88;

} // namespace

struct TypingTextBox::Look {
    BoxStyle box; // its shadow is the focus ring
    QColor text;
    QColor placeholder;
};

TypingTextBox::TypingTextBox(QWidget *parent)
    : QWidget(parent), m_editor(new QTextEdit(this)), m_focus(new Transition(this, 150)),
      m_invalidShown(new Transition(this, 150))
{
    setObjectName(QStringLiteral("typing-text-box"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::IBeamCursor);

    m_editor->setAcceptRichText(false);
    m_editor->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next widget instead of entering a tab character.
    m_editor->setTabChangesFocus(true);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    m_editor->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_editor->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase | Qt::ImhMultiLine);
    m_editor->setPlaceholderText(QStringLiteral("Start typing here..."));
    m_editor->setAccessibleName(QStringLiteral("Type here"));
    // The box adds its own padding around the editor. A document margin would come on top of the
    // text height, and two lines would no longer fit in what rowsHeight gives them.
    m_editor->document()->setDocumentMargin(0);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    const QFont font = karenFont(kFontSize);
    m_editor->setFont(font);
    m_editor->document()->setDefaultFont(font);
    m_editor->installEventFilter(this);
    setFocusProxy(m_editor);
    applyFormat();

    // The height is settled before edited goes out, so a listener that calls setText in reply
    // finds a box already fitted to the typed text.
    connect(m_editor, &QTextEdit::textChanged, this, [this] {
        if (m_settingText)
            return;
        fitHeight();
        emit edited(m_editor->toPlainText());
    });
    fitHeight();
}

TypingTextBox::Look TypingTextBox::look() const
{
    const Theme theme = themeOf(this);
    const qreal focus = m_focus->value();
    const qreal invalid = m_invalidShown->value();
    Look l;
    l.box.fill = tokenColor(Token::Surface50, TokenUse::Fill, theme);
    const QColor rest = roleColor(ColorRole::BorderSoft, theme);
    const QColor focused = theme == Theme::Dark ? QColor(0x334155) : QColor(0x748ffc);
    // Invalid is mixed in last, over whatever border colour the focus state has given.
    l.box.border = mixColor(mixColor(rest, focused, focus), QColor(0xef4444), invalid);
    l.box.borderWidth = kBorder;
    l.box.radius = kRadius;
    QColor ring = mixColor(QColor(0xdbe4ff), QColor(0xfee2e2), invalid);
    // The ring's opacity follows focus alone: an invalid box without the focus changes its border
    // but shows no ring.
    ring.setAlphaF(float(ring.alphaF() * focus));
    if (focus > 0)
        l.box.shadows = {Shadow{0, 0, 0, kRing, ring, false}};
    l.text = roleColor(ColorRole::TextPrimary, theme);
    l.placeholder = QColor(0xcbd5e1);
    return l;
}

void TypingTextBox::applyFormat()
{
    // setText calls this with the flag already raised, so the old value is put back rather than
    // false; otherwise the rest of setText would run unguarded.
    const bool wasSetting = m_settingText;
    m_settingText = true;
    QTextCursor cursor(m_editor->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(block);
    // Switching undo off empties the undo stack, so the user cannot undo the line height just
    // applied. In setText this also means that undo does not reach back past the text set there.
    m_editor->document()->setUndoRedoEnabled(false);
    m_editor->document()->setUndoRedoEnabled(true);
    m_settingText = wasSetting;
}

void TypingTextBox::setText(const QString &text)
{
    // An owner may hand back the very text just reported by edited. Returning here keeps the caret
    // where the user is typing, and the undo history with it.
    if (text == m_editor->toPlainText())
        return;
    m_settingText = true;
    m_editor->setPlainText(text);
    applyFormat();
    m_editor->moveCursor(QTextCursor::End);
    m_settingText = false;
    fitHeight();
}

QString TypingTextBox::text() const
{
    return m_editor->toPlainText();
}

void TypingTextBox::setInvalid(bool invalid)
{
    if (invalid == m_invalid)
        return;
    m_invalid = invalid;
    m_invalidShown->setTarget(invalid);
    m_editor->setAccessibleDescription(invalid ? QStringLiteral("Invalid entry") : QString());
    if (m_ring)
        m_ring->update();
}

void TypingTextBox::setCompact(bool compact)
{
    if (compact == m_compact)
        return;
    m_compact = compact;
    fitHeight();
}

bool TypingTextBox::editorHasFocus() const
{
    return m_editor->hasFocus();
}

int TypingTextBox::rowsHeight() const
{
    const int rows = m_compact ? 1 : 2;
    // Two rows make 4 + 24 + 57.6 = 85.6, rounded up to 86; the single compact row makes 56.8, so
    // 57.
    return int(std::ceil(2 * kBorder + 2 * kPaddingV + rows * kLineHeight));
}

int TypingTextBox::growthLimit() const
{
    return m_compact ? kCompactGrowthLimit : kGrowthLimit;
}

void TypingTextBox::fitHeight()
{
    // Kept at 1 or more because a box narrower than its border and padding would give a negative
    // width, and QTextDocument takes -1 to mean no wrapping.
    const int contentWidth = std::max(1, int(width() - 2 * (kBorder + kPaddingH)));
    m_editor->document()->setTextWidth(contentWidth);
    const qreal content = m_editor->document()->size().height() + 2 * (kBorder + kPaddingV);
    // Three lines need 86.4 + 28 = 114.4, so the box is 115 high. Five need 172 and are held at
    // 160, where the editor scrolls instead.
    const int height = std::max(rowsHeight(), std::min(int(std::ceil(content)), growthLimit()));
    if (height != m_height) {
        // Stored before setFixedHeight, because the resize that causes comes back here through
        // resizeEvent and must find the height unchanged to stop.
        m_height = height;
        setFixedHeight(height);
        updateGeometry();
    }
    placeEditor();
}

void TypingTextBox::placeEditor()
{
    const QRectF inner = QRectF(rect()).adjusted(kBorder + kPaddingH, kBorder + kPaddingV, -(kBorder + kPaddingH),
                                                 -(kBorder + kPaddingV));
    m_editor->setGeometry(inner.toAlignedRect());
    syncPalette(look());
}

void TypingTextBox::syncPalette(const Look &l)
{
    // This runs on every paint, so the palette is set only when a colour differs; setting it each
    // time would ask for further updates from within painting.
    if (m_editor->palette().color(QPalette::Text) == l.text
        && m_editor->palette().color(QPalette::PlaceholderText) == l.placeholder)
        return;
    QPalette palette = m_editor->palette();
    // The editor's background stays clear so that the fill from paintEvent shows through.
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, l.text);
    palette.setColor(QPalette::PlaceholderText, l.placeholder);
    m_editor->setPalette(palette);
}

QSize TypingTextBox::sizeHint() const
{
    return QSize(200, m_height);
}

QSize TypingTextBox::minimumSizeHint() const
{
    return QSize(int(2 * (kBorder + kPaddingH)) + 20, m_height);
}

void TypingTextBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitHeight();
}

void TypingTextBox::mousePressEvent(QMouseEvent *event)
{
    // Presses on the border and padding land here rather than in the editor, and still put the
    // focus in the text.
    m_editor->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void TypingTextBox::showEvent(QShowEvent *event)
{
    if (!m_ring && parentWidget()) {
        // Made once, at the first showing that finds a parent. The callback reads the rectangle
        // and look() afresh, so the ring follows resizes and both transitions.
        m_ring = new ShadowLayer(this, [this] { return std::pair(QRectF(rect()), look().box); }, 8);
        m_focus->alsoRepaint(m_ring);
        m_invalidShown->alsoRepaint(m_ring);
    }
    placeEditor();
    QWidget::showEvent(event);
}

bool TypingTextBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor) {
        if (event->type() == QEvent::FocusIn) {
            m_focus->setTarget(true);
        } else if (event->type() == QEvent::FocusOut) {
            m_focus->setTarget(false);
        } else if (event->type() == QEvent::InputMethod) {
            m_preediting = !static_cast<QInputMethodEvent *>(event)->preeditString().isEmpty();
        } else if (event->type() == QEvent::KeyPress && m_preediting) {
            // A key that reaches the box rather than the input method ends the composition,
            // as a click does: the input method is asked to commit, and a pre-edit still shown
            // then is dropped. Otherwise it stays drawn in its line after Enter has moved the
            // cursor on, and a click there lands on a position the text does not have.
            QGuiApplication::inputMethod()->commit();
            // An event delivered by commit() passes through this filter and may have cleared the
            // flag already. If not, the empty event below takes the same way and clears it.
            if (m_preediting) {
                QInputMethodEvent end; // no pre-edit, nothing committed
                QCoreApplication::sendEvent(m_editor, &end);
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TypingTextBox::paintEvent(QPaintEvent *)
{
    Look l = look();
    syncPalette(l); // the theme may have changed since the last paint
    l.box.shadows.clear(); // the ring lies outside, in its own layer
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBox(p, rect(), l.box);
}

} // namespace velandoria
