#pragma once

struct CliRequest;
struct ProgramContext;

// "info": what the board on one port says of itself as it restarts (Board Info in the window),
// compared with the catalogue; nothing is written. Exit status 0 when the board was listened to,
// whatever it said; 1 when its port could not be.
int show_board_info(const CliRequest &request, ProgramContext &context);
