#include "apps/harness/Extensions.h"

#include "apps/harness/BattleScript.h"
#include "apps/harness/Harness.h"
#include "apps/harness/HintScript.h"
#include "apps/harness/HudScript.h"
#include "apps/harness/OverlayScript.h"
#include "apps/harness/ScreenScript.h"
#include "apps/harness/StoreDump.h"

// Each part of the game that the scripts can see adds its install call here, one line each.
void installHarnessExtensions(Harness& harness) {
    installStoreDump(harness);
    installBattleScript(harness);
    installScreenScript(harness);
    installHudScript(harness);
    installOverlayScript(harness);
    installHintScript(harness);
}
