/*
 * Keeps the program's texts in one constant table and finds them by id. The table is written in an
 * order that suits its editors, so the first lookup makes a copy sorted by id and later lookups
 * search that same copy by halving. ProgramString returns each text as a string of its own, or an
 * empty one for an unknown id. GetStringResourceIds bypasses the sorted copy and walks the written
 * table, so it reports ids as they were entered, repeats included.
 */
#include "res/ProgramResources.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/core/FrameworkIds.h"
#include "res/Resource.h"

namespace {
// Holds only a number and a pointer to a literal that lives as long as the program. Copying
// entries into the sorted table therefore duplicates no text, and the pointers in the copy stay
// valid.
struct StringEntry {
    // Commands and their hints share one number: ID_CONNECT is both the command and the key of its
    // text. All strings share this one id space, so a new IDS_ number must not equal a command id
    // that has a text. Dialog ids are looked up elsewhere, which is why IDD_PARVITUNE_FORM and
    // ID_INDICATOR_TITLE can both be 101.
    UINT id;
    // GBK bytes, with two bytes for a Chinese character, so cutting at an arbitrary byte can split
    // one. In command hints the part before the newline is the status bar text and the part after
    // it the tooltip, as in MFC. The IDR_MAINFRAME text is a list of fields told apart by
    // position, so its empty fields must keep their newlines. The padding spaces in the indicator
    // texts count too, since they set the pane widths.
    const char* text;
};

// Any order: the lookup sorts a copy once. Add new strings at the end of their subsystem's run.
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
    {IDS_UNTITLED_DOCUMENT, "无标题"},
    {IDS_DOCUMENT_ALREADY_OPEN, "此文档已打开，请检查！"},
    {IDS_DISCONNECT_FIRST, "请先断开所有变频器连接！"},
    {IDS_PANE_CONNECTED, "连接站别: "},
    {IDS_PANE_MODEL, "机种: "},
    {IDS_PANE_ONLINE, "  在线编辑     "},
    {IDS_NOTHING_TO_WRITE, "无数据能被写入变频器！"},
    {IDS_HELP_FILE_MISSING, "无法找到相关文件，请重装KR/VT/DN/HL Parvitune！"},
    {IDS_ACTIVITY_READ_PARAMS, "读参数..."},
    {IDS_NOTE_KR_SN, "\r* 无感测器向量控制(Sn-66, Sn-67)很快将存在于4600KR系列UL型变频器上."},
    {IDS_NOTE_DN_SN, "\r*1. Sn-03(1110, 1111) 只适用于变频器容量等于或大于 220V 40HP(30KW) / 440V 75HP(55KW) 的机种.\n*2. Sn-25 - Sn-28 依控制模式不同而不同."},
    {IDS_NOTE_BLANK, " "},
    {IDS_NOTE_KR_CN, "\r* 设定范围 (Cn-09) 是变频器额定输出电流的10% - 200% ."},
    {IDS_NOTE_DN_CN, "\r*1. 设定范围 (Cn-09) 是变频器额定输出电流的10% - 200% .\n*2. 出场设定值 (Cn-34) 达到100% 等于马达额定电溜 (Cn-09)."},
    {IDS_NOTE_HL_CN, "\r*1. 设定范围 (Cn-09) 是变频器额定输出电流的10% - 200% .\n*2. 出厂设定值 (Cn-02 - Cn-10) 依V/F曲线设定 (Sn-02) 不同而不同."},
    {IDS_NOTE_KR_AN, "\r*1. 在出厂设定中,\"设定单位\"的值等于 0.01 Hz.\n*2. \"设定单位\"值的显示可以通过参数 Cn-28 来更改."},
    {IDS_NOTE_DN_AN, "\r*1. \"设定单位\"值的显示可以通过参数 Cn-20 来更改.\n*2. 在出厂设定中,\"设定单位\"的值等于 0.01 Hz."},
    {IDS_NOTE_HL_AN, "\r*1. \"设定单位\"值的显示可以通过参数 Cn-20 来更改.\n*2. 在出厂设定中,\"设定单位\"的值等于 0.01 Hz."},
    {IDS_NOTE_KR_BN, "\r* 在DRIVE模式下,参数组可以被用户监控并设定."},
    {IDS_NOTE_DN_BN, "\r*1. SL控制模式下,出厂设定值等于1.2 .\n*2. 设定范围值 (bn-08) 到达100% 等于 Cn-04."},
    {IDS_NOTE_HL_BN, "\r* 设定范围值 (bn-17) 到达100% 等于 Cn-04."},
    {IDS_NOTE_ON, "\r*1. 只有当Cn-60=FFH ,即被设定值为Cn-58时, (On-20 - On-24) 才能被设定.\n*2. 马达常量 (On-20 - On-24) 无法保存在NVRAM中, 重新上电还原为0."},
    {IDS_TITLE_NAME, "名称描述"},
    {IDS_TITLE_CODE, "参数No."},
    {IDS_TITLE_DEFAULT, "出厂设定"},
    {IDS_TITLE_RANGE, "设定范围"},
    {IDS_TITLE_VALUE, "当前设定"},
    {IDS_TITLE_STATION, "站别_"},
    {IDS_TITLE_STATION_NUMBER, "站别号"},
    {IDS_VALUE_EMPTY, "设定值不能为空！"},
    {IDS_VALUE_FORMAT_BEFORE_CODE, "输入值与"},
    {IDS_VALUE_FORMAT_AFTER_CODE, "格式不符！"},
    {IDS_VALUE_NOT_NUMBER, "设定值只能为数字"},
    {IDS_VALUE_NOT_FLOAT, "设定值不能为浮点数"},
    {IDS_VALUE_ONE_DECIMAL, "设定值只能有一位小数点"},
    {IDS_VALUE_TWO_DECIMALS, "设置值只能有两位小数点"},
    {IDS_VALUE_THREE_DECIMALS, "设定值只能有三位小数点"},
    {IDS_PORT_WRITE_ERROR, "端口写入错误:\n"},
    {IDS_KR_CRC_ERROR, "CRC 错误！"},
    {IDS_KR_FUNCTION_ERROR, "功能码错误！"},
    {IDS_KR_ADDRESS_ERROR, "资料位址错误！"},
    {IDS_KR_VALUE_ERROR, "资料数值错误！"},
    {IDS_KR_STORE_FAILED, "参数存储失败！"},
    {IDS_KR_STORE_BUSY, "参数存储忙碌！"},
    {IDS_TRANSFER_ERROR, "传输错误或资料格式错误！"},
    {IDS_DN_FUNCTION_ERROR, "功能码错误！"},
    {IDS_DN_REGISTER_ERROR, "寄存器号错误！"},
    {IDS_DN_COUNT_ERROR, "寄存器数量错误！"},
    {IDS_DN_SETTING_ERROR, "资料设定错误！"},
    {IDS_DN_WRITE_MODE_ERROR, "写入模式错误！"},
    {IDS_DN_CPU_POWER_DOWN, "变频器CPU掉电！"},
    {IDS_DN_DPRAM_FAULT1, "DP-RAM故障1！"},
    {IDS_DN_DPRAM_FAULT2, "DP-RAM故障2！"},
    {IDS_HL_CRC_ERROR, "CRC 错误！"},
    {IDS_HL_FUNCTION_ERROR, "功能码错误！"},
    {IDS_HL_ADDRESS_ERROR, "资料位址错误！"},
    {IDS_HL_COUNT_ERROR, "暂存器数量错误！"},
    {IDS_HL_WRITE_ERROR, "资料写入错误！"},
    {IDS_HL_VALUE_MISMATCH, "资料数值不符！"},
    {IDS_LINK_WRITE_ERROR, "写入端口错误！"},
    {IDS_LINK_NO_REPLY, "发送命令错误！"},
    {IDS_LINK_BAD_REPLY, "返回数据错误！"},
    {IDS_VT_FUNCTION_ERROR, "功能码错误！"},
    {IDS_VT_TEST_FUNCTION_ERROR, "测试功能码错误！"},
    {IDS_VT_LENGTH_ERROR, "暂存器或资料长度错误！"},
    {IDS_VT_ADDRESS_ERROR, "暂存器位址错误"},
    {IDS_VT_RANGE_ERROR, "资料超过范围！"},
    {IDS_CHECK_OTHER_PORT, "请检查另一端口！"},
    {IDS_NAME_STATIONS, "请先指定站别！"},
    {IDS_CANNOT_CONNECT, " 无法连接！"},
    {IDS_CONNECT_FAILED, "连接不成功！"},
    {IDS_CONNECT_OK, "连接成功！"},
    {IDS_NOTHING_CONNECTED, " 无任何变频器已连接！"},
    {IDS_CHOOSE_GROUP, "请先选择一参数！"},
    {IDS_READ_SN_FROM, "读取Sn参数从站别 "},
    {IDS_READ_CN_FROM, "读取Cn参数从站别 "},
    {IDS_READ_AN_FROM, "读取An参数从站别 "},
    {IDS_READ_BN_FROM, "读取Bn参数从站别 "},
    {IDS_READ_PN_FROM, "读取Pn参数从站别 "},
    {IDS_WRITE_PN_TO, "写入Pn参数到站别"},
    {IDS_WRITE_SN_TO, "写入Sn参数到站别"},
    {IDS_WRITE_CN_TO, "写入Cn参数到站别"},
    {IDS_WRITE_AN_TO, "写入An参数到站别"},
    {IDS_WRITE_BN_TO, "写入Bn参数到站别"},
    {IDS_WRITE_ON_TO, "写入On参数到站别"},
    {IDS_DRIVE_MODE_SN, "Drive模式，Sn参数无法写入！"},
    {IDS_DRIVE_MODE_CN, "Drive模式，Cn参数无法写入！"},
    {IDS_DRIVE_MODE_PN, "Drive模式，Pn参数无法写入！"},
    {IDS_SL_MODE_SN02, "SL模式, Sn-02无法写入！"},
    {IDS_ONLINE_STATION_ADDRESS, "在线编辑模式，站别号不能修改！"},
    {IDS_STATION_BEFORE_NUMBER, "站别 "},
    {IDS_STATION_NOT_CONNECTED, " 未连接，请检查！"},
    {IDS_MODEL_DIFFERENT, "机种不同！无法写入！"},
    {IDS_STATION_ADDRESS_DIFFERENT, "站别号不同！无法写入！"},
    {IDS_SN_EMPTY, "Sn 参数值全部为空！"},
    {IDS_CN_EMPTY, "Cn 参数值全部为空！"},
    {IDS_AN_EMPTY, "An 参数值全部为空！"},
    {IDS_BN_EMPTY, "Bn 参数值全部为空！"},
    {IDS_ON_EMPTY, "On 参数值全部为空！"},
    {IDS_PN_EMPTY, "Pn参数值全部为空！"},
    {IDS_WRITE_ALL_NOT_CONNECTED, " 未连接"},
    {IDS_WRITE_ALL_TO_STATION, "写入参数到站别 "},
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
    {IDS_SHEET_MODEL, "模式"},
    {IDS_SHEET_MOTOR, "最大适用马达"},
    {IDS_SHEET_CURRENT, "额定输出电流"},
    {IDS_SHEET_CAPACITY, "额定输出容量"},
    {IDS_SHEET_IN_VOLTAGE, "输入电压"},
    {IDS_SHEET_IN_FREQUENCY, "输入频率"},
    {IDS_SHEET_OUT_VOLTAGE, "输出电压"},
    {IDS_SHEET_OUT_FREQUENCY, "输出频率"},
    {IDS_SHEET_BASE_BLOCK, "最小遮断时间"},
    {IDS_SHEET_POWER_LOSS, "允许瞬停时间"},
    {IDS_DRIVE_NOT_READY, "变频器没有准备好或发生错误,请检查......"},
    {IDS_DRIVE_FAULT_BEFORE, "变频器 "},
    {IDS_DRIVE_FAULT_AFTER, " 没有准备好或发生错误,请检查..."},
    {IDS_PANEL_ALREADY_CONNECTED, "此站别已连接！"},
    {IDS_PANEL_CANNOT_CONNECT, " 无法连接！"},
    {IDS_PANEL_NOT_CONNECTED, "此站别连接失败！"},
    {IDS_PANEL_STOP_DRIVE_FIRST, "请先停止运转该变频器！"},
    {IDS_MONITOR_CN27_NOT_ZERO, "时间检出参数Cn-27值不等于0.0 s\n请调整其参数并重新开始监控！"},
    {IDS_MONITOR_CN31_NOT_ZERO, "时间检出参数Cn-31值不等于0.0 s\n请调整其参数并重新开始监控！"},
    {IDS_ENTER_FREQUENCY_FIRST, "请先输入频率值！"},
    {IDS_ENTER_VALUE_FIRST, "请先输入一数值！"},
    {IDS_VF_CURVE_NOT_15, "V/F曲线不等于15，请检查！"},
    {IDS_INPUT_FORMAT_ERROR, "输入值格式错误！"},
    {IDS_PN76_PN77_NOT_WRITABLE, "参数Pn-76，Pn-77无法写入！"},
    {IDS_MONITOR_STATION_ADDRESS, "正在监控变频器，站别号不能修改！"},
    {IDS_ROW_OUTPUT_FREQUENCY, "输出频率"},
    {IDS_ROW_OUTPUT_CURRENT, "输出电流"},
    {IDS_ROW_PG_FEEDBACK, "PG速度回授"},
    {IDS_ROW_ANALOG_VIN, "外类比VIN"},
    {IDS_ROW_ANALOG_AIN, "外类比AIN"},
    {IDS_ROW_ANALOG_AUX, "外类比AUX"},
    {IDS_ROW_BUS_VOLTAGE, "主回路电压"},
    {IDS_ROW_OUTPUT_VOLTAGE, "输出电压"},
    {IDS_ROW_OUTPUT_POWER, "输出功率"},
    {IDS_ROW_VIN_AIN_AD, "VIN+AIN A/D"},
    {IDS_ROW_AUX_AD, "AUX A/D"},
    // The comparisons' refusals
    {IDS_WRONG_DOCUMENT_FORMAT, "文档格式不正确，无法打开！"},
    {IDS_CHOOSE_DOCUMENTS, "请先选择要比较的文档！"},
    {IDS_SERIES_DIFFER, "变频器系列不同，无法比较！"},
    {IDS_MODELS_DIFFER, "变频器机种不同，无法比较！"},
};
}  // namespace

namespace {
// Returns a reference to the one shared copy, valid until the program ends; callers must not
// expect table order from it.
const std::vector<StringEntry>& SortedStrings()
{
    // A local static is built on the first call and only once, even if several threads arrive
    // together. Building it on demand also means that a lookup made while other static objects are
    // being set up finds a complete table.
    static const std::vector<StringEntry> sorted = [] {
        std::vector<StringEntry> v(std::begin(kStrings), std::end(kStrings));
        // The search relies on this order. Being stable, the sort keeps entries with equal ids in
        // their written order, so the earlier one wins the lookup; a plain sort could put either
        // first.
        std::stable_sort(v.begin(), v.end(), [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; });
        return v;
    }();
    return sorted;
}
}  // namespace

// Registered as the pLoadString callback, so its signature must keep fitting that field.
std::string ProgramString(UINT id)
{
    const auto& table = SortedStrings();
    // Finds the first entry whose id is not below the one asked for, which need not be a match. If
    // 103 and 105 are neighbours in the sorted table, asking for 104 stops at 105. The comparison
    // must follow the same order as the sort, or entries would be missed.
    auto it = std::lower_bound(table.begin(), table.end(), id,
                               [](const StringEntry& e, UINT key) { return e.id < key; });
    // The end test has to come first: an id above the largest one gives end(), which must not be
    // dereferenced. The second test turns away a near hit, such as 105 for 104.
    if (it == table.end() || it->id != id)
        return {};
    // Builds a std::string up to the terminating zero, so an entry's text must not be null.
    return it->text;
}

std::vector<UINT> GetStringResourceIds()
{
    std::vector<UINT> ids;
    // Reads kStrings rather than the sorted copy, so a repeated id appears as often as it was
    // entered and a check for unique ids can notice it.
    for (const auto& e : kStrings)
        ids.push_back(e.id);
    return ids;
}
