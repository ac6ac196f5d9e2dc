#pragma once

// Windows only: declares the process system-DPI aware. Call it before any window exists. On
// Windows versions without SetProcessDpiAwareness it does nothing.
void declare_dpi_awareness();
