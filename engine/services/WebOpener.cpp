// Addresses opened from a page: a new tab (or the mail program for mailto:), never this page.
#include <emscripten.h>

#include "engine/core/Run.h"
#include "engine/services/SystemOpener.h"

namespace engine::device::system {
namespace {

EM_JS(void, pageOpen, (const char* address), { window.open(UTF8ToString(address), "_blank", "noopener"); });

}  // namespace

bool opensByDefault() { return !runOptions().headless; }

void open(std::string, const std::string& address) { pageOpen(address.c_str()); }

}  // namespace engine::device::system
