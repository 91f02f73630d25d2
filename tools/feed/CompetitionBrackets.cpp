/*
 * Reads a tournament folder's list of extra knock-out pictures and draws each one as SVG. A folder
 * without the list gives an empty vector; otherwise the first entry that breaks a rule ends the
 * read with no vector and the reason in error, so the caller gets the complete set or nothing.
 */
#include "tools/feed/CompetitionBrackets.h"

#include <set>

#include "tools/feed/Importer.h"
#include "tools/feed/Tournament.h"

namespace feed {

bool isCompetitionPictureName(std::string_view name) {
    constexpr std::string_view prefix = "img_", suffix = ".png";
    // Prefix and suffix take 8 characters together, so img_.png fails here and the shortest name
    // that can pass has 9.
    if (name == kImageFile || name.size() <= prefix.size() + suffix.size()) return false;
    if (!name.starts_with(prefix) || !name.ends_with(suffix)) return false;
    for (char c : name.substr(prefix.size(), name.size() - prefix.size() - suffix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::optional<std::vector<CompetitionBracket>> competitionBrackets(const std::filesystem::path& dir,
                                                                   std::string& error) {
    const std::filesystem::path path = dir / kCompetitionBracketsFile;
    std::vector<CompetitionBracket> brackets;
    if (!std::filesystem::exists(path)) return brackets;
    std::string text;
    if (!readFile(path, text)) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    // With exceptions off, broken JSON comes back as a discarded value, which is no object and so
    // ends in the error below.
    const Json document = Json::parse(text, nullptr, false);
    const Json* list = document.is_object() && document.contains("brackets") ? &document["brackets"] : nullptr;
    if (!list || !list->is_array()) {
        error = path.string() + " has no \"brackets\" array";
        return std::nullopt;
    }
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = path.string() + ": brackets[" + std::to_string(i) + "]";
        std::string file = entry.is_object() ? stringOr(entry, "file") : std::string();
        std::string competition = entry.is_object() ? stringOr(entry, "competition") : std::string();
        // A name is added only after it passes the check, and insert reports a repeat through
        // second, so two entries cannot share a file.
        if (!isCompetitionPictureName(file) || !names.insert(file).second) {
            error = where + ": \"file\" wants a picture name of its own like img_cup.png";
            return std::nullopt;
        }
        if (competition.empty() || !entry.contains("fixtures") || !entry["fixtures"].is_array()) {
            error = where + " wants a \"competition\" and its \"fixtures\"";
            return std::nullopt;
        }
        try {
            brackets.push_back({file, openBracketSvg(Json{{"fixtures", entry["fixtures"]}}, competition)});
        } catch (const Json::exception& e) {
            error = where + ": " + e.what();
            return std::nullopt;
        }
    }
    return brackets;
}

}  // namespace feed
