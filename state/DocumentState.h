#pragma once
// The process-wide state of the one open document and of what the user is doing. The document
// object keeps nothing of its own: its state lives here and every subsystem reads and writes it
// directly. All of it is constant-initialised, so it holds its start values before any code runs.
#include <string>

#include "state/TextArray.h"
#include "platform/sys/DocumentFile.h"

// Values of g_nDocKind.
enum DocKind {
    DOC_NONE = -1,              // no document
    DOC_PARAMETERS = 0,         // one value text per parameter
    DOC_DRIVE_VS_DEFAULTS = 1,  // a drive compared with the factory defaults
    DOC_DOC_VS_DOC = 2,         // two documents compared with each other
    DOC_DOC_VS_DEFAULTS = 3,    // up to three documents compared with the factory defaults
};

// CDocumentState
extern int g_nDocKind;             // DocKind; DOC_NONE at start
extern std::string g_strSeries;    // "4600KR", "4600VT", "4600DN" or "4700HL"; "4600KR" at start
extern std::string g_strModel;     // model code of the document's drive, or empty
extern int g_bModified;            // a cell edit since the document was loaded or saved
extern int g_bNewDocument;         // made by File New: the pages copy the factory defaults
extern std::string g_strDocPath;   // path Save writes to (OS encoding); empty = no file yet
extern std::string g_strDocTitle;  // file name without folder and extension (GBK); empty = none
extern CDocumentFile g_fileDoc;    // the document's file, open and locked while the document is open
extern int g_bDocFileOpen;         // g_fileDoc is open
extern int g_bForcedClose;         // the document window is being closed by a command that cannot be cancelled
extern int g_nCurrentPage;         // visible page tab: 0 first (Sn, or Pn for 4600VT), 1 Cn, 2 An, 3 Bn, 4 On
extern int g_bCellEditing;         // a grid cell editor is open
extern int g_bStationTitleDlgOpen; // the station title dialog is open
extern std::string g_strActivity;  // empty or one of the activity texts below
// Changes whenever a document is made or renewed and when the document window ends: what works on
// the open document across messages keeps it, to see that the document is still the same one.
extern int g_nDocumentSerial;

// The activity texts (string table ids in res/Resource.h, IDS_ACTIVITY_*). Defined in
// DocumentState.cpp, where they are GBK: a file compiled for UTF-8 literals (the screen layer's
// tests) that names one holds the same bytes as the program.
extern const char ACTIVITY_READ_PARAMS[];      // 32966 read / drive compare dialog closed
extern const char ACTIVITY_READ_FROM_DRIVE[];  // 32879 a read job succeeded
extern const char ACTIVITY_COMPARE_DRIVE[];    // 32874 drive-compare job
extern const char ACTIVITY_COMPARE_DOCS[];     // 32872 document compare
extern const char ACTIVITY_COMPARE_DEFAULTS[]; // 32873 defaults compare
extern const char ACTIVITY_NEW_DOCUMENT[];     // 32878 model dialog OK
extern const char ACTIVITY_OPEN_DOCUMENT[];    // 32875 a document file was opened
extern const char ACTIVITY_SINGLE_MONITOR[];   // 32876 single-station monitor
extern const char ACTIVITY_MULTI_MONITOR[];    // 32877 multi-station monitor
extern const char ACTIVITY_WRITE_ALL[];        // 32880 writing to all stations

// Further process-wide values.
inline constexpr int STATION_TITLE_COUNT = 31;
inline constexpr int PRINT_TITLE_COUNT = 6;

extern std::string g_strDocStation;     // "%02X" station the document was read from; online edits go there
extern CTextArray g_strStationTitles;   // 31 station descriptions, element i = station i+1; never cleared
extern CTextArray g_strPrintTitle;      // 6 texts: title, version, company, date, programmer, remarks
extern std::string g_strAppDir;         // folder of the program file, no closing separator

class CMultiDocTemplate;
class CConnectAllDlg;
class CWriteAllDlg;
class CWriteAllVTDlg;
extern CMultiDocTemplate* g_pDocTemplate;  // the one document template
// The modeless dialogs, or null: opening a new one deletes the one held; the main frame's
// destructor deletes those still held.
extern CConnectAllDlg* g_pConnectAllDlg;
extern CWriteAllDlg* g_pWriteAllDlg;
extern CWriteAllVTDlg* g_pWriteAllVTDlg;

// Every value of this file back to its start value, the document file closed (what the program
// holds when it starts; ResetProcessState calls it).
void ResetDocumentStartState();

// What the end of the document view resets: title, station, model, kind, new-document flag,
// visible page, the whole parameter store and the print titles; the document serial moves on. The
// series, the activity, the modified flag, the path, the document file, the connection and the
// station titles stay. (The main frame's online flags are the view's to clear.)
void ResetDocumentState();

// Closes g_fileDoc when it is open and clears g_bDocFileOpen.
void CloseDocumentFile();
