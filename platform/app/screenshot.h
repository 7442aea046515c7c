// platform/app/screenshot.h
// Reads back the current framebuffer and writes it as a PNG.
#pragma once

#include <string>

bool writeScreenshot(const std::string& path, int width, int height, std::string& error);
