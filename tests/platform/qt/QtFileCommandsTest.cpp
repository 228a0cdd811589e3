// File Open and Save As on the screen: the series' filters as the user reads them, and a name
// typed without extension that File Open completes by the filter chosen.
#include <gtest/gtest.h>

#include <QAbstractProxyModel>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <filesystem>

#include "app/MainFrame.h"
#include "state/ParamFile.h"
#include "res/Resource.h"
#include "QtProgramTest.h"

namespace {
using QtFileCommandsTest = QtProgramTest;

TEST_F(QtFileCommandsTest, FileOpenShowsTheSeriesFiltersAndCompletesANameWithoutExtension)
{
    CFrameWnd* pMain = Start();
    ASSERT_NE(pMain, nullptr);
    g_strSeries = "4600KR";
    g_strModel = "QXWKLPZC0005UW";
    const std::string pump = m_dir + "/pump.KR2";
    ASSERT_EQ(CParamFile::Write(pump, DOC_PARAMETERS), 1);
    std::filesystem::create_directory(m_dir + "/folder");
    CloseDocumentFile();
    g_strDocPath.clear();
    g_strDocTitle.clear();

    QStringList filters;
    bool bShown = false;
    QTimer::singleShot(0, [&] {
        QFileDialog* pDialog = CQtScreen::Get()->CurrentFileDialog();
        ASSERT_NE(pDialog, nullptr);
        bShown = true;
        filters = pDialog->nameFilters();
        pDialog->setDirectory(QString::fromStdString(m_dir));
        pDialog->setViewMode(QFileDialog::Detail);
        Settle();
        // The sizes, kinds and dates that Qt formats are in the program's language, as shown.
        auto* pFiles = pDialog->findChild<QFileSystemModel*>();
        QAbstractProxyModel* pShown = pDialog->proxyModel();
        ASSERT_NE(pFiles, nullptr);
        ASSERT_NE(pShown, nullptr);
        const QFileInfo info(QString::fromStdString(pump));
        const QModelIndex file = pShown->mapFromSource(pFiles->index(info.filePath()));
        const QModelIndex folder = pShown->mapFromSource(pFiles->index(QString::fromStdString(m_dir + "/folder")));
        for (int i = 0; i < 200 && pShown->data(file.siblingAtColumn(3)).toString().isEmpty(); ++i)
            Settle();
        const QLocale chinese(QLocale::Chinese, QLocale::China);
        EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
        EXPECT_EQ(pShown->data(file.siblingAtColumn(3)).toString(), chinese.toString(info.lastModified(), QLocale::ShortFormat));
        EXPECT_EQ(pShown->data(file.siblingAtColumn(1)).toString(), chinese.formattedDataSize(info.size()));
        EXPECT_EQ(pShown->data(folder.siblingAtColumn(2)).toString(), QString::fromUtf8("文件夹"));
        EXPECT_TRUE(pDialog->grab().save(TestPicture(QStringLiteral("qt_file_open.png"))));
        // The user types "pump", a name of no file: File Open adds the parameter files' extension.
        auto* pName = pDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(pName, nullptr);
        pName->setText(QStringLiteral("pump"));
        QMetaObject::invokeMethod(pDialog, "accept");
        if (pDialog->isVisible()) {
            ADD_FAILURE() << "the dialog did not take the name";
            pDialog->reject();
        }
    });
    pMain->SendMessage(WM_COMMAND, ID_FILE_OPEN);
    Settle();
    EXPECT_TRUE(bShown);
    EXPECT_EQ(filters, QStringList({QStringLiteral("4600KR Files (*.KR2)"), QStringLiteral("compare file (*.mkr)")}));
    EXPECT_EQ(g_strDocPath, pump);
    EXPECT_EQ(g_strModel, "QXWKLPZC0005UW");

    // Save As: the one filter of the series' parameter files, the document's name proposed.
    QString saveFilter;
    QTimer::singleShot(0, [&] {
        QFileDialog* pDialog = CQtScreen::Get()->CurrentFileDialog();
        ASSERT_NE(pDialog, nullptr);
        saveFilter = pDialog->nameFilters().join(QLatin1Char('|'));
        pDialog->reject();
    });
    pMain->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    Settle();
    EXPECT_EQ(saveFilter, QStringLiteral("4600KR Files(*.KR2)"));
}
}  // namespace
