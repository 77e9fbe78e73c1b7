#pragma once

#include <QWidget>

class QVBoxLayout;

namespace velandoria {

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

} // namespace velandoria
