/*
 * Sets up what a test of the whole window needs: a theme controller over a settings file of its
 * own, and a frame already shown and activated when its constructor returns. The stored theme is
 * written before the controller is built, because the controller reads it then.
 */
#include "support/shown_frame.h"

#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"
#include "ui/theme/theme_setting.h"

#include <QApplication>
#include <QTest>

namespace velandoria::testing {

TestThemeController::TestThemeController(const QVariant &stored, bool desktopPrefersDark)
    : m_settings(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat)
{
    m_settings.clear();
    if (stored.isValid())
        m_settings.setValue(kThemeSettingKey.toString(), stored);
    m_settings.sync(); // the controller reads the file
    m_controller = std::make_unique<ThemeController>(m_settings, desktopPrefersDark);
}

TestThemeController::TestThemeController(Theme stored) : TestThemeController(QVariant(themeName(stored))) {}

TestThemeController::~TestThemeController() = default;

void TestThemeController::restart(bool desktopPrefersDark)
{
    // The old controller is destroyed before the new one is built, so the two do not work on the
    // same settings at once.
    m_controller.reset();
    m_controller = std::make_unique<ThemeController>(m_settings, desktopPrefersDark);
}

QVariant TestThemeController::storedValue() const
{
    return QSettings(m_settings.fileName(), QSettings::IniFormat).value(kThemeSettingKey.toString());
}

ShownFrame::ShownFrame(ThemeController &theme, const QString &address, QSize size)
    : m_frame(std::make_unique<ScreenFrame>(ResourceStore::embedded(), theme, screenFactoryFor))
{
    // Size and address come before show(), so the window first appears at the requested size.
    m_frame->resize(size);
    m_frame->screenHost()->navigate(address);
    m_frame->show();
    QApplication::setActiveWindow(m_frame.get());
    m_exposed = QTest::qWaitForWindowExposed(m_frame.get());
}

ShownFrame::~ShownFrame() = default;

ScreenHost *ShownFrame::host() const
{
    return m_frame->screenHost();
}

} // namespace velandoria::testing
