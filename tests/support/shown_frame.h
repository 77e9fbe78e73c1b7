#pragma once

#include "ui/theme/theme.h"

#include <QSettings>
#include <QSize>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace velandoria {
class ScreenFrame;
class ScreenHost;
class ThemeController;
}

namespace velandoria::testing {

// The program's theme controller in a test: its one setting lives in a temporary folder
// as long as this object does.
class TestThemeController
{
public:
    // `stored` is what the setting holds before the controller starts (nothing when
    // invalid); the controller then resolves it as at a start of the program.
    explicit TestThemeController(const QVariant &stored = {}, bool desktopPrefersDark = false);
    explicit TestThemeController(Theme stored);
    ~TestThemeController();

    ThemeController &controller() const { return *m_controller; }

    // A new controller over the same setting, as at the next start of the program.
    void restart(bool desktopPrefersDark);
    // The setting as stored on disk.
    QVariant storedValue() const;

private:
    QTemporaryDir m_dir;
    QSettings m_settings;
    std::unique_ptr<ThemeController> m_controller;
};

// The program's frame, with the program's screen table and context, in a shown and
// active window of the given size, at a screen address.
class ShownFrame
{
public:
    ShownFrame(ThemeController &theme, const QString &address = QStringLiteral("/"), QSize size = {1400, 900});
    ~ShownFrame();

    ScreenFrame *frame() const { return m_frame.get(); }
    ScreenHost *host() const;
    // Whether the window was exposed (the tests verify it).
    bool exposed() const { return m_exposed; }

private:
    std::unique_ptr<ScreenFrame> m_frame;
    bool m_exposed = false;
};

} // namespace velandoria::testing
