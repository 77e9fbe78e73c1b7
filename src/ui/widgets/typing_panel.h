#pragma once

#include "ui/theme/theme.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace velandoria {

class KarenTextView;
class ModernButton;
class OnscreenKeyboard;
class TypingTextBox;

// A stretch of the target under the typed text, drawn in the target's own code points.
struct TypedStretch {
    QString text;
    bool correct = true; // the typed code points there equal the target's

    bool operator==(const TypedStretch &) const = default;
};

// What a typing panel shows; the game's models decide all of it.
struct TypingPanelState {
    QString typed; // the text box's content
    // The target paragraph: the typed stretches, the highlighted unit, then the rest.
    QList<TypedStretch> typedStretches;
    std::optional<QString> highlight;
    QString rest;
    std::optional<QString> currentKey;
    std::optional<QString> compositeExpected;
    bool inputValid = true;
    bool complete = false;
    int progressPercent = 0;
    int grossWPM = 0;
    int accuracy = 100;
    int errors = 0;
};

// The colours of the panel's texts on its white (dark: dark) cards: the target text's
// typed, wrong (on its box), current (on its box) and pending characters, the card's title
// and percentage, and the help line while typing and once the text is complete.
struct TypingPanelInks {
    QColor correct;
    QColor wrong;
    QColor wrongFill;
    QColor current;
    QColor currentFill;
    QColor pending;
    QColor label;
    QColor help;
    QColor complete;
};
TypingPanelInks typingPanelInks(Theme theme);

// The typing panel: the target card (speed figures, the target text coloured by what has
// been typed, progress), the on-screen keyboard scaled into the room left between the
// cards, and the input card (the text box with Copy and Clear, and a help line). It draws
// what it is given and reports what the learner does; the rules live in the game.
class TypingPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TypingPanel(QWidget *parent = nullptr);
    ~TypingPanel() override;

    void setState(const TypingPanelState &state);
    const TypingPanelState &state() const { return m_state; }

    // Compact mode: smaller target text and height, a one-row text box.
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    bool textBoxHasFocus() const;

    QWidget *targetCard() const;
    KarenTextView *targetText() const { return m_targetText; }
    QScrollArea *targetScroll() const { return m_targetScroll; }
    QWidget *progressRow() const;
    QWidget *keyboardArea() const { return m_keyboardArea; }
    OnscreenKeyboard *keyboard() const { return m_keyboard; }
    qreal keyboardScale() const { return m_scale; }
    QWidget *inputCard() const;
    TypingTextBox *textBox() const { return m_textBox; }
    ModernButton *copyButton() const { return m_copy; }
    ModernButton *clearButton() const { return m_clear; }
    QString helpText() const;
    QString figuresText() const;

    QSize sizeHint() const override;

signals:
    // The learner changed the text box's content by hand.
    void textEdited(const QString &content);
    void clearClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Card;
    class TargetHeader;
    class ProgressRow;
    class InputHeader;
    class HelpLine;

    void updateKeyboardScale();
    void applyTargetSizes();
    void fitTargetHeight();
    void showTarget();

    TypingPanelState m_state;
    Theme m_targetTheme = Theme::Light; // the theme the target text is coloured for
    bool m_compact = false;
    qreal m_scale;
    QWidget *m_column;
    Card *m_targetCard;
    TargetHeader *m_header;
    QScrollArea *m_targetScroll;
    KarenTextView *m_targetText;
    ProgressRow *m_progressRow;
    QWidget *m_keyboardArea;
    OnscreenKeyboard *m_keyboard;
    Card *m_inputCard;
    TypingTextBox *m_textBox;
    ModernButton *m_copy;
    ModernButton *m_clear;
    HelpLine *m_help;
};

} // namespace velandoria
