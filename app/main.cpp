// The program starts through the application object, on the user's display.
#include "app/ParvituneApp.h"
#include "platform/core/SessionEnd.h"
#include "platform/qt/Screen.h"
#include "res/ProgramResources.h"

int main(int argc, char** argv)
{
    // Before any window or text is looked up.
    RegisterProgramResources();
    // Naming the object keeps it in the program (it lives in a library).
    if (AfxGetApp() != &theApp)
        return 1;
    // A session's end (or a closed terminal) ends the program as its close does.
    CatchSessionEnd();
    // Without a display the program still answers its registration switches.
    BOOL bScreen = OpenScreen(argc, argv);
    int result = AfxWinMain(argc, argv);
    if (bScreen)
        CloseScreen();
    return result;
}
