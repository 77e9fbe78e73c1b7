#pragma once

namespace velandoria {

class ScreenFrame;

// Asks the frame for its background picture and runs the event loop until the picture
// for the frame's size is there, for at most `timeoutMs`: tools, tests and benchmarks that
// render at once. False when it did not arrive (or the frame has no size).
bool waitForBackground(ScreenFrame &frame, int timeoutMs = 30000);

} // namespace velandoria
