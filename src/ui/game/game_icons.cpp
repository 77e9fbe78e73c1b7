/*
 * Looks up the drawing for an emoji by comparing the whole string with a small fixed table.
 */
#include "ui/game/game_icons.h"

namespace velandoria::icons {

const VectorIcon *emojiPicture(QStringView emoji)
{
    // Shortens only the view, not the caller's string; U+1F3CE followed by U+FE0F thus matches the
    // racing car.
    if (emoji.endsWith(u'\xfe0f'))
        emoji.chop(1);
    struct Entry {
        QStringView emoji;
        const VectorIcon *picture;
    };
    static const Entry table[] = {
        {u"\u2b50", &emojiStar},
        {u"\U0001f3c1", &emojiChequeredFlag},
        {u"\U0001f423", &emojiHatchingChick},
        {u"\U0001f699", &emojiSportUtilityVehicle},
        {u"\U0001f3ce", &emojiRacingCar},
        {u"\U0001f680", &emojiRocket},
    };
    for (const Entry &entry : table)
        if (entry.emoji == emoji)
            return entry.picture;
    return nullptr;
}

} // namespace velandoria::icons
