#pragma once

#include "lessons/dictionary_practice.h"

#include <QWidget>

#include <optional>

namespace velandoria {

class DictionaryNavButton;
class ShadowLayer;

// The right side of the dictionary practice's top bar: a card holding Prev, Random, Retry
// and Next, and the counter pill with the position, the number of words and the words
// done on this visit.
class DictionaryNavCard : public QWidget
{
    Q_OBJECT
public:
    explicit DictionaryNavCard(QWidget *parent = nullptr);

    // Until the practice publishes its first record every button is disabled and the
    // counter shows 0 throughout.
    void setControls(const std::optional<DictionaryControls> &controls);
    const std::optional<DictionaryControls> &controls() const { return m_controls; }

    DictionaryNavButton *prevButton() const { return m_prev; }
    DictionaryNavButton *randomButton() const { return m_random; }
    DictionaryNavButton *retryButton() const { return m_retry; }
    DictionaryNavButton *nextButton() const { return m_next; }

    // The counter as it reads, e.g. "3 / 863 | Done: 1". Its figures are tabular and the
    // position and Done count keep room for as many digits as the number of words has,
    // so the card (and its buttons) keep their place while the counts grow.
    QString counterText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct CounterParts;
    CounterParts counterParts() const;
    QSizeF counterSize() const;

    std::optional<DictionaryControls> m_controls;
    DictionaryNavButton *m_prev;
    DictionaryNavButton *m_random;
    DictionaryNavButton *m_retry;
    DictionaryNavButton *m_next;
    ShadowLayer *m_shadow = nullptr;
};

} // namespace velandoria
