// Bimbleboo: a full-screen picture-and-sound keyboard game for babies and toddlers.
#include <SDL_main.h>  // on Windows SDL supplies WinMain, which calls this main

#include <cstdio>
#include <memory>
#include <optional>

#include "assets/resources.h"
#include "grownup/run.h"
#include "media/audio_device.h"
#include "media/chunk_backend.h"
#include "media/stream_backend.h"
#include "platform/memory.h"
#include "platform/only_copy.h"
#include "play/form1.h"
#include "startup/command_line.h"
#include "ui/application.h"
#include "ui/watchdog.h"

int main(int argc, char** argv) {
  // An option is answered before anything starts: no window, no sound, no one-copy
  // guard. The grown-up's window is such a separate start, never reached from the game.
  if (const std::optional<int> code = startup::AnswerCommandLine(argc, argv, &grownup::RunMakeItYours)) return *code;
  platform::KeepMemoryCompact();
  ui::Application app;
  // A second start only brings the first copy forward: it opens nothing and
  // leaves the keyboard, the sound and the screen to the copy that runs.
  if (!platform::ClaimOnlyCopy([] { ui::Application::AskToFront(); })) return 0;
  // A game that stops answering must not keep the keyboard and the screen.
  ui::Watchdog watchdog;
  app.Watch(watchdog);
  std::string error;
  if (!app.Open(error)) {
    std::fprintf(stderr, "bimbleboo: %s\n", error.c_str());
    return 1;
  }
  app.SetFontData(assets::DefaultFont());
  media::AudioDevice audio;  // without a sound card the game plays silently
  std::unique_ptr<play::Form1> form1;
  // Errors end the game through the fatal path; the event loop catches a
  // handler's own, so its clean-ups run while the screens still exist.
  app.Guarded([&] {
    play::Players players{std::make_unique<media::MMControl>(std::make_unique<media::ChunkBackend>(0)),
                          std::make_unique<media::MMControl>(std::make_unique<media::ChunkBackend>(1)),
                          std::make_unique<media::MMControl>(std::make_unique<media::StreamBackend>())};
    form1 = std::make_unique<play::Form1>(app, std::move(players));
  });
  app.OnClose([&form1] {
    std::int16_t cancel = 0;
    form1->Form_Unload(cancel);
  });
  app.Guarded([&] {
    form1->Load();
    // The start-up window appears behind the chooser its load step opened.
    app.ShowFormBelow(*form1);
  });
  app.Run();
}
