#include "ui/frame/screen.h"

#include "ui/theme/theme_source.h"

namespace velandoria {

Screen::Screen(const ScreenContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    if (m_context.theme)
        m_context.theme->installOn(this);
}

} // namespace velandoria
