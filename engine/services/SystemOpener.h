#pragma once
// Where an accepted address goes: the desktop's opener program, or a new tab of the browser.
// Each host has its own file.
#include <string>

namespace engine::device::system {

// Whether addresses are opened when the run does not say (device::opener().enabled).
bool opensByDefault();
// Opens the address; program is the desktop's opener (device::opener().program).
void open(std::string program, const std::string& address);

}  // namespace engine::device::system
