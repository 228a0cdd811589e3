#pragma once
// Resource ids: strings, dialogs, controls, menus, commands, images.

// Strings
#define IDS_CANNOT_OPEN_DOCUMENT 32883
#define IDS_CANNOT_SAVE_DOCUMENT 32888
#define IDS_PORT_WRITE_ERROR 32890
