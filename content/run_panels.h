// content/run_panels.h
// Builds the panels around a run that the player opens between jumps and runs: the pause panel and
// its HUD control, the rewarded-advertisement screen and the new-record badge, all kept in order by
// the run's 局面显示 (game/run_screens.h).
#pragma once

struct 场景上下文;
class 局面显示;

void buildRunPanels(场景上下文& s);  // pause control and panel, advertisement screen, record badge

namespace run_panels {
// The scene's 局面显示 for a control to call; null (and a line logged) when the scene has none.
局面显示* screens();
}  // namespace run_panels
