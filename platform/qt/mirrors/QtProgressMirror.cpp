// Progress bars.
#include <QProgressBar>
#include <algorithm>

#include "platform/core/ProgressCtrl.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"

namespace {
class CProgressMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        auto* pProgress = dynamic_cast<CProgressCtrl*>(Wnd());
        auto* pBar = qobject_cast<QProgressBar*>(m_pWidget.data());
        if (!pProgress || !pBar)
            return;
        if (change == WndChange::Range || change == WndChange::Position) {
            int lower = 0, upper = 0;
            pProgress->GetRange(lower, upper);
            // The bar paints at the screen's next look at the window system (a job's wait on the
            // link serves it), not at once: a job stepping it between requests does not wait.
            pBar->setUpdatesEnabled(false);
            pBar->setRange(std::min(lower, upper), std::max(lower, upper));
            pBar->setValue(pProgress->GetPos());
            pBar->setUpdatesEnabled(true);
        }
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pBar = new QProgressBar(pParent);
        pBar->setTextVisible(false);
        return pBar;
    }
};
}  // namespace

std::unique_ptr<CQtMirror> MakeProgressMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CProgressCtrl*>(pWnd))
        return std::make_unique<CProgressMirror>(screen, pWnd);
    return nullptr;
}
