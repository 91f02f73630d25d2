#pragma once
// Validation of fixtures and squads documents, each problem with its JSON path.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace feed {

enum class DocumentKind { Unknown, Fixtures, Squads };

struct Problem {
    std::string path;  // "$.fixtures[3].stage"
    std::string message;
};

struct CheckReport {
    DocumentKind kind = DocumentKind::Unknown;
    std::vector<Problem> problems;
    bool ok() const { return kind != DocumentKind::Unknown && problems.empty(); }
};

CheckReport checkDocument(std::string_view text);
CheckReport checkFile(const std::filesystem::path& path);

}  // namespace feed
