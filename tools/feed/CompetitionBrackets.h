#pragma once
// The knock-out pictures of other competitions that a tournament folder may carry beside its own
// (brackets.json: a competition's name and its knock-out matches under the file name the app
// stores the picture as), drawn by the open-data drawer and served from the tournament's picture
// folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace feed {

inline constexpr const char* kCompetitionBracketsFile = "brackets.json";
// A picture named FILE is served at this folder followed by FILE.
inline constexpr const char* kPicturesFolder = "/Apps/Plazoleta/";

struct CompetitionBracket {
    std::string file;  // "img_sudamericana.png"
    std::string svg;
};

// "img_" and lower-case letters, digits or underscores, then ".png"; never the tournament's own
// picture name. The only names a folder may give, so a picture stays a plain file of its folder.
bool isCompetitionPictureName(std::string_view name);

// Empty when the folder has no brackets.json; none, with the reason, when that file cannot be read.
std::optional<std::vector<CompetitionBracket>> competitionBrackets(const std::filesystem::path& dir,
                                                                   std::string& error);

}  // namespace feed
