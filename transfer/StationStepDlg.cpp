/*
 * Keeps the walk going by letting each of two timers disarm itself and then arm the other, with
 * the station's work done in between.
 */
#include "transfer/StationStepDlg.h"

void CStationStepDlg::StartStepping()
{
    SetTimer(IDT_STATION_STEP, FIRST_STEP_MS);
}

void CStationStepDlg::StopStepping()
{
    KillTimer(IDT_STATION_STEP);
    KillTimer(IDT_STATION_PAUSE);
}

void CStationStepDlg::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == IDT_STATION_STEP) {
        KillTimer(IDT_STATION_STEP);
        StepStation();
        // The step may have destroyed the window to end the walk; arming the pause only for a
        // living window keeps it ended.
        if (IsWindow(m_hWnd))
            SetTimer(IDT_STATION_PAUSE, PAUSE_MS);
    } else if (nIDEvent == IDT_STATION_PAUSE) {
        KillTimer(IDT_STATION_PAUSE);
        if (IsWindow(m_hWnd))
            SetTimer(IDT_STATION_STEP, STEP_MS);
    }
    CDialog::OnTimer(nIDEvent);
}

void CStationStepDlg::OnLButtonDown(UINT nFlags, CPoint point)
{
    CDialog::OnLButtonDown(nFlags, point);
}
