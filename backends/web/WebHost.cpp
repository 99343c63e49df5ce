/*
 * Answers two host methods by name; a share reaches the page first and onShared_ second, and a
 * call by another name does nothing.
 */
#include "backends/web/WebHost.h"

#include "backends/web/WebCalls.h"

namespace web {

bool WebHost::hasMethod(const std::string& name) const {
    return name == "callWeiXin" || name == "openUrl";
}

void WebHost::call(const std::string& name, int argument) {
    if (name == "callWeiXin") {
        cbweb_share_card(argument);
        if (onShared_)
            onShared_(argument);
    } else if (name == "openUrl") {
        cbweb_more_games();
    }
}

} // namespace web
