/*
 * Opens an ordinary 1000 by 672 window, then the sound output and the microphone. It builds the
 * Make it yours window on the own folder, with two players on mixer channels of their own, and
 * runs the event loop; closing calls the window's unload handler.
 */
#include "grownup/run.h"

#include <cstdio>
#include <memory>
#include <string>

#include "assets/resources.h"
#include "grownup/frm_make_it_yours.h"
#include "media/audio_device.h"
#include "media/chunk_backend.h"
#include "platform/own_folder.h"
#include "ui/application.h"

namespace grownup {

int RunMakeItYours() {
  ui::Application app;
  std::string error;
  if (!app.OpenOrdinary(error, "Make it yours - Bimbleboo", 1000, 672)) {
    std::fprintf(stderr, "bimbleboo: %s\n", error.c_str());
    return 1;
  }
  app.SetFontData(assets::DefaultFont());
  media::AudioDevice audio;  // hearing back needs it; without one the window still works
  media::Microphone mic;
  std::unique_ptr<frmMakeItYours> form;
  app.Guarded([&] {
    // Channels 0 and 1 keep the letters and words players from halting each other's sound.
    Players players{std::make_unique<media::MMControl>(std::make_unique<media::ChunkBackend>(0)),
                    std::make_unique<media::MMControl>(std::make_unique<media::ChunkBackend>(1))};
    form = std::make_unique<frmMakeItYours>(app, platform::OwnFolder(), std::move(players), mic);
    form->Show();
  });
  app.OnClose([&form] {
    std::int16_t cancel = 0;
    form->Form_Unload(cancel);
  });
  app.Run();
}

}  // namespace grownup
