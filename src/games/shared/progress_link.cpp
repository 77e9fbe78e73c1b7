/*
 * Shows a results card's Progress button and turns its click into a navigation request sent by the
 * screen.
 */
#include "games/shared/progress_link.h"

#include "ui/frame/screen.h"
#include "ui/game/results_card.h"

namespace velandoria {

void linkResultsToProgress(ResultsCard *card, Screen *screen)
{
    card->setProgressButtonShown(true);
    // With the screen as context object, the connection ends when either side is destroyed.
    QObject::connect(card, &ResultsCard::progressClicked, screen,
                     [screen] { emit screen->navigationRequested(QStringLiteral("/progress/")); });
}

} // namespace velandoria
