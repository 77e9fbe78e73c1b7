#pragma once

#include <QSize>
#include <QStringView>

namespace velandoria {

// Who the program is and how its one window is set up. Built in; nothing configures it.
struct AppIdentity {
    static constexpr QStringView productName = u"Velandoria Typing Tutor";
    static constexpr QStringView version = u"1.0.0";
    static constexpr QStringView applicationId = u"org.velandoria.typingtutor.offline";
};

struct MainWindowSettings {
    static constexpr QStringView label = u"main";
    static constexpr QStringView firstScreen = u"/";
    static constexpr QSize initialContentSize{1400, 900};
    static constexpr QSize minimumContentSize{1000, 700};
};

} // namespace velandoria
