// The frame machinery: the life cycle of a document window and the order of its events, renewing
// a document, command routing, the enabling rules, accelerators and the recent-file list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/core/Dialog.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/MDIFrameWnd.h"
#include "platform/core/MessageBox.h"
#include "platform/core/TabCtrl.h"
#include "platform/core/View.h"
#include "platform/core/WinApp.h"
#include "platform/test/TestDriver.h"

namespace {
// Every recording class appends here, destructors included, so entries can still arrive after a
// window is gone. Tests compare the list as a whole and clear it just before the part they look
// at.
std::vector<std::string> g_events;
// Names the level whose handler ran last. Empty means that none ran, so it has to be cleared
// before a command is sent.
std::string g_handledBy;

void Record(const std::string& e)
{
    g_events.push_back(e);
}

constexpr UINT IDD_TEST_FORM = 9101;
constexpr UINT IDD_TEST_PAGE = 9102;
constexpr UINT IDC_TEST_TAB = 9103;
constexpr UINT IDR_TEST_DOC = 129;  // has a menu in res/
constexpr UINT IDC_TEST_NOTE = 9104;
constexpr UINT IDC_TEST_PAGE_EDIT = 9105;
constexpr UINT IDD_TEST_BOX = 9106;

// The note stands first but is a static that takes no focus. The tab is therefore the control that
// gets the focus in a new view, which the focus test relies on.
const DialogControl kFormControls[] = {{IDC_TEST_NOTE, CtlKind::Static, "note", 0, 104, 100, 10},
                                       {IDC_TEST_TAB, CtlKind::Tab, "", 0, 0, 200, 100, WS_TABSTOP}};
const DialogTemplate kForm = {IDD_TEST_FORM, "", 0, 0, 200, 120, "Arial", 8, WS_CHILD, kFormControls};
const DialogControl kPageControls[] = {{IDC_STATIC, CtlKind::Static, "page", 4, 4, 50, 10},
                                       {IDC_TEST_PAGE_EDIT, CtlKind::Edit, "", 4, 20, 50, 12, WS_TABSTOP}};
const DialogTemplate kPage = {IDD_TEST_PAGE, "", 0, 0, 100, 60, "Arial", 8, WS_CHILD, kPageControls};
const DialogControl kBoxControls[] = {{IDOK, CtlKind::Button, "OK", 10, 10, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP}};
const DialogTemplate kBox = {IDD_TEST_BOX, "box", 0, 0, 80, 40, "Arial", 8, WS_POPUP | WS_CAPTION, kBoxControls};

// Commands 100 + k are handled by the levels from k on: view 0, document 1, child 2, main 3, app 4.
constexpr UINT ID_ROUTE = 40100;
constexpr UINT ID_ONLY_UPDATE_OFF = 40200;  // a handler, and an update rule that disables it
constexpr UINT ID_NO_HANDLER = 40201;
// Only the view has an entry for it, so it is enabled just while a document window is open.
constexpr UINT ID_VIEW_ONLY = 40300;

class CRecPage : public CDialog {
public:
    CRecPage() : CDialog(IDD_TEST_PAGE) {}
    BOOL OnInitDialog() override
    {
        Record("page created");
        return CDialog::OnInitDialog();
    }
    void OnDestroy() override { Record("page destroyed"); }
};

// Constructor and destructor mark the life of the object, while the two overrides mark when its
// content is made new or loaded.
class CRecDoc : public CDocument {
public:
    CRecDoc() { Record("document constructed"); }
    ~CRecDoc() override { Record("document destroyed"); }
    BOOL OnNewDocument() override
    {
        Record("OnNewDocument");
        return CDocument::OnNewDocument();
    }
    BOOL OnOpenDocument(const std::string& path) override
    {
        Record("OnOpenDocument");
        return CDocument::OnOpenDocument(path);
    }
    void OnRoute(UINT) { g_handledBy = "document"; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        // An entry covers a range of ids, both ends included. The document would take 40100 and
        // 40101, but the view is asked first and keeps 40100.
        static const CCommandEntry<CRecDoc> kCommands[] = {{CN_COMMAND, ID_ROUTE, ID_ROUTE + 1, &CRecDoc::OnRoute}};
        return RouteCommand(this, kCommands, nID, nCode) || CDocument::OnCmdMsg(nID, nCode, pExtra);
    }
};

class CRecView : public CFormView {
public:
    // The object and its window are recorded apart: "view constructed" comes before "view
    // created", and at the end "view destroyed" comes before "view deleted".
    CRecView() : CFormView(IDD_TEST_FORM) { Record("view constructed"); }
    ~CRecView() override { Record("view deleted"); }
    int OnCreate() override
    {
        Record("view created");
        return CFormView::OnCreate();
    }
    void OnInitialUpdate() override
    {
        CFormView::OnInitialUpdate();
        Record("OnInitialUpdate");
        // The page goes inside the tab control, so the form's controls must exist by now. It is
        // created after the event is recorded, which puts "page created" last in the list for a
        // new document.
        m_page.Create(IDD_TEST_PAGE, GetDlgItem(IDC_TEST_TAB));
    }
    void OnDestroy() override { Record("view destroyed"); }
    void OnRoute(UINT) { g_handledBy = "view"; }
    CRecPage m_page;

protected:
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        static const CCommandEntry<CRecView> kCommands[] = {{CN_COMMAND, ID_ROUTE, ID_ROUTE, &CRecView::OnRoute},
                                                                     {CN_COMMAND, ID_VIEW_ONLY, ID_VIEW_ONLY, &CRecView::OnRoute}};
        // The view's own table comes first and the base gets what it leaves. The document has its
        // own override and is not called from here.
        return RouteCommand(this, kCommands, nID, nCode) || CFormView::OnOwnCmdMsg(nID, nCode, pExtra);
    }
};

class CRecChild : public CMDIChildWnd {
public:
    // Ignores the requested show state, so a document window comes up maximised however it is
    // activated.
    void ActivateFrame(int) override { CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED); }
    int OnCreate() override
    {
        Record("frame created");
        return CMDIChildWnd::OnCreate();
    }
    void OnSize(UINT nType, int cx, int cy) override
    {
        CMDIChildWnd::OnSize(nType, cx, cy);
        // Size events can come before there is a view. The cast then gives null and the entry is
        // written without " pages".
        auto* pView = dynamic_cast<CRecView*>(GetActiveView());
        BOOL pages = pView && pView->m_page.GetSafeHwnd();
        // An entry reads like "2 800x600 pages": the size type, the client size, and whether the
        // view's page had a window at that moment.
        m_sizes.push_back(std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy) +
                          (pages ? " pages" : ""));
    }
    void OnClose() override
    {
        Record("frame OnClose");
        CMDIChildWnd::OnClose();
    }
    void OnDestroy() override { Record("frame destroyed"); }
    void OnRoute(UINT) { g_handledBy = "child"; }
    std::vector<std::string> m_sizes;

protected:
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        static const CCommandEntry<CRecChild> kCommands[] = {{CN_COMMAND, ID_ROUTE, ID_ROUTE + 2, &CRecChild::OnRoute}};
        return RouteCommand(this, kCommands, nID, nCode) || CMDIChildWnd::OnOwnCmdMsg(nID, nCode, pExtra);
    }
};

// OnOff serves two commands. ID_ONLY_UPDATE_OFF is disabled by its update rule, so there the text
// "disabled command ran" means a failure. ID_FILE_SAVE has no rule, so for Ctrl+S the same text is
// the expected result.
class CTestMain : public CMDIFrameWnd {
public:
    void OnRoute(UINT) { g_handledBy = "main"; }
    void OnOff() { g_handledBy = "disabled command ran"; }
    void OnUpdateOff(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

protected:
    BOOL OnOwnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        static const CCommandEntry<CTestMain> kCommands[] = {
            {CN_COMMAND, ID_ROUTE, ID_ROUTE + 3, &CTestMain::OnRoute},
            {CN_COMMAND, ID_ONLY_UPDATE_OFF, &CTestMain::OnOff},
            {CN_COMMAND, ID_FILE_SAVE, &CTestMain::OnOff},
        };
        static const CUpdateEntry<CTestMain> kUpdates[] = {{ID_ONLY_UPDATE_OFF, &CTestMain::OnUpdateOff}};
        // The update table is asked before the command table, and the base only when neither has
        // dealt with the id.
        return RouteUpdate(this, kUpdates, nID, nCode, pExtra) || RouteCommand(this, kCommands, nID, nCode) ||
               CMDIFrameWnd::OnOwnCmdMsg(nID, nCode, pExtra);
    }
};

// The last level of the route. Its range takes in all five ids, yet only 40104 gets this far,
// because the main frame before it takes 40100 to 40103.
class CTestApp : public CWinApp {
public:
    CTestApp() : CWinApp("Frame Machinery Test") {}
    void OnRoute(UINT) { g_handledBy = "app"; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override
    {
        static const CCommandEntry<CTestApp> kCommands[] = {{CN_COMMAND, ID_ROUTE, ID_ROUTE + 4, &CTestApp::OnRoute}};
        return RouteCommand(this, kCommands, nID, nCode) || CWinApp::OnCmdMsg(nID, nCode, pExtra);
    }
};

class FrameMachineryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture is built anew for each test, but the templates stay registered for the whole
        // process, so a static flag lets this happen once.
        static BOOL registered = FALSE;
        if (!registered) {
            RegisterDialogTemplate(&kForm);
            RegisterDialogTemplate(&kPage);
            RegisterDialogTemplate(&kBox);
            registered = TRUE;
        }
        // The fixture never deletes the frame. Closing its window in TearDown ends it, and the
        // main window pointer must be null afterwards.
        m_pMain = new CTestMain;
        ASSERT_TRUE(m_pMain->LoadFrame(128));
        AfxSetMainWnd(m_pMain);
        m_pMain->ShowWindow(SW_SHOWMAXIMIZED);
        m_pTemplate = new CMultiDocTemplate(IDR_TEST_DOC, RUNTIME_CLASS(CRecDoc), RUNTIME_CLASS(CRecChild), RUNTIME_CLASS(CRecView));
        m_app.AddDocTemplate(m_pTemplate);
        // Cleared last, so nothing recorded during the set-up or by an earlier test shows in a
        // test's list.
        g_events.clear();
        g_handledBy.clear();
    }
    void TearDown() override
    {
        // The main window may already be gone, so it is looked up afresh and not taken from
        // m_pMain.
        if (AfxGetMainWnd())
            AfxGetMainWnd()->SendMessage(WM_CLOSE);
        // Lets work that was put off run, such as deleting the view objects, before the next test
        // starts.
        m_driver.Pump();
        EXPECT_EQ(AfxGetMainWnd(), nullptr);
    }
    // Null when no document window is open, so tests check it where that could be the case.
    CRecChild* Child() { return dynamic_cast<CRecChild*>(m_pMain->MDIGetActive()); }

    // Members are destroyed in reverse order, so the application goes before the driver.
    CTestDriver m_driver;
    CTestApp m_app;
    CTestMain* m_pMain = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};

TEST_F(FrameMachineryTest, NewDocumentEventsComeInTheOrderTheProgramRelyOn)
{
    // A null path asks for a new document, not for a file to be opened.
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    // The document exists before its windows, and OnNewDocument runs before OnInitialUpdate, so a
    // view can fill its controls from a document that is ready.
    EXPECT_EQ(g_events, (std::vector<std::string>{"document constructed", "frame created", "view constructed", "view created",
                                                   "OnNewDocument", "OnInitialUpdate", "page created"}));
    CRecChild* pChild = Child();
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(pChild->IsZoomed());
    EXPECT_TRUE(pChild->IsWindowVisible());
    EXPECT_EQ(pDoc->GetTitle(), "无标题");
    // The last size event comes after the pages exist, with the whole document area.
    CRect area;
    m_pMain->GetMDIClient()->GetClientRect(&area);
    ASSERT_FALSE(pChild->m_sizes.empty());
    EXPECT_EQ(pChild->m_sizes.back(), "2 " + std::to_string(area.Width()) + "x" + std::to_string(area.Height()) + " pages");
    // The main window shows the document window's menu while it exists.
    EXPECT_EQ(m_pMain->GetMenu()->GetResourceId(), UINT(IDR_TEST_DOC));
}

TEST_F(FrameMachineryTest, HiddenMinimisedAndMaximisedEachDeliverTheClientSize)
{
    m_pTemplate->OpenDocumentFile(nullptr);
    CRecChild* pChild = Child();
    ASSERT_NE(pChild, nullptr);
    pChild->m_sizes.clear();
    pChild->ShowWindow(SW_HIDE);
    // Hidden, it is still the active document window and gets the commands.
    EXPECT_EQ(m_pMain->MDIGetActive(), pChild);
    // This is 40102, the first id of the range that neither view nor document takes, so the answer
    // shows that a hidden child is still on the route.
    m_pMain->SendMessage(WM_COMMAND, ID_ROUTE + 2);
    EXPECT_EQ(g_handledBy, "child");
    pChild->ShowWindow(SW_SHOWMINIMIZED);
    pChild->ShowWindow(SW_SHOWMAXIMIZED);
    CRect area;
    m_pMain->GetMDIClient()->GetClientRect(&area);
    std::string full = std::to_string(area.Width()) + "x" + std::to_string(area.Height());
    // The types are 0 for restored, 1 for minimised and 2 for maximised. Hiding and minimising
    // report the full client size too, not zero.
    EXPECT_EQ(pChild->m_sizes, (std::vector<std::string>{"0 " + full + " pages", "1 " + full + " pages", "2 " + full + " pages"}));
}

TEST_F(FrameMachineryTest, ClosingDestroysParentsBeforeChildrenThenTheDocument)
{
    m_pTemplate->OpenDocumentFile(nullptr);
    g_events.clear();
    Child()->SendMessage(WM_CLOSE);
    // Closing is sent, not posted, so the whole chain has run when SendMessage returns. The
    // document is already destroyed, but the view object is not yet deleted.
    EXPECT_EQ(g_events, (std::vector<std::string>{"frame OnClose", "frame destroyed", "view destroyed", "page destroyed",
                                                   "document destroyed"}));
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_EQ(m_pMain->GetMenu()->GetResourceId(), 128u);
    // The view object outlives its window until the queue is pumped, so "view deleted" comes only
    // now.
    m_driver.Pump();
    EXPECT_EQ(g_events.back(), "view deleted");
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
}

TEST_F(FrameMachineryTest, RenewingTheOpenDocumentKeepsItsWindowAndView)
{
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    CView* pView = Child()->GetActiveView();
    g_events.clear();
    // Called on the document itself, not through the template, so the single event shows that no
    // window or view was made again.
    EXPECT_TRUE(pDoc->OnNewDocument());
    EXPECT_EQ(g_events, std::vector<std::string>{"OnNewDocument"});
    EXPECT_EQ(Child()->GetActiveView(), pView);
}

TEST_F(FrameMachineryTest, AFileThatCannotBeOpenedLeavesNoWindowAndNoDocument)
{
    // The answer must be waiting beforehand, because the call below does not return while its box
    // is open.
    m_driver.AnswerBox(IDOK);
    EXPECT_EQ(m_pTemplate->OpenDocumentFile("/nonexistent/dir/file.KR2"), nullptr);
    ASSERT_EQ(m_driver.Boxes().size(), 1u);
    EXPECT_EQ(m_driver.Boxes()[0].text, "打开文档失败。");
    EXPECT_EQ(m_pMain->MDIGetActive(), nullptr);
    EXPECT_TRUE(m_pTemplate->GetDocuments().empty());
    m_driver.Pump();
    // A view had been made by the time the opening failed, and it too is deleted only by the pump.
    EXPECT_EQ(g_events.back(), "view deleted");
}

TEST_F(FrameMachineryTest, OpeningAFileSetsPathAndTitleWithItsExtension)
{
    std::string path = ::testing::TempDir() + "frame_machinery.KR2";
    // An empty file is enough, since opening only needs to succeed for the path and title to be
    // set.
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(path.c_str());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetPathName(), path);
    EXPECT_EQ(pDoc->GetTitle(), "frame_machinery.KR2");
    EXPECT_EQ(Child()->GetWindowText(), "frame_machinery.KR2");
    std::remove(path.c_str());
}

TEST_F(FrameMachineryTest, CommandsGoToViewDocumentChildFrameMainFrameThenApplication)
{
    m_pTemplate->OpenDocumentFile(nullptr);
    const char* expected[] = {"view", "document", "child", "main", "app"};
    for (UINT k = 0; k < 5; ++k) {
        g_handledBy.clear();
        // For k = 2 the id is 40102: the view's range ends at 40100 and the document's at 40101,
        // so the child is the first to take it.
        m_pMain->SendMessage(WM_COMMAND, ID_ROUTE + k);
        EXPECT_EQ(g_handledBy, expected[k]) << "command " << ID_ROUTE + k;
    }
}

TEST_F(FrameMachineryTest, WithoutUpdateRuleACommandIsEnabledExactlyWhenSomeoneHandlesIt)
{
    // Without a document the view, document and child handlers are gone from the route.
    EXPECT_FALSE(m_pMain->IsCommandEnabled(ID_VIEW_ONLY));
    // With no document open, 40103 still finds the main frame and 40104 the application.
    EXPECT_TRUE(m_pMain->IsCommandEnabled(ID_ROUTE + 3));
    EXPECT_TRUE(m_pMain->IsCommandEnabled(ID_ROUTE + 4));
    EXPECT_FALSE(m_pMain->IsCommandEnabled(ID_NO_HANDLER));
    m_pTemplate->OpenDocumentFile(nullptr);
    EXPECT_TRUE(m_pMain->IsCommandEnabled(ID_VIEW_ONLY));
    // Asking runs nothing.
    EXPECT_EQ(g_handledBy, "");
    // An update rule decides over the handler, and a disabled command does not run.
    EXPECT_FALSE(m_pMain->IsCommandEnabled(ID_ONLY_UPDATE_OFF));
    // Sent directly, past any menu, so the command route itself must honour the disabled state.
    m_pMain->SendMessage(WM_COMMAND, ID_ONLY_UPDATE_OFF);
    EXPECT_EQ(g_handledBy, "");
}

TEST_F(FrameMachineryTest, MenuPopupsAreBroughtUpToDateWhenTheyOpen)
{
    CMenu* pFile = m_pMain->GetMenu()->GetSubMenu(0);
    ASSERT_NE(pFile, nullptr);
    // Sends by hand the message that opening the popup would bring, since the item states are
    // worked out at that moment.
    m_pMain->SendMessage(WM_INITMENUPOPUP, WPARAM(pFile), 0);
    // File Save has a handler on the main frame here; Close has none without a document.
    EXPECT_FALSE(pFile->GetMenuState(ID_FILE_SAVE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(pFile->GetMenuState(ID_FILE_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(FrameMachineryTest, AcceleratorsRunHandledCommandsAndLetOthersThrough)
{
    m_pTemplate->OpenDocumentFile(nullptr);
    CView* pView = Child()->GetActiveView();
    pView->SetFocus();
    // Ctrl+S: File Save, handled on the main frame.
    m_driver.PressKey('S', MK_CONTROL);
    EXPECT_EQ(g_handledBy, "disabled command ran");
    // Ctrl+C has no handler anywhere: the key goes on to the focus window.
    struct CKeySpy : public CWnd {
        UINT m_nLastKey = 0;
        void OnKeyDown(UINT nChar, UINT, UINT) override { m_nLastKey = nChar; }
    } spy;
    // The spy is a local object, so it is gone before TearDown closes the windows around it.
    ASSERT_TRUE(spy.CreateEx(pView, 77, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10)));
    spy.SetFocus();
    m_driver.PressKey('C', MK_CONTROL);
    EXPECT_EQ(spy.m_nLastKey, UINT('C'));
}

TEST_F(FrameMachineryTest, TheActiveViewHasTheFocusAfterNewOpenSwitchHideAndAModalWindow)
{
    // A new document: its form's first control that takes the focus (the note does not).
    m_pTemplate->OpenDocumentFile(nullptr);
    CRecChild* pFirst = Child();
    auto* pFirstView = dynamic_cast<CRecView*>(pFirst->GetActiveView());
    ASSERT_NE(pFirstView, nullptr);
    CWnd* pFirstTab = pFirstView->GetDlgItem(IDC_TEST_TAB);
    EXPECT_EQ(CWnd::GetFocus(), pFirstTab) << m_driver.Dump();
    // The user clicks into the page's entry.
    pFirstView->m_page.ShowWindow(SW_SHOW);
    // The page has to be shown first, or the click could not reach its edit.
    ASSERT_TRUE(m_driver.Click(pFirstView->m_page, IDC_TEST_PAGE_EDIT));
    CWnd* pFirstEdit = pFirstView->m_page.GetDlgItem(IDC_TEST_PAGE_EDIT);
    ASSERT_EQ(CWnd::GetFocus(), pFirstEdit);

    // An opened document takes the focus to its own view.
    const std::string path = ::testing::TempDir() + "frame_focus_" + std::to_string(getpid()) + ".KR2";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    ASSERT_NE(m_pTemplate->OpenDocumentFile(path.c_str()), nullptr);
    // Only the opening needs the file, so it can go at once and nothing is left behind if a later
    // check stops the test.
    std::remove(path.c_str());
    CRecChild* pSecond = Child();
    ASSERT_NE(pSecond, pFirst);
    CWnd* pSecondTab = pSecond->GetActiveView()->GetDlgItem(IDC_TEST_TAB);
    EXPECT_EQ(CWnd::GetFocus(), pSecondTab);
    // Switching back gives the first window's view the control that had the focus last.
    m_pMain->MDIActivate(pFirst);
    EXPECT_EQ(CWnd::GetFocus(), pFirstEdit);
    m_pMain->MDIActivate(pSecond);
    EXPECT_EQ(CWnd::GetFocus(), pSecondTab);
    m_pMain->MDIActivate(pFirst);
    ASSERT_EQ(CWnd::GetFocus(), pFirstEdit);

    // Hidden and shown again (a document renewed in its window): the same control.
    pFirst->ShowWindow(SW_HIDE);
    // Hiding the active window leaves no focus at all; it does not pass to the second document.
    EXPECT_EQ(CWnd::GetFocus(), nullptr);
    pFirst->ShowWindow(SW_SHOWMINIMIZED);
    pFirst->ShowWindow(SW_SHOWMAXIMIZED);
    EXPECT_EQ(CWnd::GetFocus(), pFirstEdit);

    // A dialog or a box over it gives the focus back to that control, or, when the control went
    // while it was up, to the view's first control.
    for (const bool bBox : {false, true}) {
        for (const bool bGone : {false, true}) {
            SCOPED_TRACE(std::string(bBox ? "box" : "dialog") + (bGone ? ", the control gone" : ""));
            // A round in which the control went leaves the page destroyed, so the next round
            // builds it again. That makes a new edit, which is why pEdit is looked up each time
            // and pFirstEdit is no longer used.
            if (!pFirstView->m_page.GetSafeHwnd()) {
                pFirstView->m_page.Create(IDD_TEST_PAGE, pFirstTab);
                pFirstView->m_page.ShowWindow(SW_SHOW);
            }
            ASSERT_TRUE(m_driver.Click(pFirstView->m_page, IDC_TEST_PAGE_EDIT));
            CWnd* pEdit = pFirstView->m_page.GetDlgItem(IDC_TEST_PAGE_EDIT);
            ASSERT_EQ(CWnd::GetFocus(), pEdit);
            auto meanwhile = [&] {
                if (bGone)
                    pFirstView->m_page.DestroyWindow();
            };
            if (bBox) {
                // The steps run in order, so the page is destroyed while the box is still up and
                // only then is the box answered.
                m_driver.Then(meanwhile).AnswerBox(IDOK);
                AfxMessageBox("?", MB_OK);
            } else {
                m_driver.OnDialog(IDD_TEST_BOX, [&](CDialog& dlg) {
                    // Must come before the click, because the click ends the dialog and the focus
                    // is given back then.
                    meanwhile();
                    m_driver.Click(dlg, IDOK);
                });
                CDialog dlg(IDD_TEST_BOX, m_pMain);
                dlg.DoModal();
            }
            EXPECT_EQ(CWnd::GetFocus(), bGone ? pFirstTab : pEdit) << m_driver.Dump();
        }
    }

    // A modeless window keeps the focus when a document window is activated; when it goes, the
    // focus goes back to the active view.
    CDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_TEST_BOX, m_pMain));
    modeless.ShowWindow(SW_SHOW);
    ASSERT_EQ(CWnd::GetFocus(), modeless.GetDlgItem(IDOK));
    m_pMain->MDIActivate(pSecond);
    EXPECT_EQ(CWnd::GetFocus(), modeless.GetDlgItem(IDOK));
    modeless.DestroyWindow();
    // The focus goes to the view that is active now. The second document was activated while the
    // modeless window held the focus, so its tab gets it, not the first one's.
    EXPECT_EQ(CWnd::GetFocus(), pSecondTab);
}

TEST_F(FrameMachineryTest, AFrameMinimisedFromMaximisedIsRestoredMaximised)
{
    // The frame has to leave the maximised state first, so that MoveWindow sets its normal place.
    // That call takes a width and height while CRect takes edges, so 10 + 500 gives 510 and 10 +
    // 400 gives 410.
    m_pMain->ShowWindow(SW_RESTORE);
    m_pMain->MoveWindow(10, 10, 500, 400);
    const CRect normal(10, 10, 510, 410);
    // Minimised from normal, restored normal; from maximised, restored maximised, and restored
    // from there, normal where it was.
    for (const int from : {SW_SHOWNORMAL, SW_SHOWMAXIMIZED}) {
        SCOPED_TRACE(from);
        m_pMain->ShowWindow(from);
        m_pMain->ShowWindow(SW_SHOWMINIMIZED);
        EXPECT_TRUE(m_pMain->IsIconic());
        EXPECT_EQ(m_pMain->RestoresMaximized(), from == SW_SHOWMAXIMIZED);
        m_pMain->ShowWindow(SW_RESTORE);
        EXPECT_EQ(m_pMain->IsZoomed(), from == SW_SHOWMAXIMIZED);
        EXPECT_FALSE(m_pMain->IsIconic());
        // From maximised this second restore leads back to normal; a frame that is normal already
        // stays as it is. Both rounds can therefore expect the same rectangle.
        m_pMain->ShowWindow(SW_RESTORE);
        EXPECT_FALSE(m_pMain->IsZoomed());
        CRect r;
        m_pMain->GetWindowRect(&r);
        EXPECT_EQ(r, normal);
    }
}

// A window the main window owns (as a modeless dialog without a parent is), held by an object
// the main window's destructor deletes (as the program's frame holds its modeless dialogs).
class COwnedWnd : public CWnd {
public:
    ~COwnedWnd() override { Record("owned deleted"); }
    void OnDestroy() override { Record("owned destroyed"); }
};

class CHoldingMain : public CMDIFrameWnd {
public:
    // Looks the owned window up by its saved handle and records the answer before deleting the
    // object, so the entry tells whether the window had gone before its holder did.
    ~CHoldingMain() override
    {
        Record(std::string("main deleted, owned window ") + (IsWindow(m_hOwned) ? "there" : "gone"));
        delete m_pOwned;
    }
    void OnDestroy() override { Record("main destroyed"); }
    // Owned by the frame and deleted in its destructor, so the test must not delete it. It stays
    // null until the test sets it, and deleting null does nothing.
    COwnedWnd* m_pOwned = nullptr;
    HWND m_hOwned = nullptr;
};

// Closing the main window ends the run: the windows it owns go before it, and its object (with
// what it holds) is deleted before Run returns, while the window layer still stands, not after
// the program.
TEST(ProgramEndTest, TheMainWindowAndWhatItOwnsGoBeforeRunReturns)
{
    CTestDriver driver;
    CTestApp app;
    auto* pMain = new CHoldingMain;
    ASSERT_TRUE(pMain->LoadFrame(128));
    AfxSetMainWnd(pMain);
    pMain->ShowWindow(SW_SHOW);
    pMain->m_pOwned = new COwnedWnd;
    // No parent is given, so the window gets the main window as its owner, as the next check
    // confirms. AfxSetMainWnd therefore has to come first.
    ASSERT_TRUE(pMain->m_pOwned->CreateEx(nullptr, 0, "owned", WS_POPUP | WS_VISIBLE, CRect(0, 0, 50, 50)));
    ASSERT_EQ(pMain->m_pOwned->GetOwner(), pMain);
    pMain->m_hOwned = pMain->m_pOwned->GetSafeHwnd();
    g_events.clear();
    // Posted, not sent: the message has to wait until Run takes it from the queue, whereas sending
    // it would close the window before the loop has started.
    pMain->PostMessage(WM_CLOSE);
    EXPECT_EQ(app.Run(), 0);
    Record("run returned");
    // Each window is destroyed before its object is deleted, and both objects are gone before Run
    // returns. The frame must not be used through pMain after that.
    EXPECT_EQ(g_events, (std::vector<std::string>{"owned destroyed", "main destroyed", "main deleted, owned window gone",
                                                   "owned deleted", "run returned"}));
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
}

TEST(RecentFileListTest, KeepsTheNewestFirstOnceEachAtMostItsSize)
{
    std::string dir = ::testing::TempDir() + "recent_list_test_" + std::to_string(getpid());
    // Clears what an interrupted run with the same process id may have left, since old settings
    // would be read back as part of the list.
    std::filesystem::remove_all(dir);
    CSettingsStore store(dir + "/settings");
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    // After /a, /b, /c the list is c, b, a. The second /b moves to the front and gives b, c, a; /d
    // makes it d, b, c, a; /e then pushes out /a, the oldest.
    for (const char* p : {"/a", "/b", "/c", "/b", "/d", "/e"})
        list.Add(p);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], "/e");
    EXPECT_EQ(list[1], "/d");
    EXPECT_EQ(list[2], "/b");
    EXPECT_EQ(list[3], "/c");
    list.WriteList(store);
    // A second, empty list with the same section and entry names, so its paths can only have come
    // from the store.
    CRecentFileList again(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    again.ReadList(store);
    ASSERT_EQ(again.GetCount(), 4);
    EXPECT_EQ(again[0], "/e");
    EXPECT_EQ(again[3], "/c");
    std::filesystem::remove_all(dir);
}

TEST(CommandLineTest, SwitchesAndFileNames)
{
    struct Case {
        std::vector<std::string> args;
        int command;
        BOOL embedded;
        std::string file;
    };
    // A leading slash alone does not make a switch: "/home/user/a.KR2" is a file name, while "/PT"
    // and "/dde" are switches. Case does not matter, as "-unREGserver" shows. After "/PT" the
    // first name is the file, and "printer" must not replace it.
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, FALSE, ""},
        {{"/home/user/a.KR2"}, CCommandLineInfo::FileOpen, FALSE, "/home/user/a.KR2"},
        {{"-p", "a.KR2"}, CCommandLineInfo::FilePrint, FALSE, "a.KR2"},
        {{"/PT", "a.KR2", "printer"}, CCommandLineInfo::FilePrintTo, FALSE, "a.KR2"},
        {{"/Embedding"}, CCommandLineInfo::FileNew, TRUE, ""},
        {{"/tmp/x/b.KR2", "-Automation"}, CCommandLineInfo::FileOpen, FALSE, "/tmp/x/b.KR2"},
        {{"-unREGserver"}, CCommandLineInfo::AppUnregister, FALSE, ""},
        {{"/dde"}, CCommandLineInfo::FileDDE, FALSE, ""},
    };
    for (const Case& c : cases) {
        CTestApp app;
        app.SetCommandLine(c.args);
        // Made anew for each case, so a switch or file name from one row cannot carry over to the
        // next.
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        // The first row has no arguments, so the message must not index the empty list.
        EXPECT_EQ(info.m_nShellCommand, c.command) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
        EXPECT_EQ(info.m_strFileName, c.file);
    }
}
}  // namespace
