/*
 * Checks that both AfxMessageBox overloads, resource id and text, reach the installed handler and
 * return its answer to the caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/MessageBox.h"

TEST(MessageBox, HandlerSeesTextCaptionAndType)
{
    std::vector<MessageBoxRequest> shown;
    auto previous = SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        shown.push_back(r);
        return IDNO;
    });
    EXPECT_EQ(AfxMessageBox(32883, MB_ICONERROR), IDNO);
    EXPECT_EQ(AfxMessageBox("文档未保存，是否保存？", MB_YESNOCANCEL), IDNO);
    SetMessageBoxHandler(previous);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "无法打开文档！");
    EXPECT_EQ(shown[0].caption, "KR/VT/DN/HL Parvitune");
    EXPECT_EQ(shown[0].type, UINT(MB_ICONERROR));
    // The mask keeps just the button set, so icon bits cannot fail this check.
    EXPECT_EQ(shown[1].type & MB_TYPEMASK, UINT(MB_YESNOCANCEL));
}
