// The parameter pages: captionless child dialogs that the page tabs hold, each one grid filling it
// (the page lays the grid out again on every size change).
#include "platform/core/DialogTemplate.h"
#include "res/Resource.h"

namespace {
// The grid has the same 187 x 97 size as its page template, so it covers the page even before the
// first layout. A Custom control names its window class as a string in the last field, so the name
// must match the grid's class exactly.
const DialogControl kSnControls[] = {{IDC_SN_GRID, CtlKind::Custom, "", 0, 0, 187, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"}};
const DialogControl kCnControls[] = {{IDC_CN_GRID, CtlKind::Custom, "", 0, 0, 187, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"}};
// This page is 186 wide where its neighbours are 187. Grid and template agree on it, so change
// both together.
const DialogControl kAnControls[] = {{IDC_AN_GRID, CtlKind::Custom, "", 0, 0, 186, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"}};
const DialogControl kBnControls[] = {{IDC_BN_GRID, CtlKind::Custom, "", 0, 0, 187, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"}};
const DialogControl kOnControls[] = {{IDC_ON_GRID, CtlKind::Custom, "", 0, 0, 187, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"}};
const DialogControl kPnControls[] = {{IDC_PN_GRID, CtlKind::Custom, "", 0, 0, 187, 97, WS_TABSTOP, FALSE, "MFCGridCtrl"}};
}  // namespace

// A const object at namespace scope has internal linkage in C++; extern is what lets other files
// link to these templates.
extern const DialogTemplate g_dlgSnPage = {IDD_SN_PAGE, "", 0, 0, 187, 97, "System", 10, WS_CHILD, kSnControls};
extern const DialogTemplate g_dlgCnPage = {IDD_CN_PAGE, "", 0, 0, 187, 97, "System", 10, WS_CHILD, kCnControls};
extern const DialogTemplate g_dlgAnPage = {IDD_AN_PAGE, "", 0, 0, 186, 97, "System", 10, WS_CHILD, kAnControls};
extern const DialogTemplate g_dlgBnPage = {IDD_BN_PAGE, "", 0, 0, 187, 97, "System", 10, WS_CHILD, kBnControls};
extern const DialogTemplate g_dlgOnPage = {IDD_ON_PAGE, "", 0, 0, 187, 97, "System", 10, WS_CHILD, kOnControls};
extern const DialogTemplate g_dlgPnPage = {IDD_PN_PAGE, "", 0, 0, 187, 97, "System", 10, WS_CHILD, kPnControls};
