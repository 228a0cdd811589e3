// The print options and the print title on the screen: every box and edit inside its dialog, the
// 4600VT options with their two boxes; the print layer's print dialog and print setup with their
// destination list; pictures of them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <initializer_list>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "print/PrintOptionsDlg.h"
#include "print/PrintTitleDlg.h"
#include "platform/core/FrameworkIds.h"
#include "platform/gdi/PrintDlg.h"
#include "platform/test/VirtualPrinter.h"
#include "QtTestSupport.h"
#include "res/Resource.h"

namespace {
// Creates the print dialogs without a modal loop, so the test itself can inspect them, save their
// pictures and destroy them. One test covers the options for two series and then the title dialog;
// the other swaps in a virtual printer backend and walks through the print setup and the print
// dialog. Each dialog is shown and settled before its widgets are measured, and the geometry
// checks require the listed controls to lie wholly inside the dialog's client rectangle. The
// dialogs take their contents from globals or from the backend, so these are set before the dialog
// is created.
TEST(QtPrintDialogs, TheOptionsAndTheTitleFitTheirDialogs)
{
    ResetProcessState();
    ResetMessageQueue();
    // The two series cover both variants: 4700HL names its first group Sn and shows the On box,
    // while 4600VT names the first group Pn and hides the On box.
    for (const char* series : {"4700HL", "4600VT"}) {
        g_strSeries = series;
        CPrintOptionsDlg dlg;
        ASSERT_TRUE(dlg.Create(IDD_PRINT_OPTIONS));
        dlg.ShowWindow(SW_SHOW);
        Settle();
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("打印"));
        auto* pFirst = qobject_cast<QCheckBox*>(W(dlg.GetDlgItem(IDC_GROUP_SN)));
        ASSERT_NE(pFirst, nullptr);
        EXPECT_EQ(pFirst->text(), QString::fromUtf8(g_strSeries == "4600VT" ? "打印 Pn 参数" : "打印 Sn 参数"));
        EXPECT_TRUE(pFirst->isChecked());
        // The On box is measured for both series, since a hidden widget still has a geometry.
        for (UINT nID : std::initializer_list<UINT>{IDC_GROUP_SN, IDC_GROUP_ON, IDC_PRINT_TITLE_BOX, IDOK, IDCANCEL})
            EXPECT_TRUE(pDialog->rect().contains(W(dlg.GetDlgItem(nID))->geometry())) << nID;
        EXPECT_EQ(W(dlg.GetDlgItem(IDC_GROUP_ON))->isVisible(), g_strSeries == "4700HL");
        const QString name = TestPicture(QStringLiteral("qt_print_options_%1.png").arg(QString::fromUtf8(series)));
        EXPECT_TRUE(pDialog->grab().save(name));
        // Destroyed before the next round, so that the second series gets a dialog of its own.
        dlg.DestroyWindow();
        Settle();
    }

    // Entries 0 and 2 are the title and the company name. Filling them puts Chinese text into the
    // picture.
    g_strPrintTitle[0] = G("一号机参数表");
    g_strPrintTitle[2] = G("示例公司");
    CPrintTitleDlg title;
    ASSERT_TRUE(title.Create(IDD_PRINT_TITLE));
    title.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&title);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("打印标题"));
    for (UINT nID : std::initializer_list<UINT>{IDC_PRINT_TITLE, IDC_PRINT_VERSION, IDC_PRINT_COMPANY, IDC_PRINT_DATE,
                                                IDC_PRINT_PROGRAMMER, IDC_PRINT_PAGE, IDC_PRINT_REMARKS, IDOK, IDCANCEL})
        EXPECT_TRUE(pDialog->rect().contains(W(title.GetDlgItem(nID))->geometry())) << nID;
    // The page number field is shown but cannot be edited.
    EXPECT_FALSE(W(title.GetDlgItem(IDC_PRINT_PAGE))->isEnabled());
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_print_title.png"))));
    title.DestroyWindow();
    Settle();
    ResetProcessState();
}

// The destination part on the screen: the printers, then the PDF file, the file's name and its
// browse button enabled only while the file is chosen; the print dialog adds the page range.
TEST(QtPrintDialogs, ThePrintSetupAndThePrintDialogShowTheDestinations)
{
    // The virtual backend replaces the machine's printers, which makes the list below the same on
    // each machine. The previous backend is kept and put back at the end, because the virtual one
    // is a local object.
    ResetProcessState();
    ResetMessageQueue();
    CVirtualPrinter printers;
    printers.Device().strName = "Office-Laser";
    printers.AddPrinter("Lab-Inkjet");
    CPrinterBackend* pPrevious = SetPrinterBackend(&printers);
    PrinterDevice device;
    ASSERT_TRUE(GetDefaultPrinter(&device));

    CPrintSetupDialog setup(device);
    ASSERT_TRUE(setup.Create(AFX_IDD_PRINTSETUP));
    setup.ShowWindow(SW_SHOW);
    Settle();
    QWidget* pDialog = W(&setup);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("打印设置"));
    auto* pList = qobject_cast<QComboBox*>(W(setup.GetDlgItem(IDC_PRINT_DESTINATION)));
    ASSERT_NE(pList, nullptr);
    // Two printers and the PDF entry make three; the file comes last, at index 2, and the default
    // printer is selected at the start.
    ASSERT_EQ(pList->count(), 3);
    EXPECT_EQ(pList->itemText(0), QStringLiteral("Office-Laser"));
    EXPECT_EQ(pList->itemText(1), QStringLiteral("Lab-Inkjet"));
    EXPECT_EQ(pList->itemText(2), QString::fromUtf8("PDF 文件"));
    EXPECT_EQ(pList->currentText(), QStringLiteral("Office-Laser"));
    auto* pName = qobject_cast<QLineEdit*>(W(setup.GetDlgItem(IDC_PRINT_FILE_NAME)));
    ASSERT_NE(pName, nullptr);
    EXPECT_FALSE(pName->isEnabled());
    for (UINT nID : std::initializer_list<UINT>{IDC_PRINT_DESTINATION, IDC_PRINT_FILE_NAME, IDC_PRINT_BROWSE, IDOK,
                                                IDCANCEL})
        EXPECT_TRUE(pDialog->rect().contains(W(setup.GetDlgItem(nID))->geometry())) << nID;
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_print_setup.png"))));
    // The user chooses the file: its name and the browse button come alive.
    pList->setCurrentIndex(2);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so the signal is emitted
    // by hand to make the dialog react as it would to a user.
    emit pList->activated(2);
    Settle();
    EXPECT_TRUE(pName->isEnabled());
    EXPECT_TRUE(W(setup.GetDlgItem(IDC_PRINT_BROWSE))->isEnabled());
    setup.SetDlgItemText(IDC_PRINT_FILE_NAME, "/home/user/list.pdf");
    Settle();
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_print_setup_file.png"))));
    setup.DestroyWindow();
    Settle();

    // The same device is passed on, together with the page range 1 to 7.
    CPrintDialog print(device, 1, 7);
    ASSERT_TRUE(print.Create(AFX_IDD_PRINT));
    print.ShowWindow(SW_SHOW);
    Settle();
    pDialog = W(&print);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("打印"));
    for (UINT nID : std::initializer_list<UINT>{IDC_PRINT_DESTINATION, IDC_PRINT_FILE_NAME, IDC_PRINT_BROWSE,
                                                IDC_PRINT_ALL, IDC_PRINT_RANGE, IDC_PRINT_FROM, IDC_PRINT_TO, IDOK,
                                                IDCANCEL})
        EXPECT_TRUE(pDialog->rect().contains(W(print.GetDlgItem(nID))->geometry())) << nID;
    EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_print_dialog.png"))));
    print.DestroyWindow();
    Settle();
    // Done after both dialogs are destroyed and before the virtual printers go out of scope.
    SetPrinterBackend(pPrevious);
    ResetProcessState();
}
}  // namespace
