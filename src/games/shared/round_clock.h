#pragma once

namespace velandoria {

// One second of a timed round's clock: time left goes down by one, and when it was 1 or
// less it becomes 0 and the round is over. Returns whether the round is over.
inline bool roundClockTick(int &timeLeft)
{
    if (timeLeft <= 1) {
        timeLeft = 0;
        return true;
    }
    --timeLeft;
    return false;
}

} // namespace velandoria
