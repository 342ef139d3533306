#pragma once
#include <cstdint>
#include <string>

#include "ui/control_array.h"
#include "ui/form.h"
#include "ui/image.h"

namespace startup {

// What the language chooser asks of the play screen.
class ChooserHost {
 public:
  virtual ~ChooserHost() = default;
  // Puts the British English z into the picture catalogue.
  virtual void PutBritishVariant() = 0;
  // Shows the play screen.
  virtual void ShowPlayScreen() = 0;
};

// The language chooser: two flag buttons that light up under the pointer,
// and a quit picture.
class frmCountry : public ui::Form {
 public:
  frmCountry(ui::Application& app, ChooserHost& host);

  ui::Image lblquit{"lblquit"};
  ui::ControlArray<ui::Image> Country{"Country", 0, 1};

  // "UK" or "US" once a flag was clicked; empty before.
  const std::string& LanguageChoice() const { return Tag(); }
  std::int16_t LastHoverIndex = 0;

  void Country_MouseMove(std::int16_t index, int button, int shift, double x, double y);
  void Country_Click(std::int16_t index);
  void lblquit_Click();

  // How many pictures this form has loaded; for tests.
  int PicturesLoaded() const { return picturesLoaded_; }

 protected:
  void Form_Load() override;

 private:
  ui::PicturePtr LoadPictureResource(std::int16_t id);
  ChooserHost& host_;
  int picturesLoaded_ = 0;
};

}  // namespace startup
