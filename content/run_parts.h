// content/run_parts.h
// The run's part of the main scene, in pieces: the ball, the camera rig, the HUD, and the overlay
// with the failure panel. Each piece wires its objects into the controller.
#pragma once

struct 场景上下文;

void buildBall(
    场景上下文& s);  // ball, its model, body scaling, spin, sounds, effects (content/run_content.cpp)
void buildGhost(场景上下文& s);  // the best run's faint ball beside the player's (content/run_content.cpp)
void buildCameraRig(
    场景上下文& s);  // marker, camera parent following it, camera, jump sound (content/run_content.cpp)
void buildHud(场景上下文& s);  // level, energy and score texts, bars, coins and hearts (content/run_hud.cpp)
void buildFailureScreens(
    场景上下文& s);  // overlay with its play control, failure panel (content/run_hud.cpp)
