#pragma once

struct CliRequest;
struct ProgramContext;

// "flash --watch" and "recover --watch": checks what can be checked before a byte is downloaded
// (the record file, the log folder, the configuration, the release), then runs a station until
// the user stops it.
int run_station(const CliRequest &request, ProgramContext &context);
