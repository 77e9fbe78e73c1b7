#pragma once

#include "ui/frame/notification_model.h"

#include <QHash>
#include <QPointer>
#include <QTextLayout>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QAbstractButton;
class QShortcut;

namespace velandoria {

class FrameDriver;
class NotificationArea;

// One notification as the learner sees it: a white card with the kind icon, the
// message and a close button. The card widget is exactly the card's rectangle, so it
// takes the pointer only there; its shadow is drawn by the area beneath it. Always in
// the light look, whatever the theme.
class NotificationCard : public QWidget
{
    Q_OBJECT
public:
    NotificationCard(NotificationArea *area, NotificationModel::Kind kind, const QString &message,
                     const QString &identifier);

    QString identifier() const { return m_identifier; }
    QString message() const { return m_message; }
    QAbstractButton *closeButton() const { return m_close; }

    // What the area's animation makes of the card at this moment.
    void setPresentation(qreal opacity, qreal iconScale, qreal iconOpacity);
    qreal opacity() const { return m_opacity; }

    // The card's height for its message: at least 64 px, more for wrapped lines.
    int cardHeight() const { return m_height; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    NotificationArea *m_area;
    NotificationModel::Kind m_kind;
    QString m_message;
    QString m_identifier;
    QTextLayout m_text;
    int m_textHeight = 0;
    int m_height = 0;
    QAbstractButton *m_close;
    qreal m_opacity = 0;
    qreal m_iconScale = 0;
    qreal m_iconOpacity = 0;
};

// The column of notification cards at the bottom centre of the window.
//
// Give it the frame (or the window's central widget) as parent: it covers its parent,
// stays above every other child of it, the theme button included, and lets the pointer
// through everywhere outside its cards. The screen that shows notifications owns it
// and deletes it when its round ends or the screen goes, which removes every card at
// once.
//
// Time comes from the clock given at construction (the screen context's), in
// milliseconds. The area wakes up by a single-shot timer when the next card gets in
// place, runs out or has finished leaving, and follows the display's frames (a frame
// driver) only while some card moves.
class NotificationArea : public QWidget
{
    Q_OBJECT
public:
    using Clock = std::function<qint64()>;

    NotificationArea(QWidget *parent, Clock clock);
    ~NotificationArea() override;

    // Adds a card at the top of the column; false when a card with the identifier is
    // still present (entering, shown or leaving), and nothing happens.
    bool notify(NotificationModel::Kind kind, const QString &message, const QString &identifier);
    // Every present card starts leaving.
    void dismissAll();
    // Removes every card at once, without animation.
    void clear();

    const NotificationModel &model() const { return m_model; }
    // The present card widgets, newest first, collapsing ones included.
    QList<NotificationCard *> cards() const;
    NotificationCard *card(const QString &identifier) const;

    // Alt+T, which moves the focus to the newest card, and Escape, which gives it back;
    // the screen that owns the area lets these come before its keys.
    QList<QShortcut *> shortcuts() const { return {m_focusKey, m_escapeKey}; }

    // Whether the area follows the display's frames, and when it wakes up next (clock time).
    bool isAnimating() const;
    std::optional<qint64> scheduledWakeMs() const;

public slots:
    // Brings the cards up to the clock's time.
    void tick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class NotificationCard;
    class CardShadows;

    qint64 now() const { return m_clock(); }
    void cardHovered(const QString &identifier, bool hovered);
    void closeCard(const QString &identifier);
    void focusNewestCard();
    void releaseKeyboardFocus();
    void onFocusChanged(QWidget *old, QWidget *focused);
    // Moves the focus away from a card that is about to disappear: to the newest other
    // card while the focus is held in the area, otherwise back where it was before.
    void moveFocusOff(NotificationCard *card);
    void restoreFocus();

    void attachToParent();
    void watchWindow();
    void watchSibling(QObject *object);
    void raiseAboveSiblings();
    // Makes the widgets follow the model: cards created and removed, placed, faded,
    // the mask, the shadows, and the timers for the next change.
    void sync();
    void syncOnce();
    void layoutCards();
    void schedule();

    NotificationModel m_model;
    Clock m_clock;
    QShortcut *m_focusKey;
    QShortcut *m_escapeKey;
    QTimer m_wakeTimer;
    FrameDriver *m_frames;
    std::optional<qint64> m_wakeAtMs;
    QHash<QString, NotificationCard *> m_cards;
    QPointer<CardShadows> m_shadows;
    QPointer<QWidget> m_watchedParent;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focusBefore;
    std::optional<QString> m_hovered;
    bool m_keyboardFocus = false;
    bool m_raising = false;
    bool m_syncing = false;
    bool m_resync = false;
};

} // namespace velandoria
