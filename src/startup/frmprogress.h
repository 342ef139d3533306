#pragma once
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/progress_bar.h"
#include "ui/shape.h"

namespace startup {

// The loading screen: a framed panel with the banner, a progress bar that
// the play screen's start-up advances once per picture, and the version line.
class frmprogress : public ui::Form {
 public:
  explicit frmprogress(ui::Application& app);

  ui::ProgressBar ProgressBar{"ProgressBar"};
  ui::Image imgsplash{"imgsplash"};
  ui::Label lblSplash{"lblSplash"};
  ui::Shape splashshape{"splashshape"};

 protected:
  void Form_Load() override;
};

// The version line: the program's name, its version as major.minor.revision
// and the maker's notice.
std::string VersionLine(int major, int minor, int revision);

}  // namespace startup
