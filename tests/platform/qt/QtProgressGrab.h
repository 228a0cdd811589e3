#pragma once
// The progress window of a transfer job as the screen shows it, grabbed while the job runs.
#include <gtest/gtest.h>

#include "QtTestSupport.h"
#include "transfer/TransferProgressDlg.h"

// Saves the picture of the progress window now on the screen, whose title must be the UTF-8
// text; false when there is none.
inline bool GrabProgressWindow(const char* pszTitle, const QString& strFile)
{
    for (CWnd* pWnd : GetTopLevelWindows()) {
        if (auto* pDlg = dynamic_cast<CTransferProgressDlg*>(pWnd)) {
            QWidget* pWindow = W(pDlg);
            EXPECT_NE(pWindow, nullptr);
            if (!pWindow)
                return false;
            EXPECT_TRUE(pWindow->isVisible());
            EXPECT_EQ(pWindow->windowTitle(), QString::fromUtf8(pszTitle));
            EXPECT_TRUE(pWindow->grab().save(strFile));
            return true;
        }
    }
    return false;
}
