#pragma once

#include "lessons/dictionary_practice.h"
#include "ui/frame/page_widgets.h"

namespace velandoria {

class Announcer;
class DictionaryNavCard;
class ModernButton;
class DictionaryWordCard;
class OnscreenKeyboard;

// Dictionary typing practice: the words of the word list one at a time, in file order,
// each typed to the end with the on-screen keyboard lighting the next key. The word list
// is read in the background while the screen shows its loading text.
class DictionaryPracticeScreen : public PageScreen
{
    Q_OBJECT
public:
    // The context's store must outlive the loading; Random draws from the context.
    explicit DictionaryPracticeScreen(const ScreenContext &context, QWidget *parent = nullptr);
    ~DictionaryPracticeScreen() override;

    const DictionaryPractice &practice() const { return m_practice; }
    DictionaryNavCard *navCard() const { return m_nav; }
    // Shown once the word is typed: leads to "/progress/".
    ModernButton *progressButton() const { return m_progressLink; }
    DictionaryWordCard *wordCard() const { return m_card; }
    OnscreenKeyboard *keyboard() const { return m_keyboard; }
    qreal keyboardScale() const { return m_scale; }
    bool compact() const;

    // What the body shows in place of the word card: the loading text, the empty state's
    // text, or nothing while a word is shown.
    QString bodyText() const;

    bool handleKeyPress(const QString &keyValue, const QKeyEvent &event) override;
    bool wouldConsumeKey(const QString &keyValue) const override;
    void compositionChanged(bool composing) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyEntries(QList<WordListEntry> entries);
    void act(void (DictionaryPractice::*action)());
    void showWord();     // a new word, or the same word afresh
    void showProgress(); // what a key press changes
    void publishControls();
    void layoutBody();
    void fitKeyboard();
    void paintBody();
    int windowHeight() const;

    DictionaryPractice m_practice;
    ResultTimer m_timer;
    bool m_published = false;
    DictionaryNavCard *m_nav;
    ModernButton *m_progressLink;
    QWidget *m_body;
    DictionaryWordCard *m_card;
    Announcer *m_announcer;
    OnscreenKeyboard *m_keyboard;
    qreal m_scale;
};

} // namespace velandoria
