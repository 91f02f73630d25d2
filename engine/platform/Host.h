#pragma once
// What differs between the hosts the platform runs on (a desktop, a browser page): choosing the
// video driver, the window's first size and the real-time frame loop. Each host has its own file.
#include <string>

namespace engine::platform::host {

// Before the video starts. False with a message when this host has no display to open.
bool prepareVideo(std::string& error);
// The window's first size, given the wanted screen size in pixels.
void fitWindow(int& width, int& height);

}  // namespace engine::platform::host
