#include "app/dpi_awareness.h"

#include <windows.h>

void declare_dpi_awareness()
{
    // Shcore.dll arrived with Windows 8.1; loading it at run time keeps older systems working.
    HMODULE shcore = LoadLibraryW(L"Shcore.dll");
    if (!shcore)
        return;
    using SetProcessDpiAwarenessFn = HRESULT(WINAPI *)(int);
    const auto set_awareness = reinterpret_cast<SetProcessDpiAwarenessFn>(
        reinterpret_cast<void *>(GetProcAddress(shcore, "SetProcessDpiAwareness")));
    constexpr int PROCESS_SYSTEM_DPI_AWARE = 1;
    if (set_awareness)
        set_awareness(PROCESS_SYSTEM_DPI_AWARE);
    FreeLibrary(shcore);
}
