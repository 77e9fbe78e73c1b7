// Velandoria Typing Tutor: start-up.
#include "host/base/app_identity.h"
#include "host/application_context.h"
#include "host/main_window.h"
#include "host/window_icon.h"
#include "progress/store/results_store.h"
#include "ui/theme/desktop_color_scheme.h"
#include "ui/text/fonts.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"

#include <QApplication>
#include <QIcon>
#include <QSettings>
#include <QStyleFactory>
#include <QTimer>

#include <fontconfig/fontconfig.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QtMessageHandler g_qtHandler = nullptr;

// Qt's messages reach stderr as Qt prints them: a user's bug report needs its warnings, and
// the debug lines that QT_DEBUG_PLUGINS and the logging rules turn on. A fatal failure
// (no window system, no platform plugin) ends the program with one line, as Qt's own
// message for it runs over several.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) {
        const QString line = QStringLiteral("error while running application: ") + message;
        std::fprintf(stderr, "%s\n", qPrintable(line.simplified()));
        std::fflush(stderr);
        std::abort();
    }
    g_qtHandler(type, context, message);
}

// The home screen fades in over 400 ms.
constexpr int kIconAfterFirstScreenMs = 450;

} // namespace

int main(int argc, char **argv)
{
    using namespace velandoria;
    const bool sessionBus = keepDBusFromStartingASessionBus();
    g_qtHandler = qInstallMessageHandler(messageHandler);
    // Large pictures are decoded for a moment and dropped; with a fixed threshold their
    // blocks go back to the system when freed instead of raising it and staying resident.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The few threads (picture decoding and packing) share the one heap, so what they free
    // is trimmed with it rather than held in an arena of their own.
    mallopt(M_ARENA_MAX, 1);
    ApplicationContext context = buildApplicationContextOnStartupThread();

    // Arguments are not read; Qt only receives the program name.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    Q_UNUSED(argc);
    QApplication app(qtArgc, qtArgv);
    QApplication::setApplicationName(AppIdentity::productName.toString());
    QApplication::setApplicationVersion(AppIdentity::version.toString());
    QApplication::setDesktopFileName(AppIdentity::applicationId.toString());
    // One look on every desktop; the theme's palette colours the standard controls.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    setKarenFontSource(*context.resources);

    QSettings settings(QSettings::IniFormat, QSettings::UserScope, AppIdentity::applicationId.toString(),
                       QStringLiteral("settings"));
    ThemeController theme(settings, desktopPrefersDark());
    // Declared before the window, so that it outlives every screen that records in it.
    std::unique_ptr<ResultsStore> results;
    MainWindow window(*context.resources, theme);
    window.frame()->showControlsAfterFirstFrame();
    window.show();
    window.activateWindow();
    // The first frame shows only the background: no text, no screen. The home screen fades in
    // from transparent, so it is made once that frame is on the screen (its fade counts
    // from that frame); the menu bar and the question to the desktop's portal follow it.
    std::unique_ptr<PortalColorSchemeSource> portal;
    window.frame()->afterFirstFrame([&] {
        // Reading the desktop's font configuration is the longest step before any text
        // can be drawn. The first frame has no text, so it waits for that frame: on a
        // thread beside the frame it slowed the frame (by about a quarter on two cores,
        // which the window system and the window manager share with it).
        FcInit();
        // The learner's results file opens on the store's own thread, after the first frame,
        // and every result still on its way is written before the program ends.
        results = std::make_unique<ResultsStore>(ResultsStore::defaultPath());
        QObject::connect(&app, &QCoreApplication::aboutToQuit, results.get(), &ResultsStore::flush);
        window.setResults(results.get());
        window.installMenus();
        window.screenHost()->navigate(MainWindowSettings::firstScreen.toString());
        // The icon is a megabyte for the window system to take: it follows the home
        // screen's fade-in rather than holding up its first frames.
        QTimer::singleShot(kIconAfterFirstScreenMs, &window,
                           [&] { QApplication::setWindowIcon(windowIcon(*context.resources)); });
        // The portal answers later still; the theme follows unless the user chose one.
        // Without a session bus there is no portal to ask.
        if (sessionBus) {
            portal = std::make_unique<PortalColorSchemeSource>(QDBusConnection::sessionBus());
            theme.followDesktop(*portal);
        }
    });
    return app.exec();
}
