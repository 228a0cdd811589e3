#include "res/StringTable.h"

#include <algorithm>
#include <iterator>

#include "platform/core/FrameworkIds.h"
#include "res/Resource.h"

namespace {
struct StringEntry {
    UINT id;
    const char* text;
};

// Kept in ascending id order.
const StringEntry kStrings[] = {
    {ID_INDICATOR_TITLE, "一新建文档                                   "},
    {ID_INDICATOR_SERIES, " 4600KR  "},
    {ID_INDICATOR_STATIONS, "无连接站别                                      "},
    {ID_INDICATOR_MODEL, "机种:                                    "},
    {ID_INDICATOR_ONLINE, "  离线编辑   "},
    {IDR_MAINFRAME, "VORA Parvitune\n\nVORAPa\n\n\nVORAParvitune.Document\nVORAPa Document"},
    {ID_COMPARE_DRIVE, "变频器与默认值比较"},
    {ID_COMPARE_DOCS, "文档与文档比较"},
    {ID_COMPARE_DEFAULTS, "文档与默认值比较"},
    {ID_PRINT_TITLE, "设置打印标题"},
    {ID_STATION_TITLES, "设置监控站別标题"},
    {ID_SERIES_4600VT, "选择4600VT系列变频器"},
    {ID_SERIES_4600KR, "选择4600KR系列变频器"},
    {ID_SERIES_4600DN, "选择4600DN系列变频器"},
    {ID_SERIES_4700HL, "选择4700HL系列变频器"},
    {ID_CONNECT, "连接cpu与变频器\n连接"},
    {ID_READ_PARAMS, "从变频器读取参数\n读参数"},
    {ID_WRITE_PARAMS, "将参数写入变频器\n写参数"},
    {ID_SINGLE_MONITOR, "监控单台变频器\n单机监控"},
    {ID_MULTI_MONITOR, "监控多台变频器\n多机监控"},
    {ID_ONLINE_EDIT, "在线编辑选择"},
    {ID_HELP_FILE, "显示帮助文档\n帮助"},
    {ID_NEW_DOCUMENT, "建立新文档\n新建"},
    {ID_PRINT, "打印活动文档\n打印"},
    {IDS_ACTIVITY_COMPARE_DOCS, "文档与文档比较..."},
    {IDS_ACTIVITY_COMPARE_DEFAULTS, "文档与默认值比较..."},
    {IDS_ACTIVITY_COMPARE_DRIVE, "变频器与默认值比较..."},
    {IDS_ACTIVITY_OPEN_DOCUMENT, "打开文档..."},
    {IDS_ACTIVITY_SINGLE_MONITOR, "单机监控..."},
    {IDS_ACTIVITY_MULTI_MONITOR, "多机监控..."},
    {IDS_ACTIVITY_NEW_DOCUMENT, "创建新文档..."},
    {IDS_ACTIVITY_READ_FROM_DRIVE, "变频器读出数据"},
    {IDS_ACTIVITY_WRITE_ALL, "写入所有变频器..."},
    {IDS_SAVE_PROMPT, "文档未保存，是否保存？"},
    {IDS_SAVE_CAPTION, "保存"},
    {IDS_CANNOT_OPEN_DOCUMENT, "无法打开文档！"},
    {IDS_CANNOT_SAVE_DOCUMENT, "无法保存文档！"},
    {IDS_DISCONNECT_FIRST, "请先断开所有变频器连接！"},
    {IDS_PANE_CONNECTED, "连接站别: "},
    {IDS_PANE_MODEL, "机种: "},
    {IDS_PANE_ONLINE, "  在线编辑     "},
    {IDS_ACTIVITY_READ_PARAMS, "读参数..."},
    {AFX_IDS_APP_TITLE, "KR/VT/DN/HL Parvitune"},
    {AFX_IDS_IDLEMESSAGE, "就绪"},
    {AFX_IDS_UNTITLED, "无标题"},
    {AFX_IDS_RECENT_FILE, "最近的文件"},
    {ID_FILE_OPEN, "打开现有文档\n打开"},
    {ID_FILE_CLOSE, "关闭活动文档\n关闭"},
    {ID_FILE_SAVE, "保存活动文档\n保存"},
    {ID_FILE_SAVE_AS, "用新名称保存活动文档\n另存为"},
    {ID_FILE_PRINT_SETUP, "更改打印机及打印选项\n打印设置"},
    {ID_FILE_PRINT_PREVIEW, "显示整页预览\n打印预览"},
    {ID_FILE_MRU_FILE1, "打开该文档"},
    {ID_FILE_MRU_FILE2, "打开该文档"},
    {ID_FILE_MRU_FILE3, "打开该文档"},
    {ID_FILE_MRU_FILE4, "打开该文档"},
    {ID_APP_ABOUT, "显示程序信息和版本号\n关于"},
    {ID_APP_EXIT, "退出程序；提示保存文档\n退出"},
    {AFX_IDP_FAILED_TO_OPEN_DOC, "打开文档失败。"},
};
}  // namespace

std::string LoadStringResource(UINT id)
{
    auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                               [](const StringEntry& e, UINT key) { return e.id < key; });
    if (it == std::end(kStrings) || it->id != id)
        return {};
    return it->text;
}
