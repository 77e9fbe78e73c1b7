#pragma once

#include "ui/screen.h"

#include <QPointer>
#include <QWidget>

namespace velandoria {

class ResourceStore;

// Holds the one current screen, sized to fill it. Navigation resolves the address through
// the resource store and replaces the screen, discarding the old one with everything it owns.
class ScreenHost : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenHost(const ResourceStore &resources, QWidget *parent = nullptr);

    Screen *currentScreen() const { return m_screen; }
    QString currentAddress() const { return m_address; }

    // Shows the given screen (which the host then owns) under the canonical address.
    void showScreen(Screen *screen, const QString &canonicalAddress);

public slots:
    void navigate(const QString &address);

signals:
    void screenChanged(const QString &canonicalAddress);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    const ResourceStore &m_resources;
    QPointer<Screen> m_screen;
    QString m_address;
};

} // namespace velandoria
