#pragma once

namespace velandoria {

class ModernButton;
class PageScreen;

// A "Progress" button at the start of the top bar's right group, leading to "/progress/";
// the screen shows it while a result is on show.
ModernButton *addProgressButton(PageScreen *screen);

} // namespace velandoria
