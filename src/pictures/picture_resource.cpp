/*
 * Turns built-in picture data into decoded pictures. DecodePictureResource only decodes, so it can
 * run off the caller's thread. The two Load functions also have the application prepare the
 * texture. Empty data raises ui::PictureError naming what is missing.
 */
#include "pictures/picture_resource.h"

#include <string>

#include "assets/resources.h"

namespace pictures {

ui::PicturePtr DecodePictureResource(std::int16_t id) {
  auto bytes = assets::FindResource("Images", id);
  if (bytes.empty()) throw ui::PictureError("picture resource " + std::to_string(id) + " is missing");
  return ui::Picture::Decode(bytes);
}

ui::PicturePtr LoadPictureResource(ui::Application& app, std::int16_t id) {
  auto picture = DecodePictureResource(id);
  // Prepare runs on the caller's thread, after decoding.
  app.Prepare(*picture);
  return picture;
}

ui::PicturePtr LoadWindowPicture(ui::Application& app, const char* name) {
  auto bytes = assets::WindowPicture(name);
  if (bytes.empty()) throw ui::PictureError(std::string("window picture ") + name + " is missing");
  auto picture = ui::Picture::Decode(bytes);
  app.Prepare(*picture);
  return picture;
}

}  // namespace pictures
