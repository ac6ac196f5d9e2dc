#pragma once

// Which program is running: the window, or kestova-flash on the command line. The messages that
// tell the user how to start over name the window's controls or kestova-flash's commands,
// accordingly. Each program's main() says which it is, once, before any work starts; until then
// it is the window.
enum class Frontend { Window, CommandLine };

void set_frontend(Frontend frontend);
Frontend frontend();
