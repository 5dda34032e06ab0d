#include <cstdio>
#include "core/Startup.h"

int main(int argc, char** argv)
{
    bool handled = false;
    if (const int rc = core::RunCommandLine(argc, argv, handled); handled) return rc;

    std::puts("Dolvex: the front end is not built yet.");
    return 0;
}
