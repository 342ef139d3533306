/*
 * Builds the loading screen: a bordered frame around a banner picture, a progress bar running from
 * 0 to 36, and a centred version line. The constructor sets design sizes and pictures. Form_Load
 * then centres each part on the form's actual size and places the banner relative to the frame.
 */
#include "startup/frmprogress.h"

#include <string>

#include "pictures/picture_resource.h"
#include "version.h"

namespace startup {

// For example, VersionLine(1, 2, 3) gives "Bimbleboo 1.2.3  -  free for every family, made by the
// Bimbleboo developers".
std::string VersionLine(int major, int minor, int revision) {
  return "Bimbleboo " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision) +
         "  -  free for every family, made by the Bimbleboo developers";
}

frmprogress::frmprogress(ui::Application& app) : ui::Form(app, "frmprogress") {
  SetCaption("B");
  ProgressBar.SetBounds(2040, 600, 6135, 375);
  ProgressBar.SetRange(0, 36);
  ProgressBar.SetValue(0);
  imgsplash.SetPicture(pictures::LoadWindowPicture(app, "splash_placeholder"));
  imgsplash.SetBounds(1485, 1680, 7365, 2040);
  lblSplash.SetBounds(1680, 3840, 6975, 375);
  lblSplash.SetCentred(true);
  splashshape.SetBounds(1440, 360, 7455, 3855);
  splashshape.SetBorderWidth(3);
  splashshape.SetBorderColor(ui::Color{0x80, 0x80, 0x80});
  AddControl(ProgressBar);
  AddControl(imgsplash);
  AddControl(lblSplash);
  AddControl(splashshape);
}

void frmprogress::Form_Load() {
  const double SW = Width(), SH = Height();
  lblSplash.SetCaption(VersionLine(BB_VERSION_MAJOR, BB_VERSION_MINOR, BB_VERSION_REVISION));
  lblSplash.SetLeft(SW / 2 - lblSplash.Width() / 2);
  splashshape.SetLeft(SW / 2 - splashshape.Width() / 2);
  ProgressBar.SetLeft(SW / 2 - ProgressBar.Width() / 2);
  splashshape.SetTop(SH / 2 - splashshape.Height() / 2);
  // The bar sits 1500 above the centred position, near the top of the frame.
  ProgressBar.SetTop(SH / 2 - ProgressBar.Height() / 2 - 1500);
  // Measured from the bar's height, not the label's: that is where the line has always stood.
  lblSplash.SetTop(SH / 2 - ProgressBar.Height() / 2 + 1700);
  // Depends on the frame's final Top and Left, so it must follow the frame's centring above.
  imgsplash.SetTop(splashshape.Top() + 1020);
  imgsplash.SetLeft(splashshape.Left() + 45);
}

}  // namespace startup
