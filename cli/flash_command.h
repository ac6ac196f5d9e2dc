#pragma once

struct CliRequest;
struct ProgramContext;

// "flash" and "recover": checks everything that can be checked before a byte is downloaded
// (the boards, the log folder, the configuration, the release), then writes the release to
// every board at once.
int write_boards(const CliRequest &request, ProgramContext &context);
