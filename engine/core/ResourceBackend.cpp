/*
 * Keeps the installed backend and the two folders in one function-local static, and joins image
 * names to the folder their source selects. While a folder is unset, accepted names come back
 * unchanged.
 */
#include "engine/core/ResourceBackend.h"

namespace engine {
namespace {

struct ResourceState {
    // Borrowed: nothing here deletes it.
    ResourceBackend* backend = nullptr;
    std::string resources, documents;
};

ResourceState& state() {
    static ResourceState s;
    return s;
}

}  // namespace

void setResourceBackend(ResourceBackend* b) { state().backend = b; }
ResourceBackend* resourceBackend() { return state().backend; }

void setFolders(const std::string& resources, const std::string& documents) {
    state().resources = resources;
    state().documents = documents;
}

std::string resolveImagePath(const std::string& name, Source source) {
    if (name.empty() || name.find('\0') != std::string::npos) return {};
    if (name[0] == '/' || name[0] == '\\') return {};
    if (name.size() >= 2 && name[1] == ':') return {};  // a drive letter
    std::size_t start = 0;
    // Looks at each piece between slashes of either kind, so "a/../b" is refused while "a..b"
    // passes. The last piece puts start past size(), which ends the loop.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return {};
        start = end + 1;
    }
    const std::string& folder = source == Source::resources ? state().resources : state().documents;
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

}  // namespace engine
