#pragma once
#include <functional>

namespace platform {

// One copy of the game per user and desktop session. Called first thing at
// start-up, before anything is opened. True: this is the only copy; the claim
// dies with the process, and `comeToFront` is called, on a thread of its own,
// each time a later start asks this copy to come to the front. False: a copy
// already runs and has been asked to come to the front; this one should end.
// Only a copy of the same user counts: a name held by anyone else is
// ignored, with one line on standard error, and the game starts.
bool ClaimOnlyCopy(std::function<void()> comeToFront);

}  // namespace platform
