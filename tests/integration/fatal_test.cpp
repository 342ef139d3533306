// The fatal path: an error raised in a handler ends the game with its message
// and exit code 1, after the clean-ups ran while the screens still existed.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include "game_fixture.h"
#include "lockdown/keyboard_hook.h"

namespace {

using testing_support::Game;

class FatalPath : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// A clean-up after the game's own, telling on stderr what it finds.
void ReportAtTheEnd(Game& g) {
  g.app.OnFatal([&g] {
    ui::Form* top = g.app.TopForm();
    std::fprintf(stderr, "filter %s, %s on top\n", lockdown::KeyBoardHook::HookHandle == 0 ? "removed" : "installed",
                 top ? top->Name().c_str() : "nothing");
  });
}

void Type(Game& g, std::int16_t code) {
  ui::InputEvent e;
  e.kind = ui::InputKind::Text;
  e.chars = {code};
  g.app.Dispatch(e);
}

struct HandlerCase {
  const char* name;
  std::function<void(Game&)> fail;  // makes a handler raise "broken" and runs it
};

TEST_F(FatalPath, AHandlersErrorEndsTheGameAfterTheCleanUps) {
  const HandlerCase cases[] = {
      {"key press",
       [](Game& g) {
         g.form->txtdummy.KeyPress = [](std::int16_t&) { throw std::runtime_error("broken"); };
         Type(g, 'c');
       }},
      {"timer tick",
       [](Game& g) {
         g.form->Timer1.Tick = [] { throw std::runtime_error("broken"); };
         g.clock.Sleep(1000);
         g.app.DoEvents();
       }},
      {"click",
       [](Game& g) {
         g.form->lblmute.Click = [] { throw std::runtime_error("broken"); };
         ui::InputEvent e;
         e.x = (g.form->lblmute.Left() + 100) / 15;
         e.y = (g.form->lblmute.Top() + 100) / 15;
         e.button = ui::kLeftButton;
         e.kind = ui::InputKind::MouseDown;
         g.app.Dispatch(e);
         e.kind = ui::InputKind::MouseUp;
         g.app.Dispatch(e);
       }},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          Game g(1024, 768);
          g.form->frmCountry().Country_Click(1);
          ReportAtTheEnd(g);
          c.fail(g);
        },
        ::testing::ExitedWithCode(1), "bimbleboo: broken\nfilter removed, Form1 on top\n");
  }
}

TEST_F(FatalPath, ACleanUpThatFailsEndsTheGameOnceWithTheOthersRun) {
  EXPECT_EXIT(
      {
        Game g(1024, 768);
        g.app.OnFatal([] { throw std::runtime_error("clean-up raised"); });
        ReportAtTheEnd(g);
        g.app.Fatal("first");
      },
      ::testing::ExitedWithCode(1), "^bimbleboo: first\nfilter removed, frmCountry on top\n$");
  EXPECT_EXIT(
      {
        Game g(1024, 768);
        g.app.OnFatal([&g] { g.app.Fatal("again"); });
        g.app.Fatal("first");
      },
      ::testing::ExitedWithCode(1), "^bimbleboo: first\nbimbleboo: again\n$");
}

// The window system's close (log-off, shut-down) runs the play screen's
// unload step, which ends the game with exit code 0.
using Ending = FatalPath;
TEST_F(Ending, TheWindowSystemsCloseEndsTheGameThroughTheUnloadStep) {
  EXPECT_EXIT(
      {
        std::string error;
        Game g(error);
        g.app.OnClose([&g] {
          std::fprintf(stderr, "unloading\n");
          std::int16_t cancel = 0;
          g.form->Form_Unload(cancel);
        });
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        g.app.DoEvents();
      },
      ::testing::ExitedWithCode(0), "unloading");
}

}  // namespace
