/*
 * Declares a button that paints itself from a label, an icon, the side the icon stands on and a
 * style variant, and takes over the pointer and change events so that its look can depend on hover
 * and state.
 */
#pragma once

#include "ui/theme/shared_styles.h"
#include "ui/paint/vector_icon.h"

#include <QAbstractButton>

namespace velandoria {

class Transition;

// dict-nav-btn: an icon and a label in a small bordered box; faded while disabled.
class DictionaryNavButton : public QAbstractButton
{
    Q_OBJECT
public:
    enum class IconSide { Left, Right };

    DictionaryNavButton(const QString &text, const VectorIcon &icon, IconSide side,
                        NavButtonVariant variant = NavButtonVariant::Plain, QWidget *parent = nullptr);

    NavButtonVariant variant() const { return m_variant; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    RowBoxLook look(bool hovered) const;

    // A reference, not a copy: the icon given to the constructor must outlive the button, so never
    // pass a temporary.
    const VectorIcon &m_icon;
    IconSide m_side;
    NavButtonVariant m_variant;
    Transition *m_hover;
};

} // namespace velandoria
