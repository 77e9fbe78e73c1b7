/*
 * Builds the typing practice page and keeps it in step with its LessonPractice, which holds the
 * typing state. A key enters at handleKeyPress(), goes to the timer and the practice, and comes
 * back as either a full refresh (showPractice(), for a new text or theme) or a light one
 * (showProgress(), for a key within the text). The card, progress box, text view and keyboard draw
 * only what these two hand them. Sizes come from updateKeyboardScale(), which runs again at each
 * resize.
 */
#include "lessons/lesson_screen.h"

#include "keyboard/key_value.h"
#include "keyboard/keyboard_scale.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "lessons/dictionary_looks.h"
#include "lessons/lesson_catalogue.h"
#include "lessons/progress_button.h"
#include "ui/motion/animation_curves.h"
#include "ui/paint/box_painter.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/completion_message.h"
#include "ui/widgets/controls.h"
#include "ui/motion/fade_in.h"
#include "ui/text/fonts.h"
#include "ui/text/karen_text_view.h"
#include "ui/widgets/offset_layout_item.h"
#include "ui/motion/playback.h"
#include "ui/paint/shadow_layer.h"
#include "ui/theme/shared_styles.h"
#include "ui/theme/theme_source.h"
#include "ui/paint/vector_icon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace velandoria {

namespace {

constexpr VectorIcon kRetryIcon{
    u"<path d=\"M2.5 7a4.5 4.5 0 018.25-2.5M11.5 7a4.5 4.5 0 01-8.25 2.5\" stroke=\"currentColor\" "
    u"stroke-width=\"1.2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>"
    u"<path d=\"M10.5 2v2.5H8M3.5 12V9.5H6\" stroke=\"currentColor\" stroke-width=\"1.2\" "
    u"stroke-linecap=\"round\" stroke-linejoin=\"round\"/>",
    {14, 14}};

} // namespace

// --- ProgressBox ---

ProgressBox::ProgressBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("learn-progress"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_width.setDuration(200);
    m_width.setEasingCurve(easingCurve(Curve{0, 0, 0.2, 1}));
    // Every step stores the fraction it draws, so a later change can set out from where the bar
    // really stands.
    connect(&m_width, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_shownFraction = v.toReal();
        update();
    });
    setAccessibleName(QStringLiteral("Progress 0%"));
}

QSize ProgressBox::sizeHint() const
{
    // padding 6 x 8, first line 15, 4, bar 6, border 1
    return {140, 1 + 6 + 15 + 4 + 6 + 6 + 1};
}

void ProgressBox::setProgress(int percent, bool completed)
{
    // A refused key leaves both values as they were, and returning here lets a running animation
    // finish instead of starting it over.
    if (percent == m_percent && completed == m_completed)
        return;
    m_percent = percent;
    m_completed = completed;
    setAccessibleName(QStringLiteral("Progress %1%").arg(percent));
    // The new run starts from the fraction on screen, not from the last target: a bar caught at
    // 0.35 on its way to 0.4 goes from 0.35 to the new value without a jump.
    m_width.stop();
    m_width.setStartValue(m_shownFraction);
    m_width.setEndValue(percent / 100.0);
    // While hidden there is nothing to animate, so the bar takes its end value at once and is
    // right when first shown.
    if (isVisible())
        m_width.start();
    else
        m_shownFraction = percent / 100.0;
    update();
}

void ProgressBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    BoxStyle box;
    box.fill = QColor(255, 255, 255, 230);
    box.border = QColor(0xfde68a);
    box.borderWidth = 1;
    box.radius = 8;
    paintBox(p, rect(), box);

    // The insets are border plus padding, 1 + 8 across and 1 + 6 down. Of the 39 px that
    // sizeHint() asks for, 25 remain: the 15 px line, the 4 px gap and the 6 px bar.
    const QRectF inner = QRectF(rect()).adjusted(9, 7, -9, -7);
    QFont label = uiFont(9, 700);
    label.setLetterSpacing(QFont::AbsoluteSpacing, 0.45);
    label.setCapitalization(QFont::AllUppercase);
    p.setFont(label);
    p.setPen(QColor(0xb45309));
    p.drawText(QRectF(inner.left(), inner.top(), inner.width(), 15), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Progress"));

    const QFont badgeFont = uiFont(10, 700);
    const QString badgeText = QStringLiteral("%1%").arg(m_percent);
    // The badge is as wide as its number plus 6 px on each side and hangs from the right edge, so
    // it grows leftwards from "5%" to "100%".
    const qreal badgeWidth = QFontMetricsF(badgeFont).horizontalAdvance(badgeText) + 12;
    const QRectF badge(inner.right() - badgeWidth, inner.top(), badgeWidth, 15);
    BoxStyle badgeBox;
    badgeBox.fill = m_completed ? QColor(0xd1fae5) : QColor(0xfffbeb);
    badgeBox.radius = 4;
    paintBox(p, badge, badgeBox);
    p.setFont(badgeFont);
    p.setPen(m_completed ? QColor(0x047857) : QColor(0xb45309));
    p.drawText(badge, Qt::AlignCenter, badgeText);

    const QRectF track(inner.left(), inner.top() + 15 + 4, inner.width(), 6);
    BoxStyle trackBox;
    trackBox.fill = QColor(0xfef3c7);
    trackBox.radius = 3;
    paintBox(p, track, trackBox);
    if (m_shownFraction > 0) {
        p.save();
        // At a few percent the fill is narrower than its own corners (1 % of a 122 px track is
        // about 1.2 px), and the clip keeps it inside the track's rounded end.
        p.setClipPath(roundedRectPath(track, 3));
        // The gradient spans the whole track, not the filled part, so a short bar shows only the
        // first colour and the second appears as the bar nears the end.
        QLinearGradient fill(track.topLeft(), track.topRight());
        fill.setColorAt(0, m_completed ? QColor(0x10b981) : QColor(0xf59e0b));
        fill.setColorAt(1, m_completed ? QColor(0x34d399) : QColor(0xfb923c));
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * std::clamp<qreal>(m_shownFraction, 0, 1),
                                 track.height()),
                          3, 3);
        p.restore();
    }
}

// --- LessonCard ---

LessonCard::LessonCard(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dict-word-card"));
    // The shake moves the card's layout item, rounded to whole pixels, for 300 ms. Before addTo()
    // there is no item, and the steps then do nothing.
    m_shake = new Playback(this, 300, [this](qreal t) {
        if (m_item)
            m_item->setOffset(QPoint(int(std::round(shakeOffset(t))), 0));
    });
}

void LessonCard::addTo(QBoxLayout *column)
{
    m_item = OffsetLayoutItem::add(column, this);
}

bool LessonCard::isShaking() const
{
    return m_shake->isRunning();
}

void LessonCard::setState(State state)
{
    if (state == m_state)
        return;
    m_state = state;
    update();
}

void LessonCard::shake()
{
    m_shake->start();
}

void LessonCard::showEvent(QShowEvent *event)
{
    // Made at the first show and kept for later ones. The callback asks for the Normal look
    // whatever the card's state, so the shadow stays the same when the card turns Done or Error,
    // while the theme is read afresh.
    if (!m_shadow)
        m_shadow = new ShadowLayer(this, [this] {
            return std::pair(QRectF(rect()), dictWordCard(themeOf(this), WordCardState::Normal).box);
        });
    QWidget::showEvent(event);
}

void LessonCard::paintEvent(QPaintEvent *)
{
    // The card's own states are mapped to those of the shared dictionary styles, and the look is
    // fetched at each paint, so a state or theme change needs no more than a repaint.
    const WordCardState state = m_state == State::Done    ? WordCardState::Done
                                : m_state == State::Error ? WordCardState::Error
                                                          : WordCardState::Normal;
    BoxStyle box = dictWordCard(themeOf(this), state).box;
    box.shadows.clear(); // drawn by the layer beneath
    QPainter p(this);
    paintBox(p, rect(), box);
}

// --- LessonScreen ---

LessonScreen::LessonScreen(const ScreenContext &context, QWidget *parent)
    : LessonScreen(context,
                   {QStringLiteral("Learn Typing"), QStringLiteral("Learn Back"), QStringLiteral("/learn-typing/")},
                   true, parent)
{
}

LessonScreen::LessonScreen(const ScreenContext &context, const Page &page, QWidget *parent)
    : LessonScreen(context, page, false, parent)
{
}

// The other two constructors end here. With `catalogue` false the two selects are not built, so
// code that touches them has to test for them first, as showPractice() and fillExerciseSelect()
// do.
LessonScreen::LessonScreen(const ScreenContext &context, const Page &page, bool catalogue, QWidget *parent)
    : PageScreen(context, page.title, page.backLabel, page.backAddress, parent)
{
    setObjectName(QStringLiteral("lesson-practice"));

    m_progress = new ProgressBox(topBar());
    if (catalogue) {
        m_levelSelect = new ModernSelect(topBar());
        m_levelSelect->setObjectName(QStringLiteral("learn-level-select"));
        m_levelSelect->setAccessibleName(QStringLiteral("Difficulty Level"));
        // Items are added in catalogue order because the item's index is passed straight to
        // selectLevel().
        for (const LessonLevel &level : lessonCatalogue)
            m_levelSelect->addItem(level.label.toString(), level.id.toString());
        m_exerciseSelect = new ModernSelect(topBar());
        m_exerciseSelect->setObjectName(QStringLiteral("learn-exercise-select"));
        m_exerciseSelect->setAccessibleName(QStringLiteral("Exercise"));
    }
    m_retry = new ModernButton(QStringLiteral("Retry"), topBar());
    m_retry->setObjectName(QStringLiteral("learn-retry"));
    m_retry->setVectorIcon(&kRetryIcon);
    ButtonMetrics metrics = m_retry->metrics();
    metrics.paddingH = 16;
    metrics.iconSize = 14;
    m_retry->setMetrics(metrics);
    // The theme argument is ignored, so the button keeps the same orange in light and dark.
    m_retry->setLooks([](Theme) {
        ButtonLooks looks = solidButton(QColor(0xf97316), Qt::white, QColor(0xf97316), QColor(0xea580c));
        looks.normal.box.shadows = {{0, 1, 2, 0, QColor(0, 0, 0, 13)}};
        looks.hover.box.border = QColor(0xea580c);
        looks.hover.box.shadows = looks.normal.box.shadows;
        looks.pressed.box.shadows = looks.normal.box.shadows;
        looks.focusRing = {{0, 0, 0, 4, QColor(0xffedd5)}};
        return looks;
    });
    topBar()->rightGroup()->addWidget(m_progress, 0, Qt::AlignVCenter);
    if (catalogue) {
        topBar()->rightGroup()->addWidget(m_levelSelect, 0, Qt::AlignVCenter);
        topBar()->rightGroup()->addWidget(m_exerciseSelect, 0, Qt::AlignVCenter);
    }
    topBar()->rightGroup()->addWidget(m_retry, 0, Qt::AlignVCenter);
    m_progressLink = addProgressButton(this);

    // page-body: one column, 16 apart.
    auto *body = new QWidget(this);
    body->setObjectName(QStringLiteral("page-body"));
    m_body = body;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(28, 24, 28, 32);
    column->setSpacing(16);

    m_card = new LessonCard(body);
    auto *cardColumn = new QVBoxLayout(m_card);
    cardColumn->setContentsMargins(24, 24, 24, 24);
    cardColumn->setSpacing(16);
    auto *target = new QVBoxLayout;
    target->setSpacing(4);
    target->setContentsMargins(0, 0, 0, 2);
    auto *label = new QLabel(QStringLiteral("Type this text"), m_card);
    label->setObjectName(QStringLiteral("dict-target-label"));
    label->setAlignment(Qt::AlignCenter);
    target->addWidget(label);
    m_scroll = new QScrollArea(m_card);
    m_scroll->setAccessibleName(label->text());
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The text takes the viewport's width and wraps to it, which leaves only vertical scrolling;
    // the horizontal bar can therefore stay off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Created without a parent because setWidget() below hands it to the scroll area, which owns
    // it from then on.
    m_text = new KarenTextView;
    m_text->setContentsMargins(0, 0, 4, 0);
    // The card shows through the text box.
    QPalette clear = m_scroll->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    m_scroll->setPalette(clear);
    m_scroll->viewport()->setPalette(clear);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_text->setAutoFillBackground(false);
    m_scroll->setWidget(m_text);
    target->addWidget(m_scroll);
    cardColumn->addLayout(target);
    // The message row keeps its height whether it shows the completion, the wrong-key
    // message or nothing, so nothing below the card moves while the learner types.
    auto *messageRow = new QWidget(m_card);
    messageRow->setObjectName(QStringLiteral("message-row"));
    auto *messages = new QGridLayout(messageRow);
    messages->setContentsMargins(0, 0, 0, 0);
    m_completeMessage = new CompletionMessage(QStringLiteral("exercise"), CompletionMessage::kRoomy, messageRow);
    m_wrongMessage = new QLabel(QStringLiteral("Wrong key - try again"), messageRow);
    m_wrongMessage->setObjectName(QStringLiteral("dict-error-msg"));
    m_wrongMessage->setAlignment(Qt::AlignCenter);
    // Both messages share one grid cell and lie on top of each other. showProgress() shows at most
    // one of them, since a completed text rules out the wrong-key message.
    messages->addWidget(m_completeMessage, 0, 0);
    messages->addWidget(m_wrongMessage, 0, 0);
    // The taller of the two messages sets the height, with a broken line height rounded up so that
    // the text isn't cut. It is measured once, here, and not again when the theme changes.
    messageRow->setFixedHeight(
        std::max(m_completeMessage->sizeHint().height(), int(std::ceil(dictErrorMessage(Theme::Light).lineHeightPx()))));
    cardColumn->addWidget(messageRow);
    m_announcer = new Announcer(messageRow);
    m_card->addTo(column);

    m_keyboardArea = new QWidget(body);
    m_keyboardArea->setAccessibleName(QStringLiteral("On-screen keyboard layout"));
    m_keyboard = new OnscreenKeyboard(m_keyboardArea);
    m_keyboard->setPlacement(KeyboardPlacement::LessonPractice);
    // The keyboard sits in no layout: the area takes its width from the column, and this filter
    // sees each resize so that the keyboard can be scaled and placed to match.
    m_keyboardArea->installEventFilter(this);
    column->addWidget(m_keyboardArea);
    // The stretch takes up spare height, so the card and keyboard stay together at the top of a
    // tall window.
    column->addStretch(1);
    pageLayout()->addWidget(body, 1);

    if (catalogue) {
        // QComboBox sends activated only for the user's own choice, so setting the index in
        // showPractice() can't start another practice. Choosing a level also goes back to Exercise
        // 1, which the refresh then shows in the second select.
        connect(m_levelSelect, &QComboBox::activated, this, [this](int index) {
            m_practice.selectLevel(index);
            showPractice();
        });
        connect(m_exerciseSelect, &QComboBox::activated, this, [this](int index) {
            m_practice.selectExercise(index);
            showPractice();
        });
    }
    connect(m_retry, &QAbstractButton::clicked, this, [this] {
        m_practice.retry();
        showPractice();
    });
    // A theme change redraws everything with the new colours but doesn't touch m_practice, so the
    // typed text survives it.
    if (context.theme)
        connect(context.theme, &ThemeSource::changed, this, &LessonScreen::showPractice);

    // Has to come after all the widgets are built, as it writes to nearly every one of them.
    showPractice();
    new FadeIn(this, 300);
}

int LessonScreen::windowHeight() const
{
    return parentWidget() ? parentWidget()->height() : height();
}

void LessonScreen::practiseText(const QString &text, const QString &level)
{
    m_practice.practiseText(text, level);
    showPractice();
}

void LessonScreen::fillExerciseSelect()
{
    if (!m_exerciseSelect)
        return;
    // Clearing and refilling changes the current index several times; the blocker keeps those
    // passing values from going out as signals.
    const QSignalBlocker block(m_exerciseSelect);
    m_exerciseSelect->clear();
    for (int i = 1; i <= 4; ++i)
        m_exerciseSelect->addItem(QStringLiteral("Exercise %1").arg(i));
    m_exerciseSelect->setCurrentIndex(m_practice.exerciseIndex());
}

void LessonScreen::showPractice()
{
    const Theme theme = themeOf(this);
    if (m_levelSelect) {
        const QSignalBlocker block(m_levelSelect);
        m_levelSelect->setCurrentIndex(m_practice.levelIndex());
    }
    fillExerciseSelect();

    const TextLook label = dictTargetLabel(theme);
    // The label is found by the object name given in the constructor, so the two names must be
    // changed together.
    auto *labelWidget = m_card->findChild<QLabel *>(QStringLiteral("dict-target-label"));
    QFont labelFont = label.font;
    labelFont.setPixelSize(9);
    labelWidget->setFont(labelFont);
    QPalette palette = labelWidget->palette();
    palette.setColor(QPalette::WindowText, label.color);
    labelWidget->setPalette(palette);

    const TextLook error = dictErrorMessage(theme);
    m_wrongMessage->setFont(error.font);
    palette = m_wrongMessage->palette();
    palette.setColor(QPalette::WindowText, error.color);
    m_wrongMessage->setPalette(palette);

    const QString exercise = m_practice.exercise().toString();
    m_text->setText(exercise);
    const CharLook correct = dictChar(theme, CharState::Correct);
    const CharLook current = dictChar(theme, CharState::Current);
    const CharLook pending = dictChar(theme, CharState::Pending);
    // Only the current character brings a background, corner radius, padding and underline;
    // correct and pending ones give just their colour.
    m_text->setLook({correct.drawColor(), current.drawColor(), current.background, pending.drawColor(), current.radius,
                     current.paddingX, current.underlineWidth});
    // The colours are written into the style sheet as text, so it has to be built again for each
    // theme.
    m_scroll->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; background: transparent; margin: 0; }"
                       "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
                       "QScrollBar::handle:vertical:hover { background: %2; }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(roleColor(ColorRole::ScrollbarThumb, theme).name(), roleColor(ColorRole::ScrollbarThumbHover, theme).name()));
    // Forgets the wrong-key state of the text shown before, so that showProgress() treats a wrong
    // key as new.
    m_wasWrong = false;
    // Runs before showProgress() because it sets the text's font and the box's height, and the
    // scroll position worked out there depends on both.
    updateKeyboardScale();
    showProgress();
}

void LessonScreen::showProgress()
{
    const bool wrong = m_practice.wrongKey() && !m_practice.completed();
    m_card->setState(m_practice.completed() ? LessonCard::State::Done
                     : wrong                ? LessonCard::State::Error
                                            : LessonCard::State::Normal);
    // The card shakes only when the wrong-key state begins; further misses while it lasts leave it
    // still, though announceKey() speaks them.
    if (wrong && !m_wasWrong)
        m_card->shake();
    m_wasWrong = wrong;
    m_completeMessage->setVisible(m_practice.completed());
    m_progressLink->setVisible(m_practice.completed());
    m_wrongMessage->setVisible(wrong);

    // The text view must know the progress before currentLineRect() is asked below, or the box
    // would scroll to the line of the previous key.
    m_text->setProgress(m_practice.typed().size(), m_practice.completed());
    m_progress->setProgress(m_practice.progressPercent(), m_practice.completed());
    m_keyboard->setCurrentKey(m_practice.currentKey());

    // Keep the typing position in view inside the text box.
    const QRect line = m_text->currentLineRect();
    // The margin is half the line plus 2 px, so the whole line comes into view and not just its
    // middle: a 34 px line gives 19 px above and below its centre. A null rectangle means there is
    // no line to scroll to.
    if (!line.isNull())
        m_scroll->ensureVisible(0, line.center().y(), 0, line.height() / 2 + 2);
}

void LessonScreen::updateKeyboardScale()
{
    const qsizetype length = m_practice.exercise().size();
    m_scale = lessonKeyboardScale(m_scale, m_keyboardArea->width(), windowHeight(), length);
    m_keyboard->setScale(m_scale);
    // A new height can send the area a resize event, which leads back here through eventFilter().
    // That ends once the height comes out unchanged, so the height must depend only on values that
    // settle.
    m_keyboardArea->setFixedHeight(lessonKeyboardAreaHeight(m_scale));
    m_keyboard->setGeometry(m_keyboardArea->rect());

    // The text box: at most 24 % of the window height for the long exercises, else 28 %.
    const qreal share = length > 180 ? 0.24 : 0.28;
    const qreal size = width() >= 640 ? 21 : 18;
    // The line height is rounded up to whole pixels: 21 px text gives 33.6, so 34, and 18 px text
    // gives 28.8, so 29. The font must be set before heightForWidth() measures with it.
    m_text->setTextFont(karenFont(size, 700), std::ceil(size * 1.6));
    // Before the first layout the viewport may have no width yet, and the scroll area's own width
    // stands in. A text shorter than its share keeps its natural height, so the box is no taller
    // than needed.
    const int textHeight = m_text->heightForWidth(m_scroll->viewport()->width() > 0 ? m_scroll->viewport()->width()
                                                                                      : m_scroll->width());
    m_scroll->setFixedHeight(std::min(textHeight, int(windowHeight() * share)));
}

bool LessonScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The event is only watched, not taken: it still goes on to the base class and to the area
    // itself.
    if (watched == m_keyboardArea && event->type() == QEvent::Resize) {
        updateKeyboardScale();
        m_keyboard->setGeometry(m_keyboardArea->rect());
    }
    return PageScreen::eventFilter(watched, event);
}

void LessonScreen::resizeEvent(QResizeEvent *event)
{
    PageScreen::resizeEvent(event);
    // Needed besides the event filter because a change in height alone may leave the keyboard
    // area's size as it was, while the window height still enters into the scale and the text box.
    updateKeyboardScale();
}

bool LessonScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &event)
{
    Q_UNUSED(event);
    // These are noted before the key is handled, since keyPress() may move to the next exercise
    // and start it fresh; comparing with them afterwards tells what the key did.
    const int exercise = m_practice.exerciseIndex();
    const int attempt = m_practice.attempt();
    const bool wasCompleted = m_practice.completed();
    // The timer hears of the key before the practice does, so the key that completes the text is
    // counted by the time finish() is called. takesKey() changes nothing, so asking first is
    // harmless.
    if (!wasCompleted && m_practice.takesKey(keyValue))
        m_timer.keyCounted(attempt, shownClockMs());
    const bool consumed = m_practice.keyPress(keyValue);
    // True only for the key that completes the text, so one run gives at most one result. When
    // finish() returns no duration, nothing is recorded.
    if (m_practice.completed() && !wasCompleted) {
        if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
            recordResult(m_practice.result(*duration));
    }
    // Tested first because an own text leaves attempt and exercise unchanged at this point. The
    // practice's flag stays up until a new text or a retry goes through startFresh().
    if (m_practice.nextTextWanted()) {
        nextTextWanted();
    } else if (m_practice.attempt() != attempt || m_practice.exerciseIndex() != exercise) {
        // A fresh practice may bring another text, so the whole view is refreshed; a key within
        // the same text needs only its progress shown and its message spoken.
        showPractice();
    } else if (consumed) {
        showProgress();
        announceKey(wasCompleted);
    }
    return consumed;
}

// Every refused key is spoken, not only the first: the learner hears each miss.
void LessonScreen::announceKey(bool wasCompleted)
{
    // Keys pressed after completion find wasCompleted set, so the completion message is spoken
    // once.
    if (m_practice.completed() && !wasCompleted)
        m_announcer->announce(m_completeMessage->text());
    else if (m_practice.wrongKey() && !m_practice.completed())
        m_announcer->announce(m_wrongMessage->text());
}

bool LessonScreen::wouldConsumeKey(const QString &keyValue) const
{
    // Uses the same test as handleKeyPress() does for the timer, so the answer and the counting
    // can't drift apart.
    return m_practice.takesKey(keyValue);
}

void LessonScreen::compositionChanged(bool composing)
{
    // Nothing is redrawn, as no widget here shows the composing state. A practice started during
    // composition lowers the flag again in startFresh().
    m_practice.setComposing(composing);
}

} // namespace velandoria
