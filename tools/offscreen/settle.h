#pragma once

namespace velandoria {

// Runs the event loop for `ms` milliseconds of wall time, so that fade-ins, transitions
// and background loads finish and caches fill before a picture or a measurement is taken.
void settle(int ms);

} // namespace velandoria
