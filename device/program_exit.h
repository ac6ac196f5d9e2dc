#pragma once

// Ends the program at once, whatever runs in the background: the flashing tool is killed, the
// operations' private directories are removed, and the threads are abandoned rather than
// waited for.
[[noreturn]] void end_program(int exit_code);
