#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine::ui {

enum class LookupLog { Missing, Quiet };

// Look-ups by widget name. A miss is null and, unless asked to be quiet, one log line naming the
// layout and the widget. A scroll view's children are the children of its inner container.

// Among the direct children of `parent`.
Widget* getChildWidget(Node* parent, const std::string& name, LookupLog log = LookupLog::Missing);
// Anywhere below `root`, depth first in draw order (the first match wins).
Widget* seekWidgetByName(Node* root, const std::string& name, LookupLog log = LookupLog::Missing);
// Down a path of direct-child names ("background/title_0/label"); "" is `root` itself when it is
// a widget.
Widget* findWidgetByPath(Node* root, const std::string& path, LookupLog log = LookupLog::Missing);

// The layout that `node` belongs to, for log lines: the nearest layout file up the tree.
std::string layoutNameOf(const Node* node);
void logWrongWidgetType(const Widget* found, const Node* from, const std::string& name, const char* wanted);

// `found` as a T (every widget type names itself in kTypeName); a widget of another type counts as
// missing and is logged.
template <class T> T* checkedCast(Widget* found, const Node* from, const std::string& name) {
    if (!found)
        return nullptr;
    T* typed = dynamic_cast<T*>(found);
    if (!typed)
        logWrongWidgetType(found, from, name, T::kTypeName);
    return typed;
}

// The look-ups above, for a widget of type T.
template <class T> T* getChildAs(Node* parent, const std::string& name) {
    return checkedCast<T>(getChildWidget(parent, name), parent, name);
}
template <class T> T* seekAs(Node* root, const std::string& name) {
    return checkedCast<T>(seekWidgetByName(root, name), root, name);
}
template <class T> T* findPathAs(Node* root, const std::string& path) {
    return checkedCast<T>(findWidgetByPath(root, path), root, path);
}

} // namespace engine::ui
