#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Asks the user for a photo (JPEG or PNG) with the desktop's own file dialog
// and waits for the answer; none when cancelled. `problem` says why when the
// desktop has no dialog to ask with.
std::optional<std::filesystem::path> ChoosePhoto(const std::string& title, std::string& problem);

}  // namespace platform
