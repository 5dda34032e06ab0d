#include <cstdio>

int main()
{
    std::puts("Dolvex: the front end is not built yet.");
    return 0;
}
