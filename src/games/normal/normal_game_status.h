#pragma once

#include <QWidget>

namespace velandoria {

class PulseAnimation;

// The status line under the normal game's top bar: grey before a round, brand blue with a
// softly pulsing dot while one runs, green with a check mark once it has finished.
class NormalGameStatus : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Idle, Running, Finished };

    explicit NormalGameStatus(QWidget *parent = nullptr);

    void setStatus(Kind kind, const QString &text);
    Kind kind() const { return m_kind; }
    QString text() const { return m_text; }
    QColor textColor() const;
    bool isPulsing() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect markRect() const;

    Kind m_kind = Kind::Idle;
    QString m_text;
    PulseAnimation *m_pulse;
};

} // namespace velandoria
