#pragma once

namespace velandoria {

class ResultsCard;
class Screen;

// Shows the results card's Progress button, which leads the screen to "/progress/".
void linkResultsToProgress(ResultsCard *card, Screen *screen);

} // namespace velandoria
