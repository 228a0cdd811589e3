#pragma once
// The program's own link (g_modbusLink) on the virtual line to the simulated drives, with an open
// document read from the drive at station 1.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "state/MainFrameState.h"
#include "tests/comm/ModbusLinkFixture.h"

// Bytes as upper-case hex, no blanks.
inline std::string HexText(const std::vector<BYTE>& bytes)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (BYTE b : bytes) {
        text += kHex[b >> 4];
        text += kHex[b & 0xF];
    }
    return text;
}

// A request as it goes on the line: the hex text (station, function, body) and its CRC-16.
inline std::string FrameText(const std::string& strText)
{
    std::vector<BYTE> frame;
    for (size_t i = 0; i + 1 < strText.size(); i += 2)
        frame.push_back(CModbusLink::HexPairToByte(strText.substr(i, 2)));
    return HexText(WithCrc(frame));
}

inline std::vector<std::string> FrameTexts(const std::vector<std::string>& texts)
{
    std::vector<std::string> frames;
    for (const std::string& text : texts)
        frames.push_back(FrameText(text));
    return frames;
}

// A document of each series as the cell-edit tests open it: the simulated drive's series, the
// series text and a model.
struct SeriesDocument {
    ESimSeries simSeries;
    const char* pszSeries;
    const char* pszModel;
};
inline const SeriesDocument KR = {ESimSeries::KR4600, "4600KR", "QXWKLPZC0002UW"};
inline const SeriesDocument VT = {ESimSeries::VT4600, "4600VT", "QXWVLRZER500UW"};
inline const SeriesDocument DN = {ESimSeries::DN4600, "4600DN", "QXWDLPZE0005UW"};
inline const SeriesDocument HL = {ESimSeries::HL4700, "4700HL", "QXWHLPZE0005UW"};

// Every request that went on the line since nSeen of them were taken, as hex text with its CRC.
inline std::vector<std::string> TakeLineRequests(const CVirtualSerialDevice& line, size_t& nSeen)
{
    std::vector<std::string> requests;
    const auto& writes = line.Writes();
    for (size_t i = nSeen; i < writes.size(); ++i)
        requests.push_back(HexText(writes[i]));
    nSeen = writes.size();
    return requests;
}

// The refusals' texts (each shown with the exclamation icon).
inline const char EXCLAMATION_SN[] = "Drive模式，Sn参数无法写入！";
inline const char EXCLAMATION_CN[] = "Drive模式，Cn参数无法写入！";
inline const char EXCLAMATION_PN[] = "Drive模式，Pn参数无法写入！";
inline const char EXCLAMATION_SL[] = "SL模式, Sn-02无法写入！";
inline const char EXCLAMATION_STATION[] = "在线编辑模式，站别号不能修改！";

// A drive that answers its enter command (register 0900H) with the exception 21H.
class CRefuseEnter : public CSimDriveBehaviour {
public:
    std::uint8_t CheckWrite(CSimDrive&, std::uint16_t first, const std::vector<std::uint16_t>&) override
    {
        return first == 0x0900 ? 0x21 : 0;
    }
};

struct ShownBox {
    std::string text;
    UINT type = MB_OK;
    bool operator==(const ShownBox&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const ShownBox& box)
{
    return os << '"' << box.text << "\" type " << box.type;
}

class DriveLineFixture : public ModbusLinkFixture {
protected:
    static constexpr UINT LINK_ERROR = MB_ICONSTOP | MB_OK;

    void TearDown() override
    {
        g_modbusLink.Close();
        ModbusLinkFixture::TearDown();
    }

    // The drive at station 1 and a document of its series and model read from it, the link open,
    // online editing as given.
    CSimDrive& OpenDocument(ESimSeries simSeries, const std::string& strSeries, const std::string& strModel,
                            bool bOnline = true)
    {
        g_strSeries = strSeries;
        g_strModel = strModel;
        g_nDocKind = DOC_PARAMETERS;
        g_strDocStation = "01";
        g_strActivity = ACTIVITY_READ_FROM_DRIVE;
        MainFrameState().m_bOnlineEditEnabled = 1;
        MainFrameState().m_bOnlineEdit = bOnline;
        CSimDrive& drive = AddDrive(1, simSeries, strModel);
        m_line.SetRemote(SimBusRemote(m_bus));
        EXPECT_EQ(g_modbusLink.Open(PORT), 0);
        return drive;
    }

    // Every request that went on the line since the last call.
    std::vector<std::string> TakeRequests() { return TakeLineRequests(m_line, m_nRequestsSeen); }
    // Every box shown since the last call.
    std::vector<ShownBox> TakeBoxes()
    {
        std::vector<ShownBox> boxes;
        for (const MessageBoxRequest& box : m_boxes)
            boxes.push_back({box.text, box.type});
        m_boxes.clear();
        return boxes;
    }

    size_t m_nRequestsSeen = 0;
};
