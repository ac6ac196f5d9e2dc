#pragma once

struct CliRequest;
struct ProgramContext;

// "check": what a run would use and whether a flash could go ahead: the program's version and
// base directory, the settings file and each setting (secrets only by length and fingerprint),
// the esptool found, the store's answer and the catalogue's signature, the ports and which is
// the board, and on Linux the board's access rule and whether this user may open its port.
// Exit status 0 when a flash could go ahead, 1 when something stands in its way (each named
// with what to do).
int check_setup(const CliRequest &request, ProgramContext &context);
