#pragma once
#include <cstdint>

#include "ui/application.h"
#include "ui/picture.h"

namespace pictures {

// Decodes a numbered picture built into the program. Every call decodes
// afresh; the texture is made at once so that showing the picture later
// costs no upload. An unknown number or undecodable data raises ui::PictureError.
ui::PicturePtr LoadPictureResource(ui::Application& app, std::int16_t id);

// Decodes a numbered picture without making its texture; safe on any thread.
ui::PicturePtr DecodePictureResource(std::int16_t id);

// A picture drawn into one of the windows, by name; raises like the above.
ui::PicturePtr LoadWindowPicture(ui::Application& app, const char* name);

}  // namespace pictures
