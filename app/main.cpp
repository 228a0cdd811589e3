// The program starts through the application object.
#include "app/ParvituneApp.h"

int main(int argc, char** argv)
{
    // Naming the object keeps it in the program (it lives in a library).
    if (AfxGetApp() != &theApp)
        return 1;
    return AfxWinMain(argc, argv);
}
