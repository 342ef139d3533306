#include <limits>
#include <stdexcept>

#include "platform/cursor.h"
#include "platform/input_block.h"
#include "platform/window_icon.h"
#include "play/form1.h"
#include "ui/application.h"
#include "ui/twips.h"

namespace play {

bool Form1::SetCursorPosition(ui::Form& Window, std::int32_t xPos, std::int32_t yPos) {
  ui::Application& app = Window.App();
  auto x = ui::RoundHalfEven(xPos / app.TwipsPerPixelX());
  auto y = ui::RoundHalfEven(yPos / app.TwipsPerPixelY());
  constexpr auto lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  if (x < lo || x > hi || y < lo || y > hi) return false;
  platform::Point point{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
  platform::ClientToScreen(app.Window(), point);
  return platform::SetCursorPos(point.x, point.y);
}

// Counted in 96-per-inch pixels whatever the desktop's scale: a screen of 720
// pixels at 150 % is a 480-pixel screen to the shrink rule, as it always was
// to a program that left the scaling to the system.
std::string Form1::ScreenResolution() const {
  auto h = ui::RoundHalfEven(App().ScreenHeight());
  auto t = static_cast<std::int64_t>(ui::kTwipsPer96DpiPixel);
  auto p = h / t;
  if (p > std::numeric_limits<std::int16_t>::max()) throw std::overflow_error("screen height out of range");
  return std::to_string(p);
}

// Nothing reaches the game for 600 ms; timers and painting go on meanwhile.
void Form1::ProcBlockInput() {
  platform::BlockInput(true);
  App().PumpFor(600);
  App().DoEvents();
  platform::BlockInput(false);
}

void Form1::SetIcon(ui::Form& Window, const std::string& sIconResName, bool bSetAsAppIcon) {
  platform::SetIcon(Window.App().Window(), sIconResName.c_str(), bSetAsAppIcon);
}

}  // namespace play
