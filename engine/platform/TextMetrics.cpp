#include "engine/platform/TextMetrics.h"

#include <algorithm>

namespace engine {

Size estimateTextSize(const std::string& text, float fontSize) {
    float widest = 0, width = 0;
    int lines = text.empty() ? 0 : 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
        } else if (byte < 0x80) {
            width += 0.55f * fontSize;
        } else if (byte >= 0xc0) {
            // The first byte of a multi-byte character (CJK and the like): a full em.
            width += fontSize;
        }
    }
    widest = std::max(widest, width);
    return {widest, 1.2f * fontSize * static_cast<float>(lines)};
}

} // namespace engine
