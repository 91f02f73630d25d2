#pragma once
// Where a due notification is shown besides the log: the desktop's notification service, or the
// browser's notifications in a page. Each host has its own file.
#include <string>

namespace engine::notifications::system {

// Whether notifications are shown when the run does not say (setDesktopDelivery).
bool shownByDefault();
// Shows one; never makes the frame wait.
void show(const std::string& summary, const std::string& body);
// Something was just scheduled: a host that needs the user's leave to show notifications asks
// for it now, once.
void scheduled();

}  // namespace engine::notifications::system
