#include <gtest/gtest.h>

#include "platform/core/Clipboard.h"
#include "platform/core/EditText.h"
#include "platform/core/Messages.h"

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

// The rules hold for every way a user changes the text: typing, pasting and dropping alike.
TEST(EditText, TheRulesHoldForTypingPastingAndDropping)
{
    CEditText edit;
    edit.SetRules({6, FALSE, FALSE});
    edit.SetText("ab");
    EXPECT_EQ(edit.Insert("cd名称"), CEditText::kChanged | CEditText::kMoved | CEditText::kFull);
    EXPECT_EQ(edit.GetText(), "abcd名") << "cut on a character boundary, as typing stops";
    EXPECT_EQ(edit.TypeChar('x'), CEditText::kFull);
    edit.SetSel(0, 2);
    EXPECT_EQ(edit.Insert("12\r\n34"), CEditText::kChanged | CEditText::kMoved);
    EXPECT_EQ(edit.GetText(), "12cd名") << "a paste ends at its first line break";
    edit.SetText("12345");
    EXPECT_EQ(edit.Insert("名"), CEditText::kFull) << "half a character never goes in";
    EXPECT_EQ(edit.GetText(), "12345");

    edit.SetRules({0, TRUE, FALSE});
    edit.SetText("12");
    EXPECT_EQ(edit.TypeChar('a'), CEditText::kRefused);
    EXPECT_EQ(edit.Insert("3a"), CEditText::kRefused);
    EXPECT_EQ(edit.TypeChar(0xC3FB), CEditText::kRefused);
    EXPECT_EQ(edit.Insert("34"), CEditText::kChanged | CEditText::kMoved);
    EXPECT_EQ(edit.GetText(), "1234");

    edit.SetRules({0, FALSE, TRUE});
    edit.SetSel(0, -1);
    for (UINT result : {edit.TypeChar('a'), edit.Insert("b"), edit.Backspace(), edit.Delete(), edit.Cut(), edit.Clear()})
        EXPECT_EQ(result, CEditText::kRefused);
    EXPECT_EQ(edit.GetText(), "1234") << "a read-only box never changes";
    SetClipboardText("");
    edit.Copy();
    std::string copied;
    ASSERT_TRUE(GetClipboardText(copied));
    EXPECT_EQ(copied, "1234") << "but it selects and copies";
}

// The desktop's editing keys, by character and by word, with Shift extending from the anchor.
TEST(EditText, TheEditingKeysMoveSelectAndEditAsADesktopsBox)
{
    struct Step {
        UINT key;
        BOOL shift, ctrl;
        int anchor, caret;
        const char* text;
    };
    CEditText edit;
    edit.SetText("1,3,5-12 名称");
    edit.SetSel(0, 0);
    const Step steps[] = {
        {VK_END, FALSE, FALSE, 13, 13, "1,3,5-12 名称"},
        {VK_LEFT, FALSE, FALSE, 11, 11, nullptr},      // a double-byte character at once
        {VK_HOME, TRUE, FALSE, 11, 0, nullptr},        // Shift+Home from the caret
        {VK_RIGHT, FALSE, FALSE, 11, 11, nullptr},     // an arrow ends the selection on its side
        {VK_LEFT, FALSE, TRUE, 9, 9, nullptr},         // Ctrl: the start of the word
        {VK_LEFT, FALSE, TRUE, 6, 6, nullptr},
        {VK_LEFT, TRUE, TRUE, 6, 5, nullptr},          // the sign is a word of its own
        {VK_DELETE, FALSE, FALSE, 5, 5, "1,3,512 名称"},
        {'Z', FALSE, TRUE, 6, 5, "1,3,5-12 名称"},      // undo gives the text and selection back
        {'Z', FALSE, TRUE, 5, 5, "1,3,512 名称"},       // a second undo takes it back again
        {VK_RIGHT, FALSE, TRUE, 8, 8, nullptr},         // to the next word, past the space
        {'A', FALSE, TRUE, 0, 12, nullptr},
        {'X', FALSE, TRUE, 0, 0, ""},
        {'V', FALSE, TRUE, 12, 12, "1,3,512 名称"},
        {VK_HOME, FALSE, FALSE, 0, 0, nullptr},
        {VK_RIGHT, TRUE, FALSE, 0, 1, nullptr},
        {VK_INSERT, FALSE, TRUE, 0, 1, nullptr},       // Ctrl+Insert copies "1"
        {VK_END, FALSE, FALSE, 12, 12, nullptr},
        {VK_INSERT, TRUE, FALSE, 13, 13, "1,3,512 名称1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "key " << s.key << " shift " << s.shift << " ctrl " << s.ctrl);
        EXPECT_TRUE(edit.KeyDown(s.key, s.shift, s.ctrl) & CEditText::kHandled);
        EXPECT_EQ(edit.GetAnchor(), s.anchor);
        EXPECT_EQ(edit.GetCaret(), s.caret);
        if (s.text) {
            EXPECT_EQ(edit.GetText(), s.text);
        }
    }
    EXPECT_EQ(edit.KeyDown(VK_F1, FALSE, FALSE), 0u);
    EXPECT_EQ(edit.KeyDown('C', FALSE, FALSE), 0u) << "a letter without Ctrl is typing, not a key of the box";
    // Typing joins one undo step; the step before it comes back whole.
    edit.SetText("1");
    edit.TypeChar('-');
    edit.TypeChar('3');
    EXPECT_EQ(edit.Undo(), CEditText::kChanged | CEditText::kMoved);
    EXPECT_EQ(edit.GetText(), "1");
}
