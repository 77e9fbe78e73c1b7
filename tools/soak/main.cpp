// velandoria-soak: a simulated hour (or any number of minutes) of each moving game,
// played round after round at 60 display frames a second with a seeded key stream, to
// show that memory, objects and timers stay flat and that leaving a game stops everything.
#include "game_player.h"
#include "object_census.h"
#include "soak_run.h"
#include "widget_bench.h"

#include "host/base/resource_store.h"
#include "ui/text/fonts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include <cstdio>

using namespace velandoria;

// Returns 0 when no game reports a failure, 1 when one does and 2 for a bad argument. The census
// is declared first and so is destroyed last, after the window and the application.
int main(int argc, char **argv)
{
    // Before the application object, so that every object the program makes is counted.
    ObjectCensus census;
    // The application picks its platform plugin while it is constructed, so the default has to be
    // set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays each moving game for a simulated time and checks that "
                                                    "memory, objects and timers stay flat."));
    parser.addHelpOption();
    const QCommandLineOption gameOption(QStringLiteral("game"), QStringLiteral("A game's name, or all."),
                                        QStringLiteral("name"), QStringLiteral("all"));
    const QCommandLineOption minutesOption(QStringLiteral("minutes"), QStringLiteral("Simulated minutes per game."),
                                           QStringLiteral("M"), QStringLiteral("60"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the keys and the games."),
                                        QStringLiteral("S"), QStringLiteral("1"));
    const QCommandLineOption renderOption(QStringLiteral("render-every"),
                                          QStringLiteral("Frames between two renders of the whole window."),
                                          QStringLiteral("N"), QStringLiteral("60"));
    parser.addOptions({gameOption, minutesOption, seedOption, renderOption});
    // Handles --help and unknown options itself by ending the program, so the code below sees only
    // known options.
    parser.process(app);

    SoakOptions options;
    bool ok = true;
    options.minutes = parser.value(minutesOption).toInt(&ok);
    // Text that is not a number clears ok, and the second test turns away 0 and negative numbers.
    // For example, "abc" fails the first and "0" the second.
    if (!ok || options.minutes < 1) {
        std::fprintf(stderr, "--minutes takes a whole number of minutes, 1 or more\n");
        return 2;
    }
    // Read as an unsigned 64-bit number; 0 is accepted as a seed.
    options.seed = parser.value(seedOption).toULongLong(&ok);
    if (!ok) {
        std::fprintf(stderr, "--seed takes a whole number\n");
        return 2;
    }
    options.renderEvery = parser.value(renderOption).toInt(&ok);
    if (!ok || options.renderEvery < 1) {
        std::fprintf(stderr, "--render-every takes a whole number, 1 or more\n");
        return 2;
    }
    const QString wanted = parser.value(gameOption);
    QList<const GameEntry *> games;
    // Keeps pointers into the static table, which stay valid for the whole run. "all" takes every
    // entry in table order, and a name must match exactly, including case.
    for (const GameEntry &game : soakGames)
        if (wanted == u"all" || wanted == QLatin1String(game.name))
            games.append(&game);
    // The message builds its list from the same table, so a new game shows up in it without a
    // change here.
    if (games.isEmpty()) {
        QStringList names;
        for (const GameEntry &game : soakGames)
            names << QLatin1String(game.name);
        std::fprintf(stderr, "unknown game %s; the games are %s, or all\n", qPrintable(wanted),
                     qPrintable(names.join(u", ")));
        return 2;
    }

    // Fonts can be registered only once the application object exists, and this one is loaded
    // before the window is built.
    loadKarenFont(ResourceStore::embedded());
    // One window serves all the chosen games in turn.
    ProgramWindow window(QSize(1400, 900));
    QTextStream out(stdout);
    QStringList failures;
    // A failing game does not stop the run: the failures of all games are gathered and reported
    // together at the end.
    for (const GameEntry *game : games)
        failures << soakGame(*game, options, window, census, out).failures;

    out << "\n";
    for (const QString &failure : failures)
        out << "NOT FLAT: " << failure << "\n";
    out << (failures.isEmpty() ? "soak passed\n" : "soak failed\n");
    // QTextStream buffers its output, so the verdict is pushed out before the program returns.
    out.flush();
    return failures.isEmpty() ? 0 : 1;
}
