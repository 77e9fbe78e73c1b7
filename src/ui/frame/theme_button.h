#pragma once

#include <QAbstractButton>

namespace velandoria {

class Transition;

// The round button that switches between the light and the dark theme. It shows the
// theme a click switches to: the moon while light, the sun while dark.
class ThemeButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ThemeButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void updateAccessibleName();
    // Follows the theme source above the button, anew when the button changes parent.
    void followThemeSource();
    Transition *m_hover;
    QMetaObject::Connection m_themeFollow;
    class ShadowLayer *m_shadow = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace velandoria
