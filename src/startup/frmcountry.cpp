/*
 * Builds the language chooser: two flag images side by side around the form's centre, and a quit
 * picture in the top right corner. Hovering reloads both normal pictures and then the hovered
 * flag's own picture, but only when the hovered flag changes. A click stores "UK" or "US" in the
 * form's tag, asks the host for the British variant when it is "UK", shows the play screen and
 * hides the chooser.
 */
#include "startup/frmcountry.h"

#include "pictures/picture_resource.h"
#include "ui/application.h"

namespace startup {

frmCountry::frmCountry(ui::Application& app, ChooserHost& host) : ui::Form(app, "frmCountry"), host_(host) {
  SetCaption("B");
  lblquit.SetPicture(pictures::LoadWindowPicture(app, "chooser_quit"));
  lblquit.SetBounds(7440, 5040, 1065, 1050);
  // The designed flag pictures are the normal buttons.
  Country(0).SetPicture(pictures::LoadPictureResource(app, 300));
  Country(0).SetBounds(0, 0, 4470, 4950);
  Country(1).SetPicture(pictures::LoadPictureResource(app, 302));
  Country(1).SetBounds(4470, 0, 4470, 4950);
  AddControl(lblquit);
  AddControl(Country(1));
  AddControl(Country(0));
  lblquit.Click = [this] { lblquit_Click(); };
  for (std::int16_t i = 0; i <= 1; ++i) {
    Country(i).Click = [this, i] { Country_Click(i); };
    Country(i).MouseMove = [this, i](int b, int s, double x, double y) { Country_MouseMove(i, b, s, x, y); };
  }
}

void frmCountry::Form_Load() {
  const double W = Width(), H = Height();
  lblquit.SetTop(15);
  lblquit.SetLeft(W - lblquit.Width() - 15);
  LastHoverIndex = 10;  // no flag: the first movement over either one repaints
  Country(0).SetTop(H / 2 - Country(0).Height() / 2);
  Country(1).SetTop(H / 2 - Country(1).Height() / 2);
  // Flag 0 ends exactly at the middle and flag 1 starts there, so the pair stays centred as one
  // block.
  Country(0).SetLeft(W / 2 - Country(0).Width());
  Country(1).SetLeft(W / 2);
}

ui::PicturePtr frmCountry::LoadPictureResource(std::int16_t id) {
  // Every load is counted, so tests can check that moving over the same flag loads nothing.
  ++picturesLoaded_;
  return pictures::LoadPictureResource(App(), id);
}

void frmCountry::Country_MouseMove(std::int16_t index, int, int, double, double) {
  if (index != LastHoverIndex) {
    // Both are reset first, so the flag that was lit before goes back to its normal picture.
    Country(0).SetPicture(LoadPictureResource(300));
    Country(1).SetPicture(LoadPictureResource(302));
    if (index == 0) Country(0).SetPicture(LoadPictureResource(301));
    if (index == 1) Country(1).SetPicture(LoadPictureResource(303));
  }
  // Stored on every move, so later moves over the same flag skip the reload.
  LastHoverIndex = index;
}

void frmCountry::Country_Click(std::int16_t index) {
  SetTag(index == 0 ? "UK" : "US");
  if (LanguageChoice() == "UK") host_.PutBritishVariant();
  host_.ShowPlayScreen();
  Hide();
}

// Ends at once; the keyboard filter goes with the process.
void frmCountry::lblquit_Click() { App().End(0); }

}  // namespace startup
