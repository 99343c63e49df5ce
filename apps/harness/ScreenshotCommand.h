#pragma once

class Harness;

// The script command `screenshot FILE`: writes the current frame as a PNG file.
void installScreenshotCommand(Harness& harness);
