#pragma once

struct CliRequest;
struct ProgramContext;

// "ports": the serial ports as the window's port menu lists them.
int list_ports(const CliRequest &request, ProgramContext &context);

// "versions": the releases as the version menu labels and orders them, the default marked.
int list_versions(const CliRequest &request, ProgramContext &context);
