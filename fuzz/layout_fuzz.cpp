// The layout loader, and the animations of a layout it accepts played through once.
#include "engine/base/AutoreleasePool.h"
#include "engine/ui/LayoutAnimation.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Widget.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto layout = engine::ui::readLayout(fuzz::text(data, size), "UI/fuzz/fuzz.json");
    if (layout)
        for (const auto& animation : (*layout.value)->getLayoutAnimations())
            for (float t : {0.0f, 0.5f * animation->getTotalTime(), animation->getTotalTime()})
                animation->applyAt(t);
    layout.value.reset();
    engine::AutoreleasePool::instance().drain();
    return 0;
}
