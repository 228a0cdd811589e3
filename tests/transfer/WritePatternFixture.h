#pragma once
// Write jobs checked frame by frame: a document whose every parameter holds a text of its own
// word (neighbours differ, so a word in the wrong place shows), the frames a list gives written
// out from those words, and the drive's parameters afterwards: the listed ones the document's
// words, every other one as it was.
#include "WriteFixture.h"

#include <map>
#include <utility>

#include "sim/SimRegisterMap.h"

// A frame of the lists as written down: the head of its body (group byte, low byte of the first
// register, register count, byte count: "010900070E") and the number of its first parameter.
struct ListedFrame {
    const char* pszHead;
    int nFirst;

    ParameterGroup Group() const
    {
        const int nPage = std::stoi(std::string(pszHead, 2), nullptr, 16);
        for (int g = 0; g < GROUP_COUNT; ++g)
            if (GroupRegisterPage(ParameterGroup(g)) == nPage)
                return ParameterGroup(g);
        return GROUP_NONE;
    }
    int Count() const { return std::stoi(std::string(pszHead + 4, 4), nullptr, 16); }
};
using FrameList = std::vector<ListedFrame>;

inline FrameList JoinFrames(std::initializer_list<FrameList> parts)
{
    FrameList all;
    for (const FrameList& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline std::vector<std::string> JoinLines(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const std::vector<std::string>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

class WritePatternFixture : public WriteFixture {
protected:
    using Key = std::pair<ParameterGroup, int>;  // group, parameter number
    using DriveWords = std::map<Key, unsigned>;

    // Every parameter of the document's series: a word spread over what its kind shows, and that
    // word's text (by the document's own model and control mode).
    void FillPattern()
    {
        const DriveContext context = CurrentDriveContext();
        for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON}) {
            if (!SeriesHasGroup(context.nSeries, nGroup))
                continue;
            for (int n = 1; n <= GroupSize(nGroup); ++n) {
                const ValueKind kind = ParameterValueFormat(context, {nGroup, n});
                const unsigned nWord = PatternWord(kind, nGroup * 100 + n);
                SetValue(nGroup, n, kind == VK_NONE ? "" : FormatValueWord(kind, nWord), nWord);
            }
        }
    }
    // One parameter's text, and the word it is to go as.
    void SetValue(ParameterGroup nGroup, int nNumber, const std::string& strText, unsigned nWord)
    {
        g_paramStore.Values(nGroup).SetAt(ParameterId{nGroup, nNumber}.Index(), strText);
        m_words[{nGroup, nNumber}] = nWord;
    }

    // The job over the list with the groups as the write dialog leaves them (Sn, Cn, An, Bn, On),
    // nBoxes boxes answered with OK meanwhile.
    void StartWrite(const std::string& strList, std::vector<int> groups = {1, 1, 1, 1, 1}, int nBoxes = 0)
    {
        CMainFrameState& frame = MainFrameState();
        frame.m_strWriteStations = strList;
        frame.m_bGroupSn = groups.at(0);
        frame.m_bGroupCn = groups.at(1);
        frame.m_bGroupAn = groups.at(2);
        frame.m_bGroupBn = groups.at(3);
        frame.m_bGroupOn = groups.at(4);
        for (int i = 0; i < nBoxes; ++i)
            m_driver.AnswerBox(IDOK);
        Main()->StartJob(CMainFrame::IDT_WRITE_PARAMS);
        m_driver.Advance(CMainFrame::JOB_TIMER_MS);
    }

    // Every value text of the document, group after group.
    static std::vector<std::string> DocumentTexts()
    {
        std::vector<std::string> texts;
        for (int g = 0; g < GROUP_COUNT; ++g)
            for (int i = 0; i < GroupSize(g); ++i)
                texts.push_back(g_paramStore.Values(g).GetAt(i));
        return texts;
    }

    // The body of a listed frame from the words of its parameters.
    std::string Body(const ListedFrame& f) const
    {
        std::string strBody = f.pszHead;
        for (int n = f.nFirst; n < f.nFirst + f.Count(); ++n)
            strBody += Hex(m_words.at({f.Group(), n}));
        return strBody;
    }
    std::vector<std::string> Bodies(const FrameList& frames) const
    {
        std::vector<std::string> bodies;
        for (const ListedFrame& f : frames)
            bodies.push_back(Body(f));
        return bodies;
    }

    // Every parameter the drive has.
    static DriveWords WordsOf(const CSimDrive& drive)
    {
        DriveWords words;
        for (ParameterGroup nGroup : {GROUP_SN, GROUP_CN, GROUP_AN, GROUP_BN, GROUP_ON})
            for (int n = 1; n <= GroupSize(nGroup); ++n)
                if (SimHasParameter(drive.Series(), GroupKey(nGroup), n))
                    words[{nGroup, n}] = drive.Parameter(GroupKey(nGroup), n);
        return words;
    }
    // The drive's words: those of before, with the listed frames' parameters the document's.
    DriveWords Written(DriveWords words, const FrameList& frames) const
    {
        for (const ListedFrame& f : frames)
            for (int n = f.nFirst; n < f.nFirst + f.Count(); ++n)
                words[{f.Group(), n}] = m_words.at({f.Group(), n});
        return words;
    }

    // The shots of one group's window from shot k on: the curve read first when bCurveRead, then
    // one per frame, the bar at the frame's first parameter.
    void ExpectWindow(size_t& k, const std::string& strCaption, int nMax, const FrameList& frames,
                      bool bCurveRead = false) const
    {
        SCOPED_TRACE(strCaption);
        ASSERT_LE(k + frames.size() + (bCurveRead ? 1 : 0), m_shots.size());
        if (bCurveRead) {
            EXPECT_EQ(m_shots[k].strCaption, strCaption);
            EXPECT_EQ(m_shots[k++].nPos, 0);
        }
        for (const ListedFrame& f : frames) {
            const ProgressShot& shot = m_shots[k++];
            EXPECT_EQ(shot.nWindows, 1);
            EXPECT_EQ(shot.strCaption, strCaption);
            EXPECT_EQ(shot.nLower, 0);
            EXPECT_EQ(shot.nUpper, nMax);
            EXPECT_EQ(shot.nPos, f.nFirst - 1) << f.pszHead;
            EXPECT_TRUE(shot.bVisible);
        }
    }

    // Spread over the kind's range, away from the signed kinds' edges.
    static unsigned PatternWord(ValueKind kind, int nSeed)
    {
        const unsigned nWord = unsigned(nSeed) * 2053u + 17u;
        switch (kind) {
        case VK_HEX2: return nWord & 0xFFu;
        case VK_BITS2: return nWord & 0x3u;
        case VK_BITS4: return nWord & 0xFu;
        case VK_DIG2: return nWord % 100u;
        case VK_DIG3: return nWord % 1000u;
        case VK_DIG4: return nWord % 10000u;
        case VK_NONE: return 0;
        default: return nWord & 0x3FFFu;
        }
    }

    std::map<Key, unsigned> m_words;
};
