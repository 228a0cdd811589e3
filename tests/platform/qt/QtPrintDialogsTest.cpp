// The print options and the print title on the screen: every box and edit inside its dialog, the
// 4600VT options with their two boxes; pictures of them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <initializer_list>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "print/PrintOptionsDlg.h"
#include "print/PrintTitleDlg.h"
#include "QtTestSupport.h"
#include "res/Resource.h"

namespace {
TEST(QtPrintDialogs, TheOptionsAndTheTitleFitTheirDialogs)
{
    ResetProcessState();
    ResetMessageQueue();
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
        for (UINT nID : std::initializer_list<UINT>{IDC_GROUP_SN, IDC_GROUP_ON, IDC_PRINT_TITLE_BOX, IDOK, IDCANCEL})
            EXPECT_TRUE(pDialog->rect().contains(W(dlg.GetDlgItem(nID))->geometry())) << nID;
        EXPECT_EQ(W(dlg.GetDlgItem(IDC_GROUP_ON))->isVisible(), g_strSeries == "4700HL");
        const QString name = QStringLiteral("qt_print_options_%1.png").arg(QString::fromUtf8(series));
        EXPECT_TRUE(pDialog->grab().save(name));
        dlg.DestroyWindow();
        Settle();
    }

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
    EXPECT_FALSE(W(title.GetDlgItem(IDC_PRINT_PAGE))->isEnabled());
    EXPECT_TRUE(pDialog->grab().save(QStringLiteral("qt_print_title.png")));
    title.DestroyWindow();
    Settle();
    ResetProcessState();
}
}  // namespace
