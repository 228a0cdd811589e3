#pragma once
// Resource ids: strings, dialogs, controls, menus, commands, images.

// Strings
#define IDS_CANNOT_OPEN_DOCUMENT 32883
#define IDS_CANNOT_SAVE_DOCUMENT 32888
#define IDS_ACTIVITY_COMPARE_DOCS 32872
#define IDS_ACTIVITY_COMPARE_DEFAULTS 32873
#define IDS_ACTIVITY_COMPARE_DRIVE 32874
#define IDS_ACTIVITY_OPEN_DOCUMENT 32875
#define IDS_ACTIVITY_SINGLE_MONITOR 32876
#define IDS_ACTIVITY_MULTI_MONITOR 32877
#define IDS_ACTIVITY_NEW_DOCUMENT 32878
#define IDS_ACTIVITY_READ_FROM_DRIVE 32879
#define IDS_ACTIVITY_WRITE_ALL 32880
#define IDS_ACTIVITY_READ_PARAMS 32966

// Main window and document window: menu, toolbar, accelerators and icon share the id
#define IDR_MAINFRAME 128
#define IDR_PARVITYPE 129
// The form of the document view, with its page tabs and note line
#define IDD_PARVITUNE_FORM 101
#define IDC_PAGE_TAB 1020
#define IDC_PAGE_NOTE 1037

// Status bar indicators (their strings give the panes' widths in bytes)
#define ID_INDICATOR_TITLE 101
#define ID_INDICATOR_SERIES 102
#define ID_INDICATOR_STATIONS 103
#define ID_INDICATOR_MODEL 105
#define ID_INDICATOR_ONLINE 106

// Commands of the main menu (the framework's own are in platform/core/FrameworkIds.h)
#define ID_COMPARE_DRIVE 32786
#define ID_COMPARE_DOCS 32787
#define ID_COMPARE_DEFAULTS 32788
#define ID_PRINT_TITLE 32789
#define ID_STATION_TITLES 32790
#define ID_SERIES_4600VT 32791
#define ID_SERIES_4600KR 32792
#define ID_SERIES_4600DN 32793
#define ID_SERIES_4700HL 32794
#define ID_CONNECT 32795
#define ID_READ_PARAMS 32796
#define ID_WRITE_PARAMS 32797
#define ID_SINGLE_MONITOR 32798
#define ID_MULTI_MONITOR 32799
#define ID_ONLINE_EDIT 32800
#define ID_HELP_FILE 32801
#define ID_NEW_DOCUMENT 32802
#define ID_PRINT 32805

// Strings of the main window
#define IDS_SAVE_PROMPT 32881
#define IDS_SAVE_CAPTION 32882
#define IDS_DISCONNECT_FIRST 32901
#define IDS_PANE_CONNECTED 32940
#define IDS_PANE_MODEL 32941
#define IDS_PANE_ONLINE 32942
