// The main window's menu and the document window's, which has the same entries.
#include "platform/core/FrameworkIds.h"
#include "res/ProgramResources.h"
#include "res/Resource.h"

namespace {
const MenuTemplateItem kMainMenu[] = {
    {0, MENU_POPUP, 0, "文件(&F)"},
    {1, MENU_ITEM, ID_NEW_DOCUMENT, "新建(&N)\tCtrl+N"},
    {1, MENU_ITEM, ID_FILE_OPEN, "打开(&O)...\tCtrl+O"},
    {1, MENU_ITEM, ID_FILE_CLOSE, "关闭(&C)"},
    {1, MENU_POPUP, 0, "比较(&M)"},
    {2, MENU_ITEM, ID_COMPARE_DRIVE, "变频器与默认值(&I)..."},
    {2, MENU_ITEM, ID_COMPARE_DOCS, "文档与文档(&F)..."},
    {2, MENU_ITEM, ID_COMPARE_DEFAULTS, "文档与默认值(&D)..."},
    {1, MENU_SEPARATOR, 0, ""},
    {1, MENU_ITEM, ID_FILE_SAVE, "保存(&S)\tCtrl+S"},
    {1, MENU_ITEM, ID_FILE_SAVE_AS, "另存为(&A)..."},
    {1, MENU_SEPARATOR, 0, ""},
    {1, MENU_ITEM, ID_PRINT_TITLE, "打印标题(&R)..."},
    {1, MENU_ITEM, ID_FILE_PRINT_PREVIEW, "打印预览(&V)"},
    {1, MENU_ITEM, ID_PRINT, "打印(&P)...\tCtrl+P"},
    {1, MENU_SEPARATOR, 0, ""},
    {1, MENU_ITEM, ID_FILE_MRU_FILE1, "最近的文件"},
    {1, MENU_SEPARATOR, 0, ""},
    {1, MENU_ITEM, ID_APP_EXIT, "退出(&X)"},
    {0, MENU_POPUP, 0, "编辑(&E)"},
    {1, MENU_ITEM, ID_STATION_TITLES, "站别标题(&T)..."},
    {1, MENU_POPUP, 0, "变频器系列(&I)"},
    {2, MENU_ITEM, ID_SERIES_4600VT, "4600VT系列"},
    {2, MENU_ITEM, ID_SERIES_4600KR, "4600KR系列"},
    {2, MENU_ITEM, ID_SERIES_4600DN, "4600DN系列"},
    {2, MENU_ITEM, ID_SERIES_4700HL, "4700HL系列"},
    {0, MENU_POPUP, 0, "操作(&O)"},
    {1, MENU_ITEM, ID_CONNECT, "连接(&L)..."},
    {1, MENU_ITEM, ID_READ_PARAMS, "读参数(&R)..."},
    {1, MENU_ITEM, ID_WRITE_PARAMS, "写参数(&W)..."},
    {1, MENU_POPUP, 0, "监控(&M)"},
    {2, MENU_ITEM, ID_SINGLE_MONITOR, "单机监控(&O)..."},
    {2, MENU_ITEM, ID_MULTI_MONITOR, "多机监控(&M)..."},
    {1, MENU_ITEM, ID_ONLINE_EDIT, "在线编辑(&E)"},
    {0, MENU_POPUP, 0, "帮助(&H)"},
    {1, MENU_ITEM, ID_HELP_FILE, "KR/VT/DN/HL Parvitune帮助(&H) \tF1"},
    {1, MENU_ITEM, ID_APP_ABOUT, "关于KR/DN/HL Parvitune(&A)..."},
};
}  // namespace

std::span<const MenuTemplateItem> ProgramMenu(UINT nID)
{
    if (nID == IDR_MAINFRAME || nID == IDR_PARVITYPE)
        return kMainMenu;
    return {};
}
