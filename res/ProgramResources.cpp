/*
 * Gathers the program's lookup functions in one CResourceSource and registers it, so that the
 * window layer can find resources by id.
 */
#include "res/ProgramResources.h"

void RegisterProgramResources()
{
    CResourceSource source;
    source.pLoadString = ProgramString;
    source.pFindMenu = ProgramMenu;
    source.pFindToolBar = ProgramToolBar;
    source.pFindAccelerators = ProgramAccelerators;
    source.pFindImage = ProgramImage;
    source.pImagePaletteColour = ProgramPaletteColour;
    source.pDialogTemplates = ProgramDialogTemplates;
    RegisterResourceSource(source);
}
