#pragma once
// The document file: a parameter document (kind 0) or a compare document (kinds 1 to 3) as a
// text file of GBK lines ended by CR LF, every field one line exactly as held in memory.
//
//   line 1   "KR/VT/DN/HL Parvitune Ver:1.0" (ignored when read)
//   line 2   kind, "%d"
//   line 3   series
//   line 4   model code (may be empty)
//   line 5-  kind 0: the value texts in store order: Pn-00..Pn-78 for 4600VT, otherwise
//            Sn, Cn, An, Bn and On in full (210 lines)
//            kinds 1-3: for each group (Sn, Cn, An, Bn, then On for 4700HL; Pn alone for 4600VT)
//            every row 0..N, of each row texts 0-3 (kind 1), 2-4 (kind 2) or 2-6 (kind 3)
//
// Reading and writing work on the process-wide document state and the parameter store. The
// file stays open and locked in g_fileDoc while the document is open.
#include <functional>
#include <string>

class CParamFile {
public:
    // "KR2"/"mkr", "VT2"/"mvt", "DN2"/"mdn", "HL3"/"mhl" by series, for kind 0 and kinds 1-3;
    // "" for any other series or kind.
    static std::string GetExtension(const std::string& strSeries, int nKind);

    // Opens strPath exclusively and reads it into the document state and the store; the file stays
    // open and locked in g_fileDoc. Sets g_strActivity "打开文档...", g_strDocTitle, g_nDocKind,
    // g_strSeries, g_strModel, the covered store texts (missing lines read as ""), clears
    // g_bNewDocument and g_bModified, sets g_strDocPath and g_bDocFileOpen, and hands the path to
    // the recent-file hook. Returns 1, or 0 after message 32883 when the file cannot be opened,
    // its kind is not 0 to 3, its series none of the four, or a line is longer than
    // CDocumentFile reads; a refused file changes nothing but closing the old document file.
    static int Read(const std::string& strPath);

    // Writes the document (g_strSeries, g_strModel and the store) as kind nKind to strPath,
    // created or emptied and held exclusively. On success: g_strDocPath, g_strDocTitle set,
    // g_bModified cleared, the file left open and locked in g_fileDoc, the path handed to the
    // recent-file hook; returns 1. Returns 0 after message 32888 when the kind is not 0 to 3, the
    // series none of the four, or the file cannot be created or fully written; the document state
    // then stays as it was, but for the old document file, which is closed first.
    static int Write(const std::string& strPath, int nKind);

    // The file name of a path, without folder (OS encoding).
    static std::string GetFileName(const std::string& strPath);
    // The file name without folder and extension, as a GBK text.
    static std::string GetFileTitle(const std::string& strPath);

    // Called with the path of every file read or written successfully (the recent-file list).
    using RecentFileHook = std::function<void(const std::string& strPath)>;
    // Installs the hook; returns the previous one.
    static RecentFileHook SetRecentFileHook(RecentFileHook hook);
};

// No recent-file hook, as at start (ResetProcessState calls it).
void ResetParamFileStartState();
