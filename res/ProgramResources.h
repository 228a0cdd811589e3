#pragma once
// The program's resources. RegisterProgramResources hands them to the window layer, which finds
// every string, menu, toolbar, accelerator table, image and dialog template through that
// registration (the layer itself knows none). The program's start and every test program call it
// before any window is made.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Resources.h"

void RegisterProgramResources();

// The tables, by resource id; nothing found for an id they do not hold.
std::string ProgramString(UINT id);                                 // StringTable.cpp
std::vector<UINT> GetStringResourceIds();                           // every id, in table order
std::span<const MenuTemplateItem> ProgramMenu(UINT nID);            // Menus.cpp
std::span<const AccelTemplateItem> ProgramAccelerators(UINT nID);   // Accelerators.cpp
const ToolBarTemplate* ProgramToolBar(UINT nID);                    // ToolBar.cpp
const ImageTemplate* ProgramImage(UINT nID);                        // ToolBar.cpp
const ImageTemplate* MonitorLedImage(UINT nID);                     // MonitorLeds.cpp
long ProgramPaletteColour(char letter);                             // ToolBar.cpp
std::span<const DialogTemplate* const> ProgramDialogTemplates();    // DialogTemplates.cpp
