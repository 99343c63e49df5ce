/*
 * Finds widgets by name among direct children, at any depth or along a slash-separated path, and
 * words the log line for a miss. The public look-ups rest on directChild() and deepChild(), which
 * never log themselves, so a failed search gives one line however many nodes it visited. That line
 * names the layout that layoutNameOf() finds by walking up from the start node.
 */
#include "engine/ui/WidgetLookup.h"

#include "engine/base/Log.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {
namespace {

// Where the children of `node` live (a scroll view keeps them in its inner container).
const Node* childrenOf(const Node* node) {
    if (const auto* view = dynamic_cast<const ScrollView*>(node))
        return view->getInnerContainer();
    return node;
}

// A node with the right name that is not a widget is passed over, and the search goes on to its
// later siblings.
Widget* directChild(const Node* parent, const std::string& name) {
    for (Node* child : childrenOf(parent)->getChildren())
        if (child->getName() == name)
            if (auto* widget = dynamic_cast<Widget*>(child))
                return widget;
    return nullptr;
}

// Descends through nodes that are not widgets too, though only a widget can match. Each child's
// subtree is finished before the next sibling, so a deeply nested match under the first child
// beats a direct second child.
Widget* deepChild(const Node* root, const std::string& name) {
    for (Node* child : root->getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (widget && child->getName() == name)
            return widget;
        if (Widget* below = deepChild(child, name))
            return below;
    }
    return nullptr;
}

void logMissing(const Node* from, const std::string& name, const char* how) {
    // A null or unnamed start node is worded as the layout root.
    const std::string where =
        from && !from->getName().empty() ? "'" + from->getName() + "'" : std::string("the layout root");
    engine::log("UI: layout '%s' has no widget '%s' %s %s", layoutNameOf(from).c_str(), name.c_str(), how,
                where.c_str());
}

} // namespace

std::string layoutNameOf(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (const auto* widget = dynamic_cast<const Widget*>(n); widget && !widget->getLayoutFile().empty())
            return widget->getLayoutFile();
    return "(made in code)";
}

void logWrongWidgetType(const Widget* found, const Node* from, const std::string& name, const char* wanted) {
    engine::log("UI: layout '%s': widget '%s' is a %s, not a %s", layoutNameOf(from).c_str(), name.c_str(),
                found->getClassName().c_str(), wanted);
}

Widget* getChildWidget(Node* parent, const std::string& name, LookupLog log) {
    Widget* found = parent ? directChild(parent, name) : nullptr;
    if (!found && log == LookupLog::Missing)
        logMissing(parent, name, "among the children of");
    return found;
}

Widget* seekWidgetByName(Node* root, const std::string& name, LookupLog log) {
    Widget* found = root ? deepChild(root, name) : nullptr;
    if (!found && log == LookupLog::Missing)
        logMissing(root, name, "anywhere under");
    return found;
}

Widget* findWidgetByPath(Node* root, const std::string& path, LookupLog log) {
    Node* node = root;
    std::size_t start = 0;
    // For "background/title_0/label" the pieces are 0 to 10, 11 to 18 and 19 to 24; start then
    // becomes 25, past the size of 24, and the loop ends. A missing step makes node null and stops
    // the walk at once. One trailing slash changes nothing.
    while (node && start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        node = directChild(node, path.substr(start, end - start));
        start = end + 1;
    }
    auto* found = dynamic_cast<Widget*>(node);
    if (!found && log == LookupLog::Missing)
        logMissing(root, path, "on the path from");
    return found;
}

} // namespace engine::ui
