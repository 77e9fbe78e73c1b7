#pragma once

#include <QWidget>

namespace velandoria {

struct RaceDifficulty;

// Under the difficulty buttons: the selected difficulty's description and, 6 px below,
// its three facts: "Time: 75s", "AI: Slow" and "Penalty: None", 12 px apart.
class RaceDifficultyFacts : public QWidget
{
    Q_OBJECT
public:
    explicit RaceDifficultyFacts(QWidget *parent = nullptr);

    void setDifficulty(const RaceDifficulty &difficulty);
    QString description() const { return m_description; }
    // The facts as label and value pairs.
    QList<std::pair<QString, QString>> facts() const { return m_facts; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_description;
    QList<std::pair<QString, QString>> m_facts;
};

} // namespace velandoria
