#pragma once
// Ids the framework itself owns: its commands, its strings and the ids of a frame's own windows.
// The program's resources use them by these names (the registered resources hold their texts and
// menu entries).

// Commands
#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_CLOSE 57602
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_DIRECT 57608
#define ID_FILE_PRINT_PREVIEW 57609
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_FILE2 57617
#define ID_FILE_MRU_FILE3 57618
#define ID_FILE_MRU_FILE4 57619
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_NEXT_PANE 57680
#define ID_PREV_PANE 57681

// The print preview's buttons
#define AFX_ID_PREVIEW_CLOSE 58112
#define AFX_ID_PREVIEW_NEXT 58114
#define AFX_ID_PREVIEW_PREV 58115
#define AFX_ID_PREVIEW_PRINT 58116
#define AFX_ID_PREVIEW_ZOOMIN 58117
#define AFX_ID_PREVIEW_ZOOMOUT 58118

// The framework's own dialogs (their templates are the layer's)
#define AFX_IDD_PRINT 30724

// Strings
#define AFX_IDS_APP_TITLE 57344        // the application's name
#define AFX_IDS_IDLEMESSAGE 57345      // status pane 0 when nothing is prompted
#define AFX_IDS_UNTITLED 57346         // title of a document that has no file yet
#define AFX_IDS_RECENT_FILE 57347      // the recent-file entry while the list is empty
#define AFX_IDP_FAILED_TO_OPEN_DOC 61697

// The frame's own windows
#define AFX_IDW_TOOLBAR 0xE800
#define AFX_IDW_STATUS_BAR 0xE801
#define AFX_IDW_PANE_FIRST 0xE900
