#pragma once

#include "ui/frame/screen.h"

#include <QPointer>
#include <QWidget>

namespace velandoria {

// Holds the one current screen, sized to fill it. Navigation resolves the address through
// the context's resource store, makes the screen with the table's factory and the context,
// and replaces the screen, discarding the old one with everything it owns.
class ScreenHost : public QWidget
{
    Q_OBJECT
public:
    ScreenHost(const ScreenContext &context, ScreenTable table, QWidget *parent = nullptr);

    const ScreenContext &context() const { return m_context; }
    // The random source and clock that the screens made from now on are given: a run that
    // must replay exactly hands in seeded numbers and a clock it moves itself.
    void setRandomAndClock(ScreenContext::Random random, ScreenContext::Clock clock);
    // The results store that the screens made from now on record their results in; none
    // leaves them unrecorded.
    void setResults(ResultsStore *results) { m_context.results = results; }
    Screen *currentScreen() const { return m_screen; }
    QString currentAddress() const { return m_address; }
    // Whether the window is up and not minimised; the current screen is told of each change.
    bool isWindowShown() const;

    // Shows the given screen (which the host then owns) under the canonical address.
    void showScreen(Screen *screen, const QString &canonicalAddress);

public slots:
    void navigate(const QString &address);

signals:
    void screenChanged(const QString &canonicalAddress);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followWindow();

    ScreenContext m_context;
    QPointer<QWidget> m_window; // watched for being shown, hidden and minimised
    ScreenTable m_table;
    QPointer<Screen> m_screen;
    QString m_address;
};

} // namespace velandoria
