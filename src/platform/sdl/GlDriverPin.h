// Keeps the GL driver's shared libraries loaded until the process ends. SDL unloads the GL libraries when
// video stops, and the driver's own lasting allocations then lose the globals that hold them: the leak
// checker at exit reports them as lost memory in unknown code (7 KB from Mesa's). Kept loaded, that memory
// stays the driver's, reachable from its globals, and goes with the process like any library's.
#pragma once

namespace deepshaft
{
// Marks every GL library loaded now (the GL ES and EGL front ends, the dispatch table, the DRI driver) as
// never to be unloaded. Returns how many it marked.
int keepGlDriverLoaded();
} // namespace deepshaft
