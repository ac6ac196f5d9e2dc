#pragma once

struct CliRequest;
struct ProgramContext;

// monitor: prints what the board on the request's port says and sends it each line of standard
// input, ended by "\r\n", until standard input ends or the user interrupts. The port is opened
// and closed without restarting the board, and followed when it goes away and comes back.
int monitor_board(const CliRequest &request, ProgramContext &context);
