#include <cstdio>

int main()
{
    std::puts("Parvitune: the main window is not built yet; the layer and its tests are.");
    return 0;
}
