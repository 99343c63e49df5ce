/*
 * Builds a widget tree from a JSON layout, either from bytes in memory or from an asset file. Text
 * is parsed to a document, readWidget walks it depth first and picks a reader by "type", and the
 * animations are read last, against the finished tree. The readers report faults by throwing
 * LayoutError; buildLayout catches it and returns a failed result with a single error text.
 * readLayoutAsset keeps parsed documents between calls but builds new widgets each time.
 * loadLayout is the form that logs a failure and returns null.
 */
#include "engine/ui/LayoutLoader.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutAnimationReader.h"
#include "engine/ui/LayoutJson.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <limits>
#include <unordered_map>
#include <vector>

namespace engine::ui {
namespace {

using layoutjson::childPointer;
using layoutjson::fail;
using layoutjson::JsonObject;
using layoutjson::kMaxAngle;
using layoutjson::kMaxCoordinate;
using layoutjson::kMaxScale;

// The root has depth 0, so 64 levels below it are accepted and the next one fails. This also
// bounds the recursion of readWidget.
constexpr int kMaxDepth = 64;
constexpr double kMaxFontSize = 1000;
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Keys that any widget type may have. "type" and "children" are handled by readWidget and the rest
// by readCommon, but all must be listed here or allowOnly would refuse them.
const std::vector<std::string_view> kCommonKeys = {
    "type",    "name",         "tag",      "position", "anchor", "scale",  "rotation", "visible",
    "opacity", "touchEnabled", "userData", "zOrder",   "color",  "bright", "children"};

// `sized` is false for a type whose size may not be given in the file; "size" is then refused as
// an unknown key. The views refer to string literals, so the returned list does not dangle.
std::vector<std::string_view> keysWith(std::vector<std::string_view> own, bool sized = true) {
    own.insert(own.end(), kCommonKeys.begin(), kCommonKeys.end());
    if (sized)
        own.push_back("size");
    return own;
}

// An absent key means left; a present one must match exactly, so "Left" fails.
TextAlign alignFrom(const JsonObject& o, std::string_view key) {
    const std::string a = o.optString(key).value_or("left");
    if (a == "left")
        return TextAlign::Left;
    if (a == "center")
        return TextAlign::Center;
    if (a == "right")
        return TextAlign::Right;
    fail(o.pointerTo(key), "expected \"left\", \"center\" or \"right\", not \"" + a + "\"");
}

TextVAlign vAlignFrom(const JsonObject& o, std::string_view key) {
    const std::string a = o.optString(key).value_or("top");
    if (a == "top")
        return TextVAlign::Top;
    if (a == "center")
        return TextVAlign::Center;
    if (a == "bottom")
        return TextVAlign::Bottom;
    fail(o.pointerTo(key), "expected \"top\", \"center\" or \"bottom\", not \"" + a + "\"");
}

// Apart from the name, which becomes empty when absent, a setter is called only for a key that is
// present, so other properties keep what the widget was created with. Each type's reader calls
// this after allowOnly and before setting its own properties.
void readCommon(Widget* w, const JsonObject& o) {
    w->setName(o.optString("name").value_or(""));
    if (auto v = o.optInt("tag", kIntMin, kIntMax))
        w->setTag(*v);
    if (auto v = o.optVec2("position", -kMaxCoordinate, kMaxCoordinate))
        w->setPosition(*v);
    if (auto v = o.optVec2("anchor", -kMaxScale, kMaxScale))
        w->setAnchorPoint(*v);
    if (auto v = o.optVec2("size", 0, kMaxCoordinate))
        w->setContentSize({v->x, v->y});
    if (auto v = o.optScale("scale", -kMaxScale, kMaxScale))
        w->setScale(v->x, v->y);
    if (auto v = o.optNumber("rotation", -kMaxAngle, kMaxAngle))
        w->setRotation(static_cast<float>(*v));
    if (auto v = o.optBool("visible"))
        w->setVisible(*v);
    if (auto v = o.optInt("opacity", 0, 255))
        w->setOpacity(static_cast<std::uint8_t>(*v));
    if (auto v = o.optBool("touchEnabled"))
        w->setTouchEnabled(*v);
    if (auto v = o.optInt("userData", kIntMin, kIntMax))
        w->setUserData(*v);
    if (auto v = o.optInt("zOrder", kIntMin, kIntMax))
        w->setLocalZOrder(*v);
    // Only red, green and blue are used here; a widget's opacity comes from its own key.
    if (auto v = o.optColor("color"))
        w->setColor({v->r, v->g, v->b});
    if (auto v = o.optBool("bright"))
        w->setBright(*v);
}

Widget* readPanel(const JsonObject& o) {
    o.allowOnly(keysWith({"backgroundColor", "backgroundImage", "clipping"}), "a Panel");
    Panel* p = Panel::create();
    readCommon(p, o);
    if (auto v = o.optColor("backgroundColor"))
        p->setBackgroundColor(*v);
    if (auto v = o.optPicture("backgroundImage"))
        p->setBackgroundImage(*v);
    // Set even when the key is absent, so the layout format's default is false whatever the panel
    // starts with.
    p->setClippingEnabled(o.optBool("clipping").value_or(false));
    return p;
}

Widget* readImage(const JsonObject& o) {
    o.allowOnly(keysWith({"picture"}), "an Image");
    ImageView* image = ImageView::create();
    readCommon(image, o);
    if (auto v = o.optPicture("picture"))
        image->loadTexture(*v);
    return image;
}

Widget* readButton(const JsonObject& o) {
    o.allowOnly(keysWith({"normal", "pressed", "disabled", "title"}), "a Button");
    Button* b = Button::create();
    readCommon(b, o);
    // The three pictures go in with one call, so an absent one is passed as an empty Picture.
    b->loadTextures(o.optPicture("normal").value_or(Picture{}), o.optPicture("pressed").value_or(Picture{}),
                    o.optPicture("disabled").value_or(Picture{}));
    // The title is optional, but once the object is there its "text" is required. The nested
    // JsonObject makes faults point inside it, as in "/root/title/fontSize".
    if (const nlohmann::json* t = o.find("title")) {
        const JsonObject title(*t, o.pointerTo("title"));
        title.allowOnly({"text", "font", "fontSize", "color"}, "a button title");
        b->setTitleText(title.requireString("text"));
        if (auto v = title.optString("font"))
            b->setTitleFontName(*v);
        if (auto v = title.optNumber("fontSize", 1, kMaxFontSize))
            b->setTitleFontSize(static_cast<float>(*v));
        if (auto v = title.optColor("color"))
            b->setTitleColor(*v);
    }
    return b;
}

Widget* readText(const JsonObject& o) {
    o.allowOnly(keysWith({"text", "font", "fontSize", "textColor", "align", "vAlign"}), "a Text");
    Text* t = Text::create();
    readCommon(t, o);
    if (auto v = o.optString("font"))
        t->setFontName(*v);
    if (auto v = o.optNumber("fontSize", 1, kMaxFontSize))
        t->setFontSize(static_cast<float>(*v));
    if (auto v = o.optColor("textColor"))
        t->setTextColor(*v);
    t->setTextHorizontalAlignment(alignFrom(o, "align"));
    t->setTextVerticalAlignment(vAlignFrom(o, "vAlign"));
    t->setString(o.optString("text").value_or(""));
    return t;
}

Widget* readAtlasLabel(const JsonObject& o) {
    // The label has no "size" key; its item width and height are required instead.
    o.allowOnly(keysWith({"text", "atlas", "itemWidth", "itemHeight", "startChar"}, false), "an AtlasLabel");
    AtlasLabel* label = AtlasLabel::create();
    readCommon(label, o);
    const std::optional<Picture> atlas = o.optPicture("atlas");
    if (!atlas)
        fail(o.pointer(), "missing key 'atlas' (the character-atlas picture)");
    const std::string start = o.optString("startChar").value_or("0");
    // size() counts bytes, so a character that takes several bytes in UTF-8 is refused along with
    // longer strings and the empty one. An absent key gives '0'.
    if (start.size() != 1)
        fail(o.pointerTo("startChar"), "expected one character, not \"" + start + "\"");
    label->setProperty(o.optString("text").value_or(""), *atlas,
                       static_cast<float>(o.requireNumber("itemWidth", 1, kMaxCoordinate)),
                       static_cast<float>(o.requireNumber("itemHeight", 1, kMaxCoordinate)), start[0]);
    return label;
}

Widget* readLoadingBar(const JsonObject& o) {
    o.allowOnly(keysWith({"picture", "percent", "direction"}), "a LoadingBar");
    LoadingBar* bar = LoadingBar::create();
    readCommon(bar, o);
    if (auto v = o.optPicture("picture"))
        bar->loadTexture(*v);
    // Fractions such as 33.5 are accepted here, unlike the slider's percent, which must be a whole
    // number.
    bar->setPercent(static_cast<float>(o.optNumber("percent", 0, 100).value_or(0)));
    const std::string direction = o.optString("direction").value_or("leftToRight");
    // "leftToRight" needs no call and leaves the direction the bar was created with.
    if (direction == "rightToLeft")
        bar->setDirection(LoadingBar::Direction::RightToLeft);
    else if (direction != "leftToRight")
        fail(o.pointerTo("direction"),
             "expected \"leftToRight\" or \"rightToLeft\", not \"" + direction + "\"");
    return bar;
}

Widget* readSlider(const JsonObject& o) {
    o.allowOnly(keysWith({"bar", "progress", "ball", "ballPressed", "percent"}), "a Slider");
    Slider* slider = Slider::create();
    readCommon(slider, o);
    if (auto v = o.optPicture("bar"))
        slider->loadBarTexture(*v);
    if (auto v = o.optPicture("progress"))
        slider->loadProgressBarTexture(*v);
    slider->loadSlidBallTextures(o.optPicture("ball").value_or(Picture{}),
                                 o.optPicture("ballPressed").value_or(Picture{}));
    slider->setPercent(o.optInt("percent", 0, 100).value_or(0));
    return slider;
}

Widget* readScrollView(const JsonObject& o) {
    o.allowOnly(keysWith({"innerSize", "bounce"}), "a ScrollView");
    ScrollView* view = ScrollView::create();
    readCommon(view, o);
    // This sizes the inner container, while "size" from readCommon applies to the view itself.
    // readWidget later puts the children into that container.
    if (auto v = o.optVec2("innerSize", 0, kMaxCoordinate))
        view->setInnerContainerSize({v->x, v->y});
    view->setBounceEnabled(o.optBool("bounce").value_or(false));
    return view;
}

// Ties a "type" text to the function that creates and fills the widget. A new type needs a reader,
// an entry in kTypes and a mention in readWidget's error message.
struct WidgetType {
    std::string_view name;
    Widget* (*read)(const JsonObject&);
};

const WidgetType kTypes[] = {{"Panel", readPanel},           {"Image", readImage},
                             {"Button", readButton},         {"Text", readText},
                             {"AtlasLabel", readAtlasLabel}, {"LoadingBar", readLoadingBar},
                             {"Slider", readSlider},         {"ScrollView", readScrollView}};

// Returns an autoreleased widget that the caller must attach or retain. If a child fails, the
// exception passes through all levels and the widgets made so far are left to the autorelease
// pool.
Widget* readWidget(const nlohmann::json& value, const std::string& pointer, const std::string& file,
                   int depth) {
    if (depth > kMaxDepth)
        fail(pointer, "widgets are nested more than " + std::to_string(kMaxDepth) + " deep");
    const JsonObject o(value, pointer);
    const std::string type = o.requireString("type");
    Widget* widget = nullptr;
    // No reader returns null, so a null widget after the loop means that the type is unknown.
    for (const WidgetType& t : kTypes)
        if (t.name == type)
            widget = t.read(o);
    if (!widget)
        fail(o.pointerTo("type"),
             "unknown widget type '" + type +
                 "' (expected Panel, Image, Button, Text, AtlasLabel, LoadingBar, Slider or "
                 "ScrollView)");
    widget->setLayoutFile(file);
    if (const nlohmann::json* children = o.optArray("children")) {
        // A scroll view's children belong to its inner container, not to the view itself.
        Node* holder = widget;
        if (auto* view = dynamic_cast<ScrollView*>(widget))
            holder = view->getInnerContainer();
        for (std::size_t i = 0; i < children->size(); ++i) {
            Widget* child = readWidget(
                (*children)[i], childPointer(o.pointerTo("children"), std::to_string(i)), file, depth + 1);
            // readCommon has already stored the child's "zOrder"; it is passed on so that the
            // child is added with that value.
            holder->addChild(child, child->getLocalZOrder());
        }
    }
    return widget;
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest says where and what.
std::string withoutExceptionId(const std::string& message) {
    const std::size_t end = message.find("] ");
    // rfind with position 0 tests only the start of the text. A message without the prefix is
    // returned whole.
    return message.rfind("[json.exception.", 0) == 0 && end != std::string::npos ? message.substr(end + 2)
                                                                                 : message;
}

} // namespace

namespace {

using Layout = LoadResult<RefPtr<Widget>>;

// Turns both kinds of exception into a failed result. A LayoutError reads like "menu.json:
// /root/type: unknown widget type ...", with "top level" in place of an empty pointer. Exceptions
// of other types pass through.
Layout buildLayout(const nlohmann::json& document, const std::string& fileName) {
    try {
        const JsonObject top(document, "");
        top.allowOnly({"root", "animations"}, "a layout file");
        const nlohmann::json* root = top.find("root");
        if (!root)
            fail("", "missing key 'root' (the root widget)");
        // The RefPtr holds the root while the animations are read. They come second because their
        // target paths are looked up in the finished tree.
        RefPtr<Widget> widget = readWidget(*root, "/root", fileName, 0);
        readLayoutAnimations(top, *widget);
        return {widget, {}};
    } catch (const layoutjson::LayoutError& e) {
        return Layout::failure(fileName + ": " + (e.pointer.empty() ? std::string("top level") : e.pointer) +
                               ": " + e.message);
    } catch (const nlohmann::json::exception& e) {
        return Layout::failure(fileName + ": unexpected value: " + withoutExceptionId(e.what()));
    }
}

// A layout file as read and parsed last time: a screen built again (a level retried, the next
// level) parses its layout only when the file's text has changed.
struct ParsedFile {
    // The exact text that `document` was parsed from; comparing it with the newly read bytes
    // decides whether the document can be used again.
    std::string text;
    nlohmann::json document;
};

// On success `document` is filled and `error` left alone; on failure `error` gets the message and
// the return value is false.
bool parseJson(std::string_view bytes, const std::string& fileName, nlohmann::json& document,
               std::string& error) {
    try {
        document = nlohmann::json::parse(bytes);
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = fileName + ": bad JSON: " + withoutExceptionId(e.what());
        return false;
    }
}

} // namespace

// Parses on each call and does not touch the store of parsed files. `fileName` is used for
// messages and as the widgets' layout file; nothing is opened.
LoadResult<RefPtr<Widget>> readLayout(std::string_view bytes, const std::string& fileName) {
    nlohmann::json document;
    std::string error;
    return parseJson(bytes, fileName, document, error) ? buildLayout(document, fileName)
                                                       : Layout::failure(error);
}

// The file is read on each call, so a changed text is noticed; what a match saves is the parsing.
LoadResult<RefPtr<Widget>> readLayoutAsset(const std::string& assetPath) {
    static std::unordered_map<std::string, ParsedFile> parsed;
    const LoadResult<std::string> bytes = readAssetBytes(assetPath);
    // The asset root is part of the key, so the same relative path under another root has its own
    // entry.
    const std::string key = FileUtils::getInstance()->getAssetRoot() + "/" + assetPath;
    auto known = parsed.find(key);
    Layout layout;
    if (!bytes) {
        layout = Layout::failure(bytes.error);
    } else if (known != parsed.end() && known->second.text == *bytes.value) {
        layout = buildLayout(known->second.document, assetPath);
    } else {
        ParsedFile file{*bytes.value, {}};
        std::string error;
        // Text that does not parse is not stored, so an earlier entry stays and matches again if
        // the file returns to its old text.
        if (!parseJson(file.text, assetPath, file.document, error)) {
            layout = Layout::failure(error);
        } else {
            layout = buildLayout(file.document, assetPath);
            // Stored even when buildLayout reported a fault, since the JSON itself was good; the
            // same text then gives the same fault without parsing. The move must follow the build,
            // which reads file.document. Assigning by key replaces an older text of the same file.
            parsed[key] = std::move(file);
        }
    }
    return layout;
}

// A caller that wants to keep the widget must retain it or add it to a parent before the pool is
// drained.
Widget* loadLayout(const std::string& assetPath) {
    const Layout layout = readLayoutAsset(assetPath);
    if (!layout) {
        engine::log("UI: cannot load layout %s", layout.error.c_str());
        return nullptr;
    }
    // The widgets were made autoreleased; the pool keeps the root until the frame ends.
    return layout.value->get();
}

} // namespace engine::ui
