#pragma once
// The write job of series 4600VT: the Pn parameters of the open document to the drives of the
// station list typed in the write dialog (MainFrameState().m_strWriteStations). It runs to its end
// inside one timer message of the main window, whose CMainFrame::WriteDriveParamsVT forwards here,
// in the station loop of the other series' write job (CWriteJob::WriteStations).
//
// Each station must be connected and be the station the document's own station address (Pn-69)
// names, and its drive must be of the document's model (by its capacity code Pn-27, which the
// frames then write back). The first station that fails one of these, that meets a document value
// no word can carry, or whose request fails, ends the job, leaving the stations before it
// written. A drive in Drive mode takes no parameters: it is told so and skipped. A written
// station gets twelve frames in one progress window (Pn-76 and Pn-77 are never written) and the
// enter command.
class CWriteJobVT {
public:
    static void WriteDriveParamsVT();

private:
    // The checks and the frames of one station (a CWriteJob::StationWork).
    static int WriteStation(unsigned nStation);
};
