/*
 * Ties the typing practice to its widgets: the navigation card in the top bar, and the word card
 * and on-screen keyboard in the body. The word list arrives from a background load in
 * applyEntries. Button clicks go through act and keys through handleKeyPress; both change the
 * practice first and then refresh the widgets, with showWord for a new or restarted word and
 * showProgress for a key within the same word. While there is no word, both widgets are hidden and
 * paintBody writes a text in their place. Layout runs from the top down: compactness, then the
 * body, then the keyboard's scale.
 */
#include "lessons/dictionary_practice_screen.h"

#include "host/base/resource_store.h"
#include "keyboard/key_value.h"
#include "keyboard/onscreen/onscreen_keyboard.h"
#include "lessons/dictionary_looks.h"
#include "lessons/dictionary_nav_button.h"
#include "lessons/dictionary_nav_card.h"
#include "lessons/dictionary_word_card.h"
#include "lessons/progress_button.h"
#include "lessons/word_list_loading.h"
#include "ui/motion/fade_in.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/controls.h"
#include "ui/text/fonts.h"
#include "ui/theme/style_colors.h"
#include "ui/theme/theme_source.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace velandoria {

namespace {

// page-body with this screen's top padding of 8.
constexpr QMargins kBodyPadding(28, 8, 28, 32);
// The card and the keyboard area, 6 apart; the area at least 170 high, at most half the body.
constexpr int kRowGap = 6;
constexpr int kKeyboardMinHeight = 170;
// Window heights up to this draw the word smaller.
constexpr int kCompactWindowHeight = 1080;

constexpr int kLoadingAreaHeight = 300;
constexpr qreal kLoadingText = 16;

const QString kLoading = QStringLiteral("Loading dictionary...");
const QString kNoWords = QStringLiteral("No words found. Try a different search.");

} // namespace

DictionaryPracticeScreen::DictionaryPracticeScreen(const ScreenContext &context, QWidget *parent)
    : PageScreen(context, QStringLiteral("Dictionary Typing"), QStringLiteral("Back"), QStringLiteral("/learn-typing"),
                 parent),
      m_practice(context.random), m_scale(initialKeyboardScale)
{
    m_nav = new DictionaryNavCard(topBar());
    topBar()->rightGroup()->addWidget(m_nav);
    m_progressLink = addProgressButton(this);
    connect(m_nav->prevButton(), &QAbstractButton::clicked, this, [this] { act(&DictionaryPractice::goPrev); });
    connect(m_nav->randomButton(), &QAbstractButton::clicked, this, [this] { act(&DictionaryPractice::goRandom); });
    connect(m_nav->retryButton(), &QAbstractButton::clicked, this, [this] { act(&DictionaryPractice::handleRestart); });
    connect(m_nav->nextButton(), &QAbstractButton::clicked, this, [this] { act(&DictionaryPractice::goNext); });

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("page-body"));
    // The body is a plain QWidget, so its resizing and painting are handled in eventFilter.
    m_body->installEventFilter(this);
    pageLayout()->addWidget(m_body, 1);

    m_keyboard = new OnscreenKeyboard(m_body);
    m_keyboard->setPlacement(KeyboardPlacement::DictionaryPractice);
    m_keyboard->setScale(m_scale);
    m_keyboard->installEventFilter(this);
    m_keyboard->hide();
    m_card = new DictionaryWordCard(m_body);
    m_card->hide();
    m_announcer = new Announcer(m_body);

    new FadeIn(this, 300);
    // Comes last because applyEntries uses the card, the keyboard and the other widgets made
    // above.
    loadWordListInBackground(this, *context.resources,
                             [this](QList<WordListEntry> entries) { applyEntries(std::move(entries)); });
}

DictionaryPracticeScreen::~DictionaryPracticeScreen() = default;

bool DictionaryPracticeScreen::compact() const
{
    return m_card->compact();
}

QString DictionaryPracticeScreen::bodyText() const
{
    if (m_practice.loading())
        return kLoading;
    if (!m_practice.currentEntry())
        return kNoWords;
    return {};
}

void DictionaryPracticeScreen::applyEntries(QList<WordListEntry> entries)
{
    m_practice.setEntries(std::move(entries));
    showWord();
}

void DictionaryPracticeScreen::act(void (DictionaryPractice::*action)())
{
    (m_practice.*action)();
    // Runs even if the action changed nothing. Random with a single word is such a case: setWord
    // clears the card, and showProgress then puts the typed text back.
    showWord();
}

void DictionaryPracticeScreen::showWord()
{
    const bool hasWord = m_practice.currentEntry() != nullptr;
    // Has to come before showProgress, since it wipes the card's typed text, error and done state.
    m_card->setWord(m_practice.currentWord().toString());
    m_card->setVisible(hasWord);
    m_keyboard->setVisible(hasWord);
    showProgress();
    // A key press leaves the card's height alone: only a new word lays the body out again.
    layoutBody();
}

void DictionaryPracticeScreen::showProgress()
{
    m_card->setProgress(m_practice.typed(), m_practice.wrongKey(), m_practice.done(), m_practice.percent());
    m_keyboard->setCurrentKey(m_practice.keyboardHint());
    m_progressLink->setVisible(m_practice.done());
    publishControls();
    m_body->update();
}

void DictionaryPracticeScreen::publishControls()
{
    // Before the first show the navigation card is left without a record; showEvent sets the flag
    // and publishes for the first time.
    if (m_published)
        m_nav->setControls(m_practice.controls());
}

bool DictionaryPracticeScreen::handleKeyPress(const QString &keyValue, const QKeyEvent &)
{
    if (!m_practice.currentEntry())
        return false;
    // Both are read before the key is handled, because keyPress may move to the next word and
    // reset the typing.
    const int index = m_practice.index();
    const bool wasDone = m_practice.done();
    // The timer hears of the key before the practice does, while attempt() still belongs to the
    // word being typed.
    if (!wasDone && m_practice.takesKey(keyValue))
        m_timer.keyCounted(m_practice.attempt(), shownClockMs());
    const bool consumed = m_practice.keyPress(keyValue);
    // True just for the key that completes the word, so one result is recorded per completion. A
    // further advancing key on the last word finds wasDone already set.
    if (m_practice.done() && !wasDone) {
        if (const std::optional<qint64> duration = m_timer.finish(shownClockMs()))
            recordResult(m_practice.result(*duration));
    }
    if (consumed) {
        // A changed index means that the key moved on to the next word, which needs a full refresh
        // and a new layout. On the last word the index stays, and so does the card.
        if (m_practice.index() != index) {
            showWord();
        } else {
            showProgress();
            // Each refused key is spoken, the completion once.
            if (m_practice.done() ? !wasDone : m_practice.wrongKey())
                m_announcer->announce(m_card->message());
        }
    }
    return consumed;
}

bool DictionaryPracticeScreen::wouldConsumeKey(const QString &keyValue) const
{
    return m_practice.takesKey(keyValue);
}

void DictionaryPracticeScreen::compositionChanged(bool composing)
{
    m_practice.setComposing(composing);
}

int DictionaryPracticeScreen::windowHeight() const
{
    // The screen fills the frame's content area.
    return parentWidget() ? parentWidget()->height() : height();
}

void DictionaryPracticeScreen::layoutBody()
{
    const QRect inner = m_body->rect().marginsRemoved(kBodyPadding);
    if (!m_practice.currentEntry() || inner.width() <= 0)
        return;
    const int room = DictionaryWordCard::kRoom;
    const int cardHeight = m_card->cardHeightForWidth(inner.width());
    // The widget reaches kRoom beyond the visible card on every side, so it is placed that much
    // further out and the card itself lines up with the inner area.
    m_card->setGeometry(inner.left() - room, inner.top() - room, inner.width() + 2 * room, cardHeight + 2 * room);
    const int rest = inner.height() - cardHeight - kRowGap;
    // The minimum wins over the space left. With 800 inside and a card of 300, 494 is left and
    // half is 400, so the keyboard gets 400; with 400 inside, 94 is left and it still gets 170.
    const int keyboardHeight = std::max(kKeyboardMinHeight, std::min(rest, inner.height() / 2));
    m_keyboard->setGeometry(inner.left(), inner.top() + cardHeight + kRowGap, inner.width(), keyboardHeight);
    // The card widget's margin reaches down towards the keyboard, so it must lie on top for what
    // it draws there to show.
    m_card->raise();
}

void DictionaryPracticeScreen::fitKeyboard()
{
    // The current scale goes into the calculation, so the outcome can depend on the scale before
    // it, not on the sizes alone.
    const qreal scale = dictionaryKeyboardScale(m_scale, QSizeF(m_keyboard->size()), windowHeight());
    if (scale != m_scale) {
        m_scale = scale;
        m_keyboard->setScale(m_scale);
    }
}

void DictionaryPracticeScreen::resizeEvent(QResizeEvent *event)
{
    PageScreen::resizeEvent(event);
    // Set before layoutBody, which asks for the card's height, and that height depends on
    // compactness. The keyboard's scale comes last, as it needs the new keyboard size.
    m_card->setCompact(windowHeight() <= kCompactWindowHeight);
    layoutBody();
    fitKeyboard();
}

void DictionaryPracticeScreen::showEvent(QShowEvent *event)
{
    PageScreen::showEvent(event);
    // Once per screen: hiding and showing it again does not publish again.
    if (!m_published) {
        m_published = true;
        publishControls();
    }
    m_card->setCompact(windowHeight() <= kCompactWindowHeight);
    layoutBody();
    fitKeyboard();
}

bool DictionaryPracticeScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Qt lets a painter open on the body here because the filter runs while the body's own paint
    // event is being delivered.
    if (watched == m_body && event->type() == QEvent::Resize)
        layoutBody();
    else if (watched == m_body && event->type() == QEvent::Paint)
        paintBody();
    else if (watched == m_keyboard && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        fitKeyboard();
    return PageScreen::eventFilter(watched, event);
}

void DictionaryPracticeScreen::paintBody()
{
    const QString text = bodyText();
    if (text.isEmpty())
        return;
    const Theme theme = themeOf(this);
    const QRect inner = m_body->rect().marginsRemoved(kBodyPadding);
    QPainter p(m_body);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (m_practice.loading()) {
        p.setFont(karenFont(kLoadingText, 500));
        p.setPen(tokenColor(Token::Surface400, TokenUse::Text, theme));
        // Centred in a strip 300 px high at the top of the inner area, not in the whole body.
        p.drawText(QRect(inner.left(), inner.top(), inner.width(), kLoadingAreaHeight), Qt::AlignCenter,
                   text);
        return;
    }
    const RowBoxLook look = dictEmpty(theme);
    const qreal border = look.panel.box.borderWidth;
    // Only the top padding is read and then doubled, so the box assumes equal padding above and
    // below its one line.
    const qreal height = 2 * (look.panel.padding.top() + border) + look.text.lineHeightPx();
    const QRectF box(inner.left(), inner.top(), inner.width(), height);
    paintBox(p, box, look.panel.box);
    p.setFont(look.text.font);
    p.setPen(look.text.color);
    p.drawText(box, Qt::AlignCenter, text);
}

} // namespace velandoria
