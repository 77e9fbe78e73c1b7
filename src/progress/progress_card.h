#pragma once

#include "ui/theme/theme.h"

#include <QWidget>

#include <optional>

class QBoxLayout;
class QLabel;
class QVBoxLayout;

namespace velandoria {

class ModernButton;
class ShadowLayer;

// A card of the Progress screen: a white box with the card shadow, a heading, and a column
// for its content inside the padding.
class ProgressCard : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPadding = 20;

    explicit ProgressCard(const QString &heading, QWidget *parent = nullptr);
    QString heading() const { return m_heading; }
    QVBoxLayout *column() const { return m_column; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_heading;
    QVBoxLayout *m_column;
    ShadowLayer *m_shadow = nullptr;
};

// A message on a card of its own, 560 wide: a title, a text and one primary button, centred.
class MessageCard : public ProgressCard
{
    Q_OBJECT
public:
    MessageCard(const QString &buttonText, QWidget *parent = nullptr);
    void setMessage(const QString &title, const QString &text);
    QString title() const;
    QString text() const;
    ModernButton *button() const { return m_button; }
    // Adds the card to a column, centred across it.
    void addCentredTo(QBoxLayout *column);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void applyTheme(Theme theme);

    QLabel *m_title;
    QLabel *m_text;
    ModernButton *m_button;
    std::optional<Theme> m_theme;
};

} // namespace velandoria
