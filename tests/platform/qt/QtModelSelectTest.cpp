// The model selection of File New on the screen: its lists, the sheet following the user's
// choice, and a picture of it with a sheet shown.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTimer>
#include <QtTest/QTest>

#include "app/ProcessState.h"
#include "state/DocumentState.h"
#include "model/ModelSelectDlg.h"
#include "platform/qt/QtText.h"
#include "res/Resource.h"
#include "QtTestSupport.h"

namespace {

// What a label shows, as plain text.
QString Shown(QLabel* pLabel)
{
    if (pLabel->textFormat() != Qt::RichText)
        return pLabel->text();
    QTextDocument document;
    document.setHtml(pLabel->text());
    return document.toPlainText();
}

// Whether the box shows its current item whole.
bool ShowsItemWhole(QComboBox* pBox)
{
    QStyleOptionComboBox option;
    option.initFrom(pBox);
    const QRect field = pBox->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, pBox);
    return pBox->fontMetrics().horizontalAdvance(pBox->currentText()) + 2 <= field.width();
}

// The user picks item index of a drop-down list.
void Choose(QComboBox* pBox, int index)
{
    pBox->setCurrentIndex(index);
    emit pBox->activated(index);
    Settle();
}

TEST(QtModelSelect, TheSheetFollowsTheUsersChoiceOnTheScreen)
{
    ResetProcessState();
    ResetMessageQueue();
    CModelSelectDlg dlg;
    bool bChecked = false;
    QTimer::singleShot(0, [&] {
        QWidget* pDialog = W(&dlg);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(pDialog->windowTitle(), QString::fromUtf8("机种选择"));
        auto* pSeries = qobject_cast<QComboBox*>(W(dlg.GetDlgItem(IDC_SERIES_LIST)));
        auto* pModel = qobject_cast<QComboBox*>(W(dlg.GetDlgItem(IDC_MODEL_LIST)));
        auto* pSheet = qobject_cast<QLabel*>(W(dlg.GetDlgItem(IDC_MODEL_SHEET)));
        ASSERT_TRUE(pSeries && pModel && pSheet);
        ASSERT_EQ(pSeries->count(), 4);
        EXPECT_EQ(pSeries->currentText(), QStringLiteral("4600VT"));
        EXPECT_EQ(pModel->count(), 8);
        EXPECT_EQ(Shown(pSheet), ToQt(dlg.BuildModelSheet("4600VT", 0)));

        Choose(pSeries, 1);
        EXPECT_EQ(pModel->count(), 25);
        EXPECT_EQ(pModel->currentText(), QStringLiteral("QXWKLPZC0001UW"));
        Choose(pModel, 10);
        const QString sheet = Shown(pSheet);
        EXPECT_EQ(sheet, ToQt(dlg.BuildModelSheet("4600KR", 10)));
        EXPECT_TRUE(sheet.startsWith(QString::fromUtf8("模式: QXWKLPZC0040UW\n最大适用马达: 30 KW\n")));
        EXPECT_TRUE(sheet.contains(QString::fromUtf8("输入频率: 50/60(±5%) Hz\n")));
        EXPECT_TRUE(sheet.endsWith(QString::fromUtf8("最小遮断时间: 1.0 s")));
        // All nine lines inside the sunken sheet above the frame, the series and the model whole.
        EXPECT_GE(pSheet->height(), pSheet->sizeHint().height());
        EXPECT_EQ(pSheet->frameShadow(), QFrame::Sunken);
        EXPECT_TRUE(ShowsItemWhole(pSeries));
        EXPECT_TRUE(ShowsItemWhole(pModel));

        // For a look at the layout and the Chinese texts (not compared: fonts differ by machine).
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_model_select.png"))));
        bChecked = true;
        QTest::mouseClick(W(dlg.GetDlgItem(IDOK)), Qt::LeftButton);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(g_strSeries, "4600KR");
    EXPECT_EQ(g_strModel, "QXWKLPZC0040UW");
    ResetProcessState();
}

}  // namespace
