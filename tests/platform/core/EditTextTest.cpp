#include <gtest/gtest.h>

#include "platform/core/EditText.h"

TEST(EditText, TypingReplacesTheSelectionAndBackspaceTakesWholeCharacters)
{
    CEditText edit;
    edit.SetText("60.00");
    edit.SetSel(0, -1);
    edit.TypeChar('5');
    EXPECT_EQ(edit.GetText(), "5");
    edit.TypeChar(0xD6D0);  // 中, whole
    EXPECT_EQ(edit.GetText(), "5中");
    EXPECT_EQ(edit.GetSelStart(), 3);
    edit.Backspace();
    EXPECT_EQ(edit.GetText(), "5") << "a double-byte character goes with one Backspace";
    edit.TypeChar(0xD6);  // the same character arriving byte by byte
    edit.TypeChar(0xD0);
    EXPECT_EQ(edit.GetText(), "5中");
    edit.CaretLeft();
    EXPECT_EQ(edit.GetSelStart(), 1);
    edit.Delete();
    EXPECT_EQ(edit.GetText(), "5");
    edit.TypeChar('\r');
    edit.TypeChar(0x1B);
    EXPECT_EQ(edit.GetText(), "5") << "control characters type nothing";
}

TEST(EditText, SelectionEndsLandOnCharacterBoundaries)
{
    CEditText edit;
    edit.SetText("a名称b");
    edit.SetSel(2, 4);
    EXPECT_EQ(edit.GetSelStart(), 1);
    EXPECT_EQ(edit.GetSelEnd(), 3);
    edit.SetSel(4, 2);
    EXPECT_EQ(edit.GetSelStart(), 1);
    edit.CaretEnd();
    EXPECT_EQ(edit.GetSelStart(), 6);
    edit.Backspace();
    edit.Backspace();
    EXPECT_EQ(edit.GetText(), "a名");
    edit.CaretHome();
    edit.Backspace();
    EXPECT_EQ(edit.GetText(), "a名");
}
