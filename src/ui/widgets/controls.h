#pragma once

#include "ui/theme/shared_styles.h"
#include "ui/paint/vector_icon.h"

#include <QAbstractButton>
#include <QComboBox>

#include <functional>

namespace velandoria {

class ShadowLayer;
class Transition;

// modern-select: a drop-down selector with a chevron of its own and a focus ring; its
// open list is the standard one in the palette of the current theme.
class ModernSelect : public QComboBox
{
    Q_OBJECT
public:
    explicit ModernSelect(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void showPopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    SelectLook look() const;

    Transition *m_hover;
    Transition *m_focus;
    ShadowLayer *m_ring = nullptr;
    QString m_accessibleText; // the option assistive technology last heard of
};

// modern-button: an optional icon and a text, centred. Plain by default; setPrimary()
// gives it button-primary, setLooks() a screen's own colours. The widget keeps
// kRaiseRoom px above the button for the hover raise.
class ModernButton : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr int kRaiseRoom = 1;
    using LooksFor = std::function<ButtonLooks(Theme)>;

    explicit ModernButton(const QString &text = QString(), QWidget *parent = nullptr);

    void setPrimary();
    void setLooks(LooksFor looks);
    void setMetrics(const ButtonMetrics &metrics);
    const ButtonMetrics &metrics() const { return m_metrics; }
    // Drawn at metrics().iconSize in the text colour; nullptr for none.
    void setVectorIcon(const VectorIcon *icon);
    // The icon's opacity, for an icon that pulses.
    void setIconOpacity(qreal opacity);

    // The button as now drawn, raised while hovered.
    QRectF buttonRect() const;
    ButtonLook currentLook() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    LooksFor m_looks;
    ButtonMetrics m_metrics;
    const VectorIcon *m_vectorIcon = nullptr;
    qreal m_iconOpacity = 1;
    Transition *m_hover;
    Transition *m_press;
    ShadowLayer *m_shadow = nullptr;
};

// stat-card: a stat-label over a stat-value.
class StatCard : public QWidget
{
    Q_OBJECT
public:
    explicit StatCard(const QString &label, const QString &value = QString(), QWidget *parent = nullptr);

    QString label() const { return m_label; }
    void setLabel(const QString &label);
    QString value() const { return m_value; }
    void setValue(const QString &value);
    // An invalid colour gives the value the style's own colour.
    void setValueColor(const QColor &color);
    QColor valueColor() const { return m_valueColor; }
    // A screen's own value size, e.g. 18 px on a 28 px line.
    void setValueSize(qreal pixelSize, qreal lineHeightPx);
    void setCentered(bool centered);
    void setKarenFont(bool karen);
    // Digits of the value in tabular figures, so that a changing count keeps its width.
    void setTabularFigures(bool tabular);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TextLook labelLook() const;
    TextLook valueLook() const;
    qreal valueLineHeight() const;

    QString m_label;
    QString m_value;
    QColor m_valueColor;
    qreal m_valueSize = 0;
    qreal m_valueLineHeight = 0;
    bool m_centered = false;
    bool m_karen = false;
    bool m_tabular = false;
};

} // namespace velandoria
