#pragma once

#include <functional>

// Runs `work` on a new thread that nobody waits for: closing the window ends the program
// whatever such threads are still doing. The work must own (or share) everything it touches.
void start_background(std::function<void()> work);
