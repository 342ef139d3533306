// The desktop's file dialog, with stand-ins for zenity and kdialog on PATH.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_dialog.h"

namespace {

namespace fs = std::filesystem;

// Each test runs with PATH set to a fresh folder, so the only programs found there are the ones
// StandIn writes; TearDown restores the saved PATH and deletes the folder.
class FileDialog : public ::testing::Test {
 protected:
  // The folder name includes the process id, so separate test processes never share it.
  fs::path bin = fs::temp_directory_path() / ("bb-dialog-" + std::to_string(::getpid()));
  // Saved before SetUp replaces PATH; an unset PATH is restored as empty.
  std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  void SetUp() override {
    fs::create_directories(bin);
    setenv("PATH", bin.c_str(), 1);  // only the stand-ins, and the shell's own commands
  }
  void TearDown() override {
    setenv("PATH", path.c_str(), 1);
    fs::remove_all(bin);
  }
  // A dialog program that prints `answer` and ends with `status`, and notes how it was asked.
  void StandIn(const std::string& name, const std::string& answer, int status) {
    const fs::path program = bin / name;
    // The script writes its arguments to the file asked, prints the answer on one line, and exits
    // with the status. The single quotes keep spaces such as those in 'my cat.jpg' together.
    std::ofstream(program) << "#!/bin/sh\necho \"$@\" > " << (bin / "asked").string() << "\nprintf '%s\\n' '" << answer
                           << "'\nexit " << status << "\n";
    ::chmod(program.c_str(), 0755);
  }
  std::string Asked() const {
    std::ifstream in(bin / "asked");
    std::string line;
    std::getline(in, line);
    return line;
  }
};

// With only kdialog present, kdialog is used; once zenity is also written, the next call goes to
// zenity, so zenity wins when both exist.
TEST_F(FileDialog, ThePhotoChosenInZenityOrElseKdialog) {
  std::string problem;
  StandIn("kdialog", "/home/me/Pictures/ball.png", 0);
  EXPECT_EQ(platform::ChoosePhoto("A photo for key B", problem), fs::path("/home/me/Pictures/ball.png"));
  EXPECT_NE(Asked().find("--getopenfilename"), std::string::npos) << Asked();
  StandIn("zenity", "/home/me/Pictures/my cat.jpg", 0);
  EXPECT_EQ(platform::ChoosePhoto("A photo for key C", problem), fs::path("/home/me/Pictures/my cat.jpg"));
  EXPECT_NE(Asked().find("A photo for key C"), std::string::npos) << Asked();
  EXPECT_TRUE(problem.empty());
}

TEST_F(FileDialog, CancelledGivesNothingAndNoDialogSaysWhy) {
  std::string problem;
  StandIn("zenity", "", 1);
  EXPECT_FALSE(platform::ChoosePhoto("A photo", problem));
  EXPECT_TRUE(problem.empty()) << "a cancel is no problem";
  // With no dialog program left on PATH, the call returns nothing and sets a problem that points
  // to dropping a photo instead.
  fs::remove(bin / "zenity");
  EXPECT_FALSE(platform::ChoosePhoto("A photo", problem));
  EXPECT_NE(problem.find("drop a photo"), std::string::npos) << problem;
}

}  // namespace
