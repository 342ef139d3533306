// The keyboard lock-down: the system key filter's decisions and life cycle,
// and the text box that never opens its context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fake_clock.h"
#include "lockdown/keyboard_hook.h"
#include "lockdown/menukey.h"
#include "platform/keyboard_hook.h"
#if BB_HAVE_X11
#include <X11/keysym.h>

#include "platform/x11_keys.h"
#endif
#include "platform/window_messages.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/input_event.h"
#include "ui/text_box.h"

namespace {

namespace hook = lockdown::KeyBoardHook;
namespace menu = lockdown::Menukey;

const std::set<std::uint32_t> kSwallowed = {17, 18, 91, 92, 93, 123, 162, 163};

// ---------------------------------------------------------------------------
// The system key filter, with a filter of another program installed before
// ours so that we can see what it hands on.

struct NextCall {
  int nCode;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  std::uint32_t vkCode;  // read while the record lives
};
std::vector<NextCall> nextCalls;
std::intptr_t nextResult = 0;

std::intptr_t NextFilter(int nCode, std::uintptr_t wParam, std::intptr_t lParam) {
  nextCalls.push_back({nCode, wParam, lParam, reinterpret_cast<platform::KBDLLHOOKSTRUCT*>(lParam)->vkCode});
  return nextResult;
}

class KeyBoardHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nextCalls.clear();
    nextResult = 77;
    next_ = platform::SetWindowsHookEx(platform::WH_KEYBOARD_LL, &NextFilter);
    ASSERT_NE(next_, 0);
  }
  void TearDown() override {
    hook::UnhookKeyboard();
    platform::UnhookWindowsHookEx(next_);
  }
  // One event through the whole chain, as the event pump runs it.
  bool Run(std::uint32_t vk, std::uintptr_t message = platform::WM_KEYDOWN) {
    platform::KBDLLHOOKSTRUCT record;
    record.vkCode = vk;
    return platform::RunKeyboardFilters(record, message);
  }
  platform::HookHandle next_ = 0;
};

TEST_F(KeyBoardHookTest, SwallowsExactlyTheListedCodesWhateverTheMessageAndFlags) {
  hook::HookKeyboard();
  const std::uintptr_t messages[] = {platform::WM_KEYDOWN, platform::WM_KEYUP, platform::WM_SYSKEYDOWN,
                                     platform::WM_SYSKEYUP};
  const std::uint32_t flagSets[] = {0, 0x01 /* extended */, 0x10 /* injected */, 0xB1 /* all, key up */};
  for (std::uint32_t vk = 0; vk <= 255; ++vk) {
    for (std::uintptr_t message : messages) {
      for (std::uint32_t flags : flagSets) {
        SCOPED_TRACE("vk " + std::to_string(vk) + " message " + std::to_string(message) + " flags " +
                     std::to_string(flags));
        nextCalls.clear();
        platform::KBDLLHOOKSTRUCT record{vk, 0x1D, flags, 1234, 0};
        const auto lParam = reinterpret_cast<std::intptr_t>(&record);
        std::intptr_t result = hook::KeyboardProc(platform::HC_ACTION, message, lParam);
        EXPECT_EQ(hook::HookEvent.vkCode, vk);
        EXPECT_EQ(hook::HookEvent.flags, flags);
        if (kSwallowed.count(vk)) {
          EXPECT_EQ(result, 1);
          EXPECT_TRUE(nextCalls.empty());
        } else {
          EXPECT_EQ(result, 77);  // the next filter's answer, unchanged
          ASSERT_EQ(nextCalls.size(), 1u);
          EXPECT_EQ(nextCalls[0].nCode, platform::HC_ACTION);
          EXPECT_EQ(nextCalls[0].wParam, message);
          EXPECT_EQ(nextCalls[0].lParam, lParam);
        }
      }
    }
  }
}

TEST_F(KeyBoardHookTest, HandsOnEveryCallWhoseCodeIsNotAction) {
  hook::HookKeyboard();
  hook::HookEvent = {};
  for (int nCode : {-1, 1, 2, 3, INT_MIN, INT_MAX}) {
    for (std::uint32_t vk : {91u, 162u, 123u, 65u}) {
      SCOPED_TRACE("nCode " + std::to_string(nCode) + " vk " + std::to_string(vk));
      nextCalls.clear();
      platform::KBDLLHOOKSTRUCT record{vk, 0, 0, 0, 0};
      const auto lParam = reinterpret_cast<std::intptr_t>(&record);
      EXPECT_EQ(hook::KeyboardProc(nCode, platform::WM_KEYUP, lParam), 77);
      ASSERT_EQ(nextCalls.size(), 1u);
      EXPECT_EQ(nextCalls[0].nCode, nCode);
      EXPECT_EQ(nextCalls[0].wParam, platform::WM_KEYUP);
      EXPECT_EQ(nextCalls[0].lParam, lParam);
      EXPECT_EQ(hook::HookEvent.vkCode, 0u);  // only an action call is recorded
    }
  }
}

TEST_F(KeyBoardHookTest, CtrlEscThroughTheChainLeavesAPlainEsc) {
  hook::HookKeyboard();
  nextResult = 0;
  EXPECT_TRUE(Run(162, platform::WM_KEYDOWN));
  EXPECT_FALSE(Run(27, platform::WM_KEYDOWN));
  EXPECT_FALSE(Run(27, platform::WM_KEYUP));
  EXPECT_TRUE(Run(162, platform::WM_KEYUP));
  ASSERT_EQ(nextCalls.size(), 2u);  // the other program saw the Esc and nothing else
  for (const NextCall& call : nextCalls) EXPECT_EQ(call.vkCode, 27u);
}

// Every sequence of installs (H) and removals (U) up to four long: after each
// step the handle says whether a filter is installed, a listed key is
// swallowed exactly then, and a removal leaves no second filter behind.
TEST_F(KeyBoardHookTest, InstallAndRemoveInEveryOrder) {
  for (int length = 1; length <= 4; ++length) {
    for (int bits = 0; bits < (1 << length); ++bits) {
      std::string steps;
      for (int i = 0; i < length; ++i) steps += (bits >> i) & 1 ? 'H' : 'U';
      SCOPED_TRACE(steps);
      platform::HookHandle previous = 0;
      for (char step : steps) {
        if (step == 'H') {
          hook::HookKeyboard();
          EXPECT_NE(hook::HookHandle, 0);
          EXPECT_NE(hook::HookHandle, previous);  // a fresh filter, not the old one
          previous = hook::HookHandle;
        } else {
          hook::UnhookKeyboard();
          EXPECT_EQ(hook::HookHandle, 0);
        }
        const bool installed = step == 'H';
        nextCalls.clear();
        nextResult = 0;
        EXPECT_EQ(Run(91), installed);
        EXPECT_EQ(nextCalls.size(), installed ? 0u : 1u);
        nextCalls.clear();
        EXPECT_FALSE(Run(65));
        EXPECT_EQ(nextCalls.size(), 1u);
      }
      hook::UnhookKeyboard();
    }
  }
}

// Windows calls the filter on the hook's own thread and, for keys the game
// itself receives, on the game's thread: what one thread copied must still be
// what it decides on after the other thread's call.
TEST_F(KeyBoardHookTest, EachThreadKeepsTheRecordItWasHanded) {
  nextResult = 0;
  hook::HookKeyboard();
  platform::KBDLLHOOKSTRUCT f12{123, 0x58, 0, 1, 0}, letter{65, 0x1E, 0, 2, 0};
  EXPECT_EQ(hook::KeyboardProc(platform::HC_ACTION, platform::WM_KEYDOWN, reinterpret_cast<std::intptr_t>(&f12)), 1);
  std::intptr_t otherResult = -1;
  std::uint32_t otherRecord = 0;
  std::thread gameThread([&] {
    otherResult =
        hook::KeyboardProc(platform::HC_ACTION, platform::WM_KEYDOWN, reinterpret_cast<std::intptr_t>(&letter));
    otherRecord = hook::HookEvent.vkCode;
  });
  gameThread.join();
  EXPECT_EQ(otherResult, 0);  // handed on
  EXPECT_EQ(otherRecord, 65u);
  EXPECT_EQ(hook::HookEvent.vkCode, 123u);
  EXPECT_EQ(hook::HookEvent.time, 1u);
}

TEST_F(KeyBoardHookTest, RemovalThatTheSystemRefusesStillClearsTheHandle) {
  hook::HookHandle = 4242;  // names no filter
  hook::UnhookKeyboard();
  EXPECT_EQ(hook::HookHandle, 0);
  nextResult = 0;
  EXPECT_FALSE(Run(91));
  EXPECT_EQ(nextCalls.size(), 1u);
}

#if BB_HAVE_X11
// On X the desktop is asked to hand the game exactly the keys the filter
// swallows, found by the key's symbol on the server's keyboard.
TEST_F(KeyBoardHookTest, OnXTheDesktopHoldsExactlyTheKeysTheFilterSwallows) {
  struct Case {
    unsigned long keysym;
    bool held;
  };
  const Case cases[] = {
      {XK_Control_L, true}, {XK_Control_R, true}, {XK_Super_L, true}, {XK_Super_R, true},
      {XK_Menu, true},      {XK_F12, true},       {XK_F11, false},    {XK_Alt_L, false},
      {XK_Alt_R, false},    {XK_Shift_L, false},  {XK_Escape, false}, {XK_Tab, false},
      {XK_a, false},        {XK_c, false},        {XK_0, false},      {XK_Hyper_L, false},
  };
  nextResult = 0;  // the other program's filter swallows nothing
  hook::HookKeyboard();
  for (const Case& c : cases) {
    SCOPED_TRACE("keysym " + std::to_string(c.keysym));
    EXPECT_EQ(platform::FiltersSwallowKeysym(c.keysym), c.held);
  }
  hook::UnhookKeyboard();
  EXPECT_FALSE(platform::FiltersSwallowKeysym(XK_F12));  // nothing held without the filter
}
#endif

// ---------------------------------------------------------------------------
// The text box without a context menu. The box's own procedure records what
// it receives and then does what a text box does.

struct Received {
  std::uint32_t msg;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};
std::vector<Received> received;

std::intptr_t OwnProc(ui::TextBox* box, std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  received.push_back({msg, wParam, lParam});
  ui::TextBox::DefaultWndProc(box, msg, wParam, lParam);
  return 1000 + msg;  // an answer of its own, to see it come back unchanged
}

class MenukeyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    menu::PreviousWndProc = nullptr;  // a fresh process: nothing subclassed yet
    received.clear();
    box_.SetWindowProc(&OwnProc);
    box_.ShowEditMenu = [this](ui::TextBox&) { ++menusShown_; };
    box_.KeyPress = [this](std::int16_t& code) { keys_.push_back(code); };
  }
  int Count(std::uint32_t msg) const {
    int n = 0;
    for (const Received& r : received) n += r.msg == msg;
    return n;
  }
  ui::TextBox box_{"txtdummy"};
  int menusShown_ = 0;
  std::vector<std::int16_t> keys_;
};

struct MenuRequest {
  const char* name;
  std::uint32_t msg;
  std::uintptr_t wParam;
  std::intptr_t lParam;
};
const MenuRequest kMenuRequests[] = {
    {"context-menu message", platform::WM_CONTEXTMENU, 7, 0x00200010},
    {"right button up", platform::WM_RBUTTONUP, 0, 0},
    {"application key", platform::WM_KEYDOWN, platform::VK_APPS, 0},
    {"Shift+F10", platform::WM_KEYDOWN, platform::VK_F10, ui::kShiftMask},
};

TEST_F(MenukeyTest, EveryMenuRequestReachesTheBoxAsOneNullMessageAndShowsNoMenu) {
  for (const MenuRequest& r : kMenuRequests) {
    SCOPED_TRACE(r.name);
    menu::PreviousWndProc = nullptr;
    box_.SetWindowProc(&OwnProc);
    menusShown_ = 0;
    box_.SendMessage(r.msg, r.wParam, r.lParam);
    EXPECT_EQ(menusShown_, 1) << "without the subclass the request opens the menu";

    menu::BlockContextMenu(box_, 0);
    received.clear();
    menusShown_ = 0;
    box_.SendMessage(r.msg, r.wParam, r.lParam);
    EXPECT_EQ(menusShown_, 0);
    EXPECT_EQ(Count(platform::WM_NULL), 1);
    EXPECT_EQ(Count(platform::WM_CONTEXTMENU), 0);
  }
}

TEST_F(MenukeyTest, OnlyTheMessageNumberOfAMenuRequestChanges) {
  menu::BlockContextMenu(box_, 0);
  EXPECT_EQ(box_.SendMessage(platform::WM_CONTEXTMENU, 7, 0x00200010), 1000 + platform::WM_NULL);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].msg, platform::WM_NULL);
  EXPECT_EQ(received[0].wParam, 7u);
  EXPECT_EQ(received[0].lParam, 0x00200010);
}

TEST_F(MenukeyTest, OtherMessagesPassUnchanged) {
  menu::BlockContextMenu(box_, 0);
  const Received messages[] = {
      {platform::WM_CHAR, 'c', 0},      {platform::WM_CHAR, 'Z', 0},    {platform::WM_CHAR, 13, 0},
      {platform::WM_CHAR, 0xE9, 0},     {platform::WM_KEYDOWN, 'C', 0}, {platform::WM_KEYUP, 'C', 0},
      {platform::WM_RBUTTONDOWN, 0, 0}, {platform::WM_NULL, 3, 4},      {0x0200 /* mouse move */, 1, 2},
  };
  for (const Received& m : messages) {
    SCOPED_TRACE(m.msg);
    received.clear();
    EXPECT_EQ(box_.SendMessage(m.msg, m.wParam, m.lParam), 1000 + static_cast<std::intptr_t>(m.msg));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].msg, m.msg);
    EXPECT_EQ(received[0].wParam, m.wParam);
    EXPECT_EQ(received[0].lParam, m.lParam);
  }
  // The key-press event sees each character as it was typed.
  EXPECT_EQ(keys_, (std::vector<std::int16_t>{'c', 'Z', 13, static_cast<std::int16_t>(0xE9)}));
  EXPECT_EQ(menusShown_, 0);
}

// Sequences of flags: 0 subclasses, anything else restores once something was saved.
TEST_F(MenukeyTest, BlockAndRestoreInEveryOrder) {
  const std::vector<std::vector<std::int16_t>> sequences = {
      {0}, {0, 0}, {0, 1}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {0, -1, 0, 0}, {1}, {-5}, {1, 0}, {1, 0, 0, 2},
  };
  for (const auto& flags : sequences) {
    std::string name;
    for (auto f : flags) name += std::to_string(f) + " ";
    SCOPED_TRACE(name);
    menu::PreviousWndProc = nullptr;
    box_.SetWindowProc(&OwnProc);
    bool subclassed = false;
    for (std::int16_t flag : flags) {
      menu::BlockContextMenu(box_, flag);
      if (flag == 0)
        subclassed = true;
      else if (menu::PreviousWndProc != nullptr)
        subclassed = false;
      EXPECT_EQ(box_.WindowProc(), subclassed ? &menu::NoMenuWndProc : &OwnProc);
    }
    // Saved once, and it is always the box's own procedure, never our own.
    bool anyZero = std::find(flags.begin(), flags.end(), 0) != flags.end();
    EXPECT_EQ(menu::PreviousWndProc, anyZero ? &OwnProc : nullptr);

    received.clear();
    menusShown_ = 0;
    box_.SendMessage(platform::WM_CONTEXTMENU, 0, -1);
    EXPECT_EQ(menusShown_, subclassed ? 0 : 1);
    EXPECT_EQ(Count(platform::WM_NULL), subclassed ? 1 : 0);
  }
}

// ---------------------------------------------------------------------------
// The filter and the toolkit together: a swallowed Ctrl changes nothing of the
// character that follows, as where the system never learns of it. Events are
// built as the window system's edge hands them on; no display is needed.

class SwallowedCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.box.KeyPress = [this](std::int16_t& code) { keys_.push_back(code); };
    form_.Show();
  }
  void TearDown() override { hook::UnhookKeyboard(); }
  void Key(ui::InputKind kind, int vk, int character, int shift, std::vector<std::int16_t> typed = {}) {
    ui::InputEvent e;
    e.kind = kind;
    e.vk = vk;
    e.character = character;
    e.shift = shift;
    e.capsLock = capsLock_;
    e.chars = std::move(typed);
    app_.Dispatch(e);
  }
  // Ctrl held around one key; `typed` is the text the window system typed for it, if any.
  std::vector<std::int16_t> CtrlAnd(int vk, int character, int shift = 0, std::vector<std::int16_t> typed = {}) {
    keys_.clear();
    Key(ui::InputKind::KeyDown, platform::VK_LCONTROL, 0, ui::kCtrlMask);
    Key(ui::InputKind::KeyDown, vk, character, shift | ui::kCtrlMask, std::move(typed));
    Key(ui::InputKind::KeyUp, vk, character, shift | ui::kCtrlMask);
    Key(ui::InputKind::KeyUp, platform::VK_LCONTROL, 0, 0);
    return keys_;
  }

  struct TestForm : ui::Form {
    explicit TestForm(ui::Application& app) : ui::Form(app, "Form1") { AddControl(box); }
    ui::TextBox box{"txtdummy"};
  };
  ui::Application app_;
  TestForm form_{app_};
  std::vector<std::int16_t> keys_;
  bool capsLock_ = false;
};

TEST_F(SwallowedCtrlTest, CtrlAndAKeyTypeWhatTheKeyTypesAlone) {
  hook::HookKeyboard();
  struct Case {
    const char* name;
    int vk, character, shift;
    bool capsLock;
    std::vector<std::int16_t> typed, expected;
  };
  const Case cases[] = {
      {"c", 'C', 'c', 0, false, {}, {'c'}},
      {"Shift+c", 'C', 'c', ui::kShiftMask, false, {}, {'C'}},
      {"c with Caps Lock", 'C', 'c', 0, true, {}, {'C'}},
      {"Shift+c with Caps Lock", 'C', 'c', ui::kShiftMask, true, {}, {'c'}},
      {"7", '7', '7', 0, false, {}, {'7'}},
      {"minus, its text ignored", 0xBD, '-', 0, false, {'-'}, {'-'}},
      {"Shift+1 as the window system typed it", '1', '1', ui::kShiftMask, false, {'!'}, {'!'}},
      {"Shift+1 where nothing was typed", '1', '1', ui::kShiftMask, false, {}, {'!'}},
      {"Shift+slash", 0xBF, '/', ui::kShiftMask, false, {}, {'?'}},
      {"F5", 0x74, 0, 0, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    capsLock_ = c.capsLock;
    EXPECT_EQ(CtrlAnd(c.vk, c.character, c.shift, c.typed), c.expected);
  }
}

// What every filter is handed for a key: the record and the message the
// system would give it, stamped with the event loop's clock.
struct Handed {
  std::uintptr_t message;
  std::uint32_t vkCode, flags, time;
  friend bool operator==(const Handed&, const Handed&) = default;
};
std::vector<Handed> handed;
std::intptr_t RecordingFilter(int, std::uintptr_t wParam, std::intptr_t lParam) {
  const auto* r = reinterpret_cast<const platform::KBDLLHOOKSTRUCT*>(lParam);
  handed.push_back({wParam, r->vkCode, r->flags, r->time});
  return 0;
}

TEST(KeyFilterRecord, CarriesTheMessageAndFlagsTheSystemWouldGive) {
  testing_support::FakeClock clock;
  ui::Application app{clock};
  const platform::HookHandle filter = platform::SetWindowsHookEx(platform::WH_KEYBOARD_LL, &RecordingFilter);
  handed.clear();
  auto key = [&](ui::InputKind kind, int vk, bool extended = false) {
    ui::InputEvent e;
    e.kind = kind;
    e.vk = vk;
    e.extended = extended;
    app.Dispatch(e);
  };
  const std::uint32_t t = static_cast<std::uint32_t>(clock.Now());
  key(ui::InputKind::KeyDown, 'A');
  key(ui::InputKind::KeyUp, 'A');
  key(ui::InputKind::KeyDown, platform::VK_RCONTROL, true);
  key(ui::InputKind::KeyUp, platform::VK_RCONTROL, true);
  key(ui::InputKind::KeyDown, platform::VK_F10);
  clock.Sleep(40);
  key(ui::InputKind::KeyDown, platform::VK_LMENU);
  key(ui::InputKind::KeyDown, 'A');
  key(ui::InputKind::KeyUp, platform::VK_LMENU);
  key(ui::InputKind::KeyUp, 'A');
  platform::UnhookWindowsHookEx(filter);
  using platform::LLKHF_ALTDOWN, platform::LLKHF_EXTENDED, platform::LLKHF_UP;
  const std::vector<Handed> expected = {
      {platform::WM_KEYDOWN, 'A', 0, t},
      {platform::WM_KEYUP, 'A', LLKHF_UP, t},
      {platform::WM_KEYDOWN, platform::VK_RCONTROL, LLKHF_EXTENDED, t},
      {platform::WM_KEYUP, platform::VK_RCONTROL, LLKHF_EXTENDED | LLKHF_UP, t},
      {platform::WM_SYSKEYDOWN, platform::VK_F10, 0, t},
      {platform::WM_KEYDOWN, platform::VK_LMENU, 0, t + 40},
      {platform::WM_SYSKEYDOWN, 'A', LLKHF_ALTDOWN, t + 40},
      {platform::WM_SYSKEYUP, platform::VK_LMENU, LLKHF_ALTDOWN | LLKHF_UP, t + 40},
      {platform::WM_KEYUP, 'A', LLKHF_UP, t + 40},
  };
  ASSERT_EQ(handed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(handed[i] == expected[i]) << "key event " << i;
}

TEST_F(SwallowedCtrlTest, WithoutTheFilterCtrlAndALetterIsAControlCharacter) {
  EXPECT_EQ(CtrlAnd('C', 'c'), std::vector<std::int16_t>{3});
  EXPECT_EQ(CtrlAnd('1', '1', ui::kShiftMask, {'!'}), std::vector<std::int16_t>{}) << "a Ctrl the system saw";
}

}  // namespace
