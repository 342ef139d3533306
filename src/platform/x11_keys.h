#pragma once
#include <cstdint>

namespace platform {

// The virtual-key code under which the game's key events report the key whose
// unshifted X keysym this is; 0 for keys the game has no code for.
std::uint32_t VirtualKeyFromKeysym(unsigned long keysym);

// True when the installed keyboard filters swallow that key, so that no other
// program on the desktop may receive it.
bool FiltersSwallowKeysym(unsigned long keysym);

}  // namespace platform
