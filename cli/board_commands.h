#pragma once

struct CliRequest;
struct ProgramContext;

// "chip-id": what the flashing tool reads from the chip, as the Tools menu shows it.
int show_chip_id(const CliRequest &request, ProgramContext &context);

// "reboot": restarts the board through the port's control lines, as the Tools menu does.
int reboot_board(const CliRequest &request, ProgramContext &context);
