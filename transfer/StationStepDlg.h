#pragma once
// The modeless windows that walk the stations one at a time (connect-all, write-to-all): a chain
// of two timers, one station per step. The first step comes FIRST_STEP_MS after StartStepping;
// after each step, while the window still exists, a pause of PAUSE_MS and then the next step
// after STEP_MS. A step runs to its end inside one timer message (its boxes included) and neither
// timer is armed meanwhile, so steps never overlap. The walk ends when a step destroys the window:
// StopStepping and DestroyWindow; the object stays until its holder deletes it.
//
//   class CWriteAllDlg : public CStationStepDlg {
//       BOOL OnInitDialog() override { CStationStepDlg::OnInitDialog(); ...; StartStepping(); ... }
//       void StepStation() override { WriteNextStation(); ++m_nCurrent; }
//   };
#include "platform/core/Dialog.h"

class CStationStepDlg : public CDialog {
public:
    enum : UINT { IDT_STATION_STEP = 1, IDT_STATION_PAUSE = 2 };
    enum : UINT { FIRST_STEP_MS = 300, PAUSE_MS = 50, STEP_MS = 50 };

    explicit CStationStepDlg(UINT nIDTemplate, CWnd* pParentWnd = nullptr) : CDialog(nIDTemplate, pParentWnd) {}

protected:
    // Arms the first step.
    void StartStepping();
    // Both timers off (the end of a walk, before the window goes).
    void StopStepping();
    // One step: the current station's work, then the next station becomes the current one.
    virtual void StepStation() = 0;

    void OnTimer(UINT nIDEvent) override;
    // A click into the window changes nothing of the walk.
    void OnLButtonDown(UINT nFlags, CPoint point) override;
};
