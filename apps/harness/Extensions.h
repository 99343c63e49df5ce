#pragma once

class Harness;

// Adds the game's own dump sections, script commands and `until` conditions to a new harness.
void installHarnessExtensions(Harness& harness);
