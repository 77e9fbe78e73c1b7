// velandoria-snapshot: renders every screen offscreen to PNG, in both themes and at the
// initial and the minimum window size, plus a menu card in its hover state.
//
//   QT_QPA_PLATFORM=offscreen velandoria-snapshot OUTPUT_DIR [ADDRESS...]
#include "games/normal/key_matcher.h"
#include "games/normal/normal_game_action_button.h"
#include "games/normal/normal_game_screen.h"
#include "host/base/resource_store.h"
#include "host/screen_table.h"
#include "keyboard/karen_layout.h"
#include "ui/text/fonts.h"
#include "ui/frame/menu_screens.h"
#include "ui/frame/menu_widgets.h"
#include "ui/frame/screen_frame.h"
#include "ui/frame/screen_host.h"
#include "ui/theme/theme_controller.h"

#include "frame_background.h"
#include "settle.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QSettings>
#include <QStyleFactory>
#include <QTemporaryDir>

#include <cstdio>

using namespace velandoria;

namespace {

// Turns an address into a flat file name that also carries theme, size and suffix, so that no two
// pictures of a run share a name. "/game/normal/" in the dark theme at 1400 by 900 with the suffix
// "-running" gives "game_normal-dark-1400x900-running.png".
QString fileName(const QString &address, Theme theme, const QSize &size, const QString &suffix = {})
{
    QString name = address;
    name.replace(u'/', u'_');
    // Drops the underscore that the leading slash has just become; a trailing one goes next, so
    // "/learn/" ends as "learn".
    name = name.mid(1);
    if (name.endsWith(u'_'))
        name.chop(1);
    // The address "/" has nothing left at this point and needs a name of its own.
    if (name.isEmpty())
        name = QStringLiteral("home");
    return QStringLiteral("%1-%2-%3x%4%5.png")
        .arg(name, theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light"))
        .arg(size.width())
        .arg(size.height())
        .arg(suffix);
}

} // namespace

// Returns 2 when no output directory is given. Otherwise it walks themes, then sizes, then
// addresses, and prints the path of each picture as it goes.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Fusion is drawn by Qt itself rather than by the platform, which keeps the pictures
    // comparable between machines.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Read after the application object is built, because QApplication takes Qt's own options out
    // of the list first. The program name is dropped here.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: velandoria-snapshot OUTPUT_DIR [ADDRESS...]\n");
        return 2;
    }
    const QDir out(args.takeFirst());
    QDir().mkpath(out.path());
    QStringList addresses = args;
    if (addresses.isEmpty())
        addresses = {"/", "/learn-typing/", "/game/", "/learn/", "/dictionary/learn/", "/game/normal/",
                     "/game/car/", "/game/bird/", "/game/fruit-ninja/", "/game/dictionary/",
                     "/game/underwater/", "/404"};

    const ResourceStore &resources = ResourceStore::embedded();
    loadKarenFont(resources);
    // Settings live in a directory that is deleted on exit, so a run neither reads nor changes the
    // user's own. The directory is declared before the settings object and therefore outlives it.
    QTemporaryDir settingsDir;
    QSettings settings(settingsDir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);

    for (Theme theme : {Theme::Light, Theme::Dark}) {
        // Has to be written before the controller is constructed on these settings; each theme
        // gets a new controller.
        settings.setValue(QStringLiteral("velandoria-theme"), theme == Theme::Dark ? "dark" : "light");
        ThemeController controller(settings, false);
        for (const QSize size : {QSize(1400, 900), QSize(1000, 700)}) {
            // A new frame for each size, so nothing from the previous size carries over. It is
            // destroyed before the controller it refers to.
            ScreenFrame frame(resources, controller, screenFactoryFor);
            frame.resize(size);
            frame.show();
            waitForBackground(frame);
            for (const QString &address : addresses) {
                frame.screenHost()->navigate(address);
                settle(600);
                const QString path = out.filePath(fileName(address, theme, size));
                frame.grab().save(path);
                std::printf("%s\n", qPrintable(path));
                if (address == u"/game/normal/") {
                    // The round running: Start Game, then a few of the keys the keyboard lights.
                    if (auto *game = qobject_cast<NormalGameScreen *>(frame.screenHost()->currentScreen())) {
                        game->actionButton()->click();
                        settle(200);
                        // At most eight keys are pressed. The matcher is fetched again on each
                        // pass because a key press can change the state of the game, and the loop
                        // ends when there is none.
                        for (int i = 0; i < 8 && game->matcher(); ++i) {
                            const KeyMatcher *matcher = game->matcher();
                            // A composite key takes precedence over the current key, and with
                            // neither there is nothing to press.
                            const std::optional<QString> lit =
                                matcher->compositeExpected() ? matcher->compositeExpected() : matcher->currentKey();
                            if (!lit)
                                break;
                            // The event carries key code 0, so only its text says what was typed.
                            // A lit key without a key value is pressed as a space.
                            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, keyValueTyping(*lit).value_or(" "));
                            game->handleKeyPress(press.text(), press);
                        }
                        settle(600);
                        const QString running = out.filePath(fileName(address, theme, size, QStringLiteral("-running")));
                        frame.grab().save(running);
                        std::printf("%s\n", qPrintable(running));
                    }
                }
                if (address == u"/" || address == u"/game/") {
                    const auto cards = frame.screenHost()->currentScreen()->findChildren<MenuCard *>();
                    if (!cards.isEmpty()) {
                        MenuCard *card = cards.first();
                        const QPointF local(card->width() / 2.0, card->height() / 2.0);
                        // An enter event wants the same point in three systems: the card, the
                        // window and the global screen. The centre of the card is used, (150, 100)
                        // for one of 300 by 200.
                        QEnterEvent enter(local, card->mapTo(&frame, local), card->mapToGlobal(local));
                        // sendEvent delivers before it returns, so the event can live on the stack
                        // and no real pointer has to move.
                        QApplication::sendEvent(card, &enter);
                        settle(400);
                        const QString hovered = out.filePath(fileName(address, theme, size, QStringLiteral("-hover")));
                        frame.grab().save(hovered);
                        std::printf("%s\n", qPrintable(hovered));
                    }
                }
            }
        }
    }
    return 0;
}
