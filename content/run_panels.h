// content/run_panels.h
// The panels around a run that the player opens between jumps and runs: the pause panel (its
// control in the HUD, and the back key), the way back to the menu, the rewarded-advertisement
// screen, the new-record badge and the run's figures on the failure panel.
#pragma once

struct 场景上下文;

void buildRunPanels(场景上下文& s);  // pause control and panel, advertisement screen, record badge

namespace run_panels {
void openMenu();           // the control panel, as on launch; the next run starts from its play control
void openAdvertisement();  // the rewarded-advertisement stand-in: five seconds, then five hearts
void showRunFigures();     // the failure panel's score, record and new-record line
}  // namespace run_panels
