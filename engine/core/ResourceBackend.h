#pragma once
// Where images are looked up, and the platform's measure of texts and images. The core calls it;
// the platform layer (or a test) installs it.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Text;

// Where an image file is looked up. Names never leave these folders.
enum class Source { resources, documents };

// Measurement and image metadata come from the platform layer (fonts, image decoding). Tests may
// install a fake.
class ResourceBackend {
  public:
    virtual ~ResourceBackend() = default;
    // Natural size of an image file, none when it cannot be loaded. The path is already resolved
    // and checked to lie inside its folder.
    virtual std::optional<Size> imageSize(const std::string& resolvedPath) = 0;
    // Size of a text object as it will be drawn (wrapping at boxWidth when set).
    virtual Size measureText(const Text& text) = 0;
    // Where its glyphs land, in the text's local box (content units); none when unknown.
    virtual std::optional<Bounds> textInk(const Text&) { return std::nullopt; }
};
void setResourceBackend(ResourceBackend* backend);
ResourceBackend* resourceBackend();

// Resolves an image name inside the resource or documents folder; empty when the name would leave it
// ("..", an absolute path, a NUL byte).
std::string resolveImagePath(const std::string& name, Source source);
void setFolders(const std::string& resources, const std::string& documents);

}  // namespace engine
