#pragma once

// The z-order of the prompts, shops and panels that a screen or a level opens over itself.
inline constexpr int kOverlayZOrder = 99;
