#pragma once

#include "lessons/lesson_practice.h"
#include "ui/frame/page_widgets.h"

#include <QVariantAnimation>

class QBoxLayout;
class QLabel;
class QScrollArea;

namespace velandoria {

class Announcer;
class CompletionMessage;
class KarenTextView;
class LessonCard;
class ModernButton;
class ModernSelect;
class OffsetLayoutItem;
class OnscreenKeyboard;
class Playback;
class ProgressBox;

// Lesson practice: one catalogue exercise at a time, typed strictly, with the progress in
// the top bar and the on-screen keyboard lighting the next key.
class LessonScreen : public PageScreen
{
    Q_OBJECT
public:
    explicit LessonScreen(const ScreenContext &context, QWidget *parent = nullptr);

    const LessonPractice &practice() const { return m_practice; }
    ModernSelect *levelSelect() const { return m_levelSelect; }
    ModernSelect *exerciseSelect() const { return m_exerciseSelect; }
    ModernButton *retryButton() const { return m_retry; }
    // Shown once the exercise is typed: leads to "/progress/".
    ModernButton *progressButton() const { return m_progressLink; }
    OnscreenKeyboard *keyboard() const { return m_keyboard; }
    ProgressBox *progressBox() const { return m_progress; }
    KarenTextView *exerciseText() const { return m_text; }
    LessonCard *card() const { return m_card; }

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;
    void compositionChanged(bool composing) override;

protected:
    // A practice of texts the screen is handed (practiseText()) in place of the catalogue:
    // the top bar has the progress box and Retry, without the level and exercise selectors.
    struct Page {
        QString title;
        QString backLabel;
        QString backAddress;
    };
    LessonScreen(const ScreenContext &context, const Page &page, QWidget *parent = nullptr);
    void practiseText(const QString &text, const QString &level);
    // Enter or Escape on a typed text of the screen's own: the owner hands the next one.
    virtual void nextTextWanted() {}
    // The exercise card and the keyboard, for an owner that shows something else at times.
    QWidget *practiceBody() const { return m_body; }

    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LessonScreen(const ScreenContext &context, const Page &page, bool catalogue, QWidget *parent);
    void showPractice();   // the whole screen from the practice's state
    void showProgress();   // what a key press can change
    void announceKey(bool wasCompleted);
    void updateKeyboardScale();
    void fillExerciseSelect();
    int windowHeight() const;

    LessonPractice m_practice;
    ResultTimer m_timer;
    ProgressBox *m_progress;
    ModernSelect *m_levelSelect = nullptr;
    ModernSelect *m_exerciseSelect = nullptr;
    QWidget *m_body;
    ModernButton *m_retry;
    ModernButton *m_progressLink;
    LessonCard *m_card;
    QScrollArea *m_scroll;
    KarenTextView *m_text;
    CompletionMessage *m_completeMessage;
    QLabel *m_wrongMessage;
    QWidget *m_keyboardArea;
    OnscreenKeyboard *m_keyboard;
    Announcer *m_announcer;
    qreal m_scale = 1;
    bool m_wasWrong = false;
};

// The top bar's progress box: "PROGRESS", the percentage badge and the bar.
class ProgressBox : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressBox(QWidget *parent = nullptr);
    void setProgress(int percent, bool completed);
    int percent() const { return m_percent; }
    bool completed() const { return m_completed; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_percent = 0;
    bool m_completed = false;
    qreal m_shownFraction = 0;
    QVariantAnimation m_width;
};

// The exercise card: dict-word-card with its done and error looks, shaking when an
// error begins; its children are laid out inside its padding. The shake moves the card
// from the place its layout item holds for it.
class LessonCard : public QWidget
{
    Q_OBJECT
public:
    enum class State { Normal, Done, Error };
    explicit LessonCard(QWidget *parent = nullptr);
    // Puts the card into a column through the item that its shake moves.
    void addTo(QBoxLayout *column);
    void setState(State state);
    State state() const { return m_state; }
    void shake();
    bool isShaking() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    State m_state = State::Normal;
    Playback *m_shake;
    OffsetLayoutItem *m_item = nullptr;
    class ShadowLayer *m_shadow = nullptr;
};

} // namespace velandoria
