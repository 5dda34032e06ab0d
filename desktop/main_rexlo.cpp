#include <cstdio>

int main()
{
    std::puts("Rexlo: the front end is not built yet.");
    return 0;
}
