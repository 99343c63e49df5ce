/*
 * Turns the text of a sprite sheet into a list of named frames, or into a single error.
 * loadSpriteSheet() first settles the picture's path from the top-level fields, then passes each
 * entry to readFrame() and stamps that path on the result. Work stops at the first faulty frame,
 * and the frames already read are dropped with it. Whether a frame fits inside its picture is not
 * tested here, since only the sheet's text is at hand.
 */
#include "engine/scene/SpriteSheet.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Plist.h"

namespace engine {
namespace {

// A dot counts only after the last slash: "ui/path.plist" gives "ui/path.png", while "ui.v2/path"
// gives "ui.v2/path.png".
std::string withPngExtension(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

std::optional<SpriteFrame> readFrame(const PlistEntry& entry, const std::string& fileName,
                                     std::string& error) {
    const PlistDict* dict = entry.value.asDict();
    if (!dict) {
        error = fileName + ":" + std::to_string(entry.value.line) + ": frame '" + entry.key +
                "' must be a dict, not " + entry.value.kindName();
        return std::nullopt;
    }
    PlistFields f(*dict, entry.value.line, fileName, "frame '" + entry.key + "'");
    SpriteFrame frame;
    frame.rect = {static_cast<float>(f.number("x")), static_cast<float>(f.number("y")),
                  static_cast<float>(f.number("width")), static_cast<float>(f.number("height"))};
    frame.rotated = f.boolean("rotated", false);
    const Size shown = frame.rotated ? Size(frame.rect.size.height, frame.rect.size.width) : frame.rect.size;
    frame.offset = {static_cast<float>(f.number("offsetX", 0)), static_cast<float>(f.number("offsetY", 0))};
    // A source size left out defaults to the shown size, so on that axis the fit check below
    // accepts no offset but 0.
    frame.originalSize = {static_cast<float>(f.number("sourceWidth", shown.width)),
                          static_cast<float>(f.number("sourceHeight", shown.height))};
    // Each check runs only while f is still ok, so values that failed to read are not judged and
    // an earlier fault is not followed by another.
    if (f.ok() && (frame.rect.origin.x < 0 || frame.rect.origin.y < 0))
        f.fail("x and y must not be negative");
    if (f.ok() && (frame.rect.size.width <= 0 || frame.rect.size.height <= 0))
        f.fail("width and height must be positive");
    // Sizes are compared as shown, not as stored: a rotated 20x50 rect shows 50x20, so with
    // offsetX 10 it needs a sourceWidth of at least 60.
    if (f.ok() && (frame.offset.x < 0 || frame.offset.y < 0 ||
                   frame.offset.x + shown.width > frame.originalSize.width ||
                   frame.offset.y + shown.height > frame.originalSize.height))
        f.fail("the trimmed picture at the offset does not fit inside sourceWidth x sourceHeight");
    if (!f.ok()) {
        error = f.error();
        return std::nullopt;
    }
    return frame;
}

} // namespace

// "ui/path.plist" and "a.png" give "ui/a.png"; a sibling path without a folder leaves the name as
// it is.
std::string assetPathBeside(const std::string& siblingPath, const std::string& name) {
    const std::size_t slash = siblingPath.rfind('/');
    return slash == std::string::npos ? name : siblingPath.substr(0, slash + 1) + name;
}

LoadResult<SpriteSheet> loadSpriteSheet(std::string_view bytes, const std::string& fileName) {
    LoadResult<PlistValue> plist = parsePlist(bytes, fileName);
    if (!plist)
        return LoadResult<SpriteSheet>::failure(plist.error);
    const PlistDict* root = plist.value->asDict();
    if (!root)
        return LoadResult<SpriteSheet>::failure(fileName + ": the property list must hold a dict, not " +
                                                std::string(plist.value->kindName()));
    PlistFields top(*root, plist.value->line, fileName, "sheet");
    SpriteSheet sheet;
    const std::string texture = top.string("texture", "");
    sheet.texture = texture.empty() ? withPngExtension(fileName) : assetPathBeside(fileName, texture);
    // The joined path is tested, so the sheet's own folder is covered as well as its texture
    // field.
    if (top.ok() && !FileUtils::isSafeAssetPath(sheet.texture))
        top.fail("texture '" + texture + "' must be a relative path without '..'");
    const PlistDict* frames = top.dict("frames");
    // A fault in the path or in the top-level fields ends here, before frames is dereferenced.
    if (!top.ok())
        return LoadResult<SpriteSheet>::failure(top.error());
    for (const PlistEntry& entry : *frames) {
        std::string error;
        std::optional<SpriteFrame> frame = readFrame(entry, fileName, error);
        if (!frame)
            return LoadResult<SpriteSheet>::failure(error);
        frame->texture = sheet.texture;
        sheet.frames.emplace_back(entry.key, std::move(*frame));
    }
    return {std::move(sheet), {}};
}

} // namespace engine
