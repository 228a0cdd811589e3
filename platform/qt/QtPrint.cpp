// Printing and the print preview on Qt.
#include "platform/qt/QtPrint.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/WinApp.h"
#include "platform/gdi/FontMetrics.h"
#include "platform/gdi/PreviewWnd.h"
#include "platform/qt/QtScreen.h"
#include "platform/qt/QtText.h"
#include "platform/qt/mirrors/QtMirror.h"
#include "platform/qt/mirrors/QtMirrors.h"
#include "platform/sys/Gbk.h"

namespace {
// Paper around the page in the preview, in pixels, and the zoom steps over "the whole page".
constexpr int kPreviewMargin = 12;
constexpr double kZoomSteps[CPreviewWnd::ZOOM_LEVELS] = {1.0, 2.0, 3.5};

// Each run is drawn in its own face and squeezed or stretched to the recorded width. A run
// measuring 50 units in the replay font but recorded 60 wide gets a horizontal scale of 60 / 50 =
// 1.2, while its height stays as it is.
void DrawText(QPainter& painter, const CRecordedItem& item)
{
    // The record's y runs up; the painter's down. The baseline is the ascent below the box's top.
    const double baseline = -item.nTop + item.nAscent;
    for (const TextRun& run : SplitTextRuns(item.font, item.text)) {
        const bool bChinese = run.kind == TextRun::Double;
        // A stray run is not passed to ToQt; one replacement character stands in for it, fitted to
        // the run's width like other text.
        const QString text = run.kind == TextRun::Stray ? QString(QChar(0xFFFD)) : ToQt(run.bytes);
        const QFont font = ReplayFont(item.font, bChinese);
        const double natural = QFontMetricsF(font).horizontalAdvance(text);
        // A zero natural width would be a division by zero below. Skipping the run doesn't shift
        // the next one, since each is placed by its own dLeft.
        if (natural <= 0 || run.dWidth <= 0)
            continue;
        painter.save();
        // Translated before scaling, so that the stretch applies to the glyphs and not to the
        // run's position.
        painter.translate(item.nLeft + run.dLeft, baseline);
        painter.scale(run.dWidth / natural, 1.0);
        painter.setFont(font);
        painter.drawText(QPointF(0, 0), text);
        painter.restore();
    }
}

// The page widget of the preview: grey around the sheet, the sheet white, the record on it.
class CPreviewPageWidget : public QWidget {
public:
    // Keeps the handle rather than the page pointer: each use looks the window up again and has a
    // fallback for when no preview page is found.
    CPreviewPageWidget(HWND hWnd, QWidget* pParent) : QWidget(pParent), m_hWnd(hWnd) {}

    // Pixels per 0.1 mm at the page window's zoom.
    double Scale() const
    {
        auto* pPage = dynamic_cast<CPreviewPage*>(CWnd::FromHandle(m_hWnd));
        if (!pPage)
            return 0.1;
        CRect client;
        pPage->GetClientRect(&client);
        const PrinterDevice& device = pPage->GetDevice();
        const double cx = std::max(1, device.nPaperWidthMM) * 10.0;
        const double cy = std::max(1, device.nPaperHeightMM) * 10.0;
        // The tighter direction decides, so the whole sheet fits. A 444 x 618 client and 210 x 297
        // mm paper give 420 / 2100 = 0.2 and 594 / 2970 = 0.2. The floor of 0.02 keeps the scale
        // positive when the client is smaller than the margins.
        const double fit = std::max(0.02, std::min((client.Width() - 2 * kPreviewMargin) / cx,
                                                   (client.Height() - 2 * kPreviewMargin) / cy));
        return fit * kZoomSteps[std::clamp(pPage->GetZoom(), 0, int(CPreviewWnd::ZOOM_LEVELS) - 1)];
    }

    QSize SheetSize() const
    {
        auto* pPage = dynamic_cast<CPreviewPage*>(CWnd::FromHandle(m_hWnd));
        // The size returned here is QSize's invalid -1 by -1; the margins added in Sync make it a
        // 23 by 23 pixel minimum.
        if (!pPage)
            return {};
        const double scale = Scale();
        return QSize(int(pPage->GetDevice().nPaperWidthMM * 10 * scale), int(pPage->GetDevice().nPaperHeightMM * 10 * scale));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        auto* pPage = dynamic_cast<CPreviewPage*>(CWnd::FromHandle(m_hWnd));
        if (!pPage)
            return;
        const PrinterDevice& device = pPage->GetDevice();
        const QSize sheet = SheetSize();
        // Centred while the widget has room, otherwise held at the margin. A 420 pixel sheet in a
        // widget 600 wide starts at (600 - 420) / 2 = 90.
        const QPoint corner(std::max(kPreviewMargin, (width() - sheet.width()) / 2),
                            std::max(kPreviewMargin, (height() - sheet.height()) / 2));
        // The shadow goes down first; the white sheet then covers all of it but a strip of 3
        // pixels at the right and bottom.
        painter.fillRect(QRect(corner + QPoint(3, 3), sheet), QColor(64, 64, 64));
        painter.fillRect(QRect(corner, sheet), Qt::white);
        if (const CRecordedPage* pRecord = pPage->GetPage()) {
            const double scale = Scale();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // This shift is still in pixels, so the offset is scaled by hand: 5 mm at scale 0.2 is
            // 5 * 10 * 0.2 = 10 pixels. The scaling that follows sets the 0.1 mm unit ReplayPage
            // works in.
            painter.translate(corner.x() + device.nOffsetXMM * 10 * scale, corner.y() + device.nOffsetYMM * 10 * scale);
            painter.scale(scale, scale);
            ReplayPage(painter, *pRecord, device, true);
        }
    }

private:
    HWND m_hWnd;
};

class CPreviewPageMirror : public CQtMirror {
public:
    using CQtMirror::CQtMirror;

    void Sync(WndChange change) override
    {
        CQtMirror::Sync(change);
        // The pointer is null until CreateWidget has run, and again once Qt has deleted the sheet.
        if (!m_pSheet)
            return;
        const QSize sheet = m_pSheet->SheetSize();
        // The minimum size is what makes zooming scroll: the area stretches the sheet widget to
        // its viewport but not below this minimum, and shows scroll bars when it is larger.
        m_pSheet->setMinimumSize(sheet + QSize(2 * kPreviewMargin, 2 * kPreviewMargin));
        m_pSheet->update();
    }

protected:
    QWidget* CreateWidget(QWidget* pParent) override
    {
        auto* pArea = new QScrollArea(pParent);
        pArea->setFrameShape(QFrame::NoFrame);
        pArea->setWidgetResizable(true);
        pArea->setAlignment(Qt::AlignCenter);
        m_pSheet = new CPreviewPageWidget(m_hWnd, pArea);
        // The area takes ownership of the sheet here and deletes it along with itself; the
        // QPointer member then clears.
        pArea->setWidget(m_pSheet);
        return pArea;
    }

private:
    QPointer<CPreviewPageWidget> m_pSheet;
};

bool ReplayPages(QPagedPaintDevice& device, QPainter& painter, const PrinterDevice& printer,
                 const std::vector<CRecordedPage>& pages, double dpi)
{
    // Beginning the painter has already opened the first page, so newPage is called from the
    // second on; calling it for the first would put out a blank sheet.
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        // Saved and restored for each page, or the scale of one page would multiply into the next.
        painter.save();
        // The painter starts at the sheet's corner; the record at the printable area's.
        painter.scale(dpi / 254.0, dpi / 254.0);
        // An inch is 254 units of 0.1 mm, so at 1200 dpi a unit is about 4.72 dots. Coming after
        // the scale, this shift is in those units: 5 mm is 50 units, about 236 dots.
        painter.translate(printer.nOffsetXMM * 10.0, printer.nOffsetYMM * 10.0);
        ReplayPage(painter, pages[i], printer, false);
        painter.restore();
    }
    return true;
}
}  // namespace

QFont ReplayFont(const LOGFONT& lf, bool bChinese)
{
    QFont font;
    if (bChinese)
        font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC")});
    else if (IsMonoFace(lf))
        font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier New")});
    else
        font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    // The pixel size counts in the painter's units of 0.1 mm, not device dots. Qt refuses a size
    // of zero or less, hence the lower bound.
    font.setPixelSize(std::max(1, FontCharHeight(lf)));
    // The Chinese face has no bold of its own: the PDF writer would draw it plain and the screen
    // smeared, so it is plain everywhere.
    font.setWeight(lf.lfWeight >= 600 && !bChinese ? QFont::Bold : QFont::Normal);
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    // With kerning and hinting off, advances don't depend on letter pairs or the pixel grid, so
    // the width DrawText measures holds at the painter's scale too.
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void ReplayPage(QPainter& painter, const CRecordedPage& page, const PrinterDevice& device, bool bScreen)
{
    painter.save();
    painter.setClipRect(QRectF(0, 0, device.nHorzSizeMM * 10.0, device.nVertSizeMM * 10.0));
    QPen pen(Qt::black);
    pen.setWidthF(bScreen ? 0.0 : 1.0);  // a screen pixel, or 0.1 mm on paper
    // Square caps reach half a pen width past the ends, so lines meeting at a corner leave no
    // notch.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    for (const CRecordedItem& item : page.items) {
        // The record's y is negated here as in DrawText: a line at y = -150 lands 150 units, or 15
        // mm, below the top of the printable area.
        if (item.kind == CRecordedItem::Line)
            painter.drawLine(QPointF(item.x, -item.y), QPointF(item.x2, -item.y2));
        else
            DrawText(painter, item);
    }
    painter.restore();
}

std::string PrintFileTarget()
{
    // A variable set to an empty text counts as unset, so the settings' entry still gets its turn.
    if (const char* env = std::getenv("PARVITUNE_PRINT_FILE"); env && *env)
        return env;
    if (CWinApp* pApp = AfxGetApp()) {
        if (auto path = pApp->GetSettingsStore().Get("Print", "File"); path && !path->empty())
            return *path;
    }
    return {};
}

// strPath keeps the path's own bytes for opening the file, while strName is a GBK copy. bFile is
// what sends PrintPages to WritePdf.
PrinterDevice PdfFileDevice(const std::string& path)
{
    PrinterDevice device;
    device.bFile = TRUE;
    device.strPath = path;
    device.strName = Utf8ToGbk(path);
    return device;  // the defaults: A4, 200 x 287 mm, 5 mm in from the corner
}

// The system's text for an error number, as the user's locale gives it (GBK).
static std::string SystemReason(int nError)
{
    return FromQt(QString::fromLocal8Bit(std::strerror(nError)));
}

bool WriteFileInPlace(const std::string& path, const char* pData, size_t nSize, std::string* pstrError)
{
    auto fail = [pstrError](int nError) {
        if (pstrError)
            *pstrError = SystemReason(nError);
        return false;
    };
    if (path.empty())
        return fail(ENOENT);
    // A file nobody may write is left alone, also by a user who could override its permissions.
    struct stat st {};
    // Mode 0444 is refused here, 0644 goes on. A failing stat is no error yet: the file may simply
    // not exist, and open gives the reason if there is another.
    if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)))
        return fail(EACCES);
    // Opened without emptying it: until the room is taken the file keeps what it held.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes the first open succeed only for a new file. That tells the failure paths below
    // whether the file is theirs to remove; one that was there before is not unlinked.
    const bool bCreated = fd >= 0;
    if (fd < 0 && errno == EEXIST)
        fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(errno);
    // The error number is passed by value, so it is read before close and unlink can change errno.
    auto give_up = [&](int nError) {
        close(fd);
        if (bCreated)
            unlink(path.c_str());
        return fail(nError);
    };
    struct stat fst {};
    if (fstat(fd, &fst) != 0)
        return give_up(errno);
    // Pipes and devices have no room to reserve and no length to cut, so both steps are kept to
    // regular files. The reservation leaves the file's size unchanged, and a file system that
    // doesn't support it goes straight on to writing.
    const bool bRegular = S_ISREG(fst.st_mode);
    // A full disk (or a quota, a size limit) refuses the room before anything is overwritten.
    if (bRegular && nSize > 0 && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(nSize)) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        return give_up(errno);
    // A write may take less than it was given: of 10000 bytes it may take 4096, and the next round
    // offers the remaining 5904.
    for (size_t nDone = 0; nDone < nSize;) {
        const ssize_t n = write(fd, pData + nDone, nSize - nDone);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno and would keep the loop running forever, so it is
        // reported as an I/O error.
        if (n <= 0)
            return give_up(n < 0 ? errno : EIO);
        nDone += size_t(n);
    }
    // Cuts the rest of a longer old file: 300 bytes written over 500 would otherwise leave 200 old
    // ones at the end.
    if (bRegular && ftruncate(fd, off_t(nSize)) != 0)
        return give_up(errno);
    // Brings out write errors the system has put off until now. EINVAL and EROFS mean that the
    // target can't be synced, as with a pipe, and don't count as failure.
    if (fsync(fd) != 0 && errno != EINVAL && errno != EROFS)
        return give_up(errno);
    // Doesn't go through give_up: Linux releases the descriptor even when close fails, and a
    // second close could hit one opened elsewhere meanwhile.
    if (close(fd) != 0) {
        const int nError = errno;
        if (bCreated)
            unlink(path.c_str());
        return fail(nError);
    }
    return true;
}

bool WritePdf(const PrinterDevice& device, const std::string& strDocName, const std::vector<CRecordedPage>& pages,
              std::string* pstrError)
{
    // Made in memory first: what goes wrong on the way to the file is the system's to say.
    QByteArray bytes;
    {
        // The inner block ends the painter, writer and buffer before the bytes are read. A failure
        // inside it returns false without touching *pstrError.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        constexpr int kDpi = 1200;
        writer.setResolution(kDpi);
        // Zero margins put the painter's origin at the sheet's corner, where ReplayPages expects
        // it; the record's own offset is added there.
        writer.setPageLayout(QPageLayout(QPageSize(QSizeF(device.nPaperWidthMM, device.nPaperHeightMM), QPageSize::Millimeter),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        writer.setTitle(ToQt(strDocName));
        writer.setCreator(QStringLiteral("Parvitune"));
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        const bool bDone = ReplayPages(writer, painter, device, pages, kDpi);
        // end() stands first in the condition so that it runs even when a page failed.
        if (!painter.end() || !bDone)
            return false;
    }
    return WriteFileInPlace(device.strPath, bytes.constData(), size_t(bytes.size()), pstrError);
}

namespace {
// A CUPS destination as a device: its paper and the printable area on it.
PrinterDevice DeviceOf(const QPrinterInfo& info)
{
    QPrinter printer(info, QPrinter::HighResolution);
    const QPageLayout layout = printer.pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    PrinterDevice device;
    device.strName = FromQt(info.printerName());
    device.nPaperWidthMM = int(std::lround(full.width()));
    device.nPaperHeightMM = int(std::lround(full.height()));
    // The printable size is cut down, not rounded, so it doesn't exceed what the printer reports:
    // 201.6 mm becomes 201, while a paper width of 209.9 becomes 210.
    device.nHorzSizeMM = int(paint.width());
    device.nVertSizeMM = int(paint.height());
    device.nOffsetXMM = int(std::lround(paint.left()));
    device.nOffsetYMM = int(std::lround(paint.top()));
    return device;
}
}  // namespace

BOOL CQtPrinterBackend::GetDefaultPrinter(PrinterDevice* pDevice)
{
    // A file target wins before the system is asked, so this works without a printer. *pDevice is
    // written only when the result is TRUE.
    if (const std::string path = PrintFileTarget(); !path.empty()) {
        *pDevice = PdfFileDevice(path);
        return TRUE;
    }
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return FALSE;
    *pDevice = DeviceOf(info);
    return TRUE;
}

std::vector<std::string> CQtPrinterBackend::GetPrinterNames()
{
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        names.push_back(FromQt(name));
    return names;
}

BOOL CQtPrinterBackend::GetPrinter(const std::string& strName, PrinterDevice* pDevice)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(strName));
    if (info.isNull())
        return FALSE;
    *pDevice = DeviceOf(info);
    return TRUE;
}

BOOL CQtPrinterBackend::PrintPages(const PrinterDevice& device, const std::string& strDocName,
                                   const std::vector<CRecordedPage>& pages, std::string* pstrError)
{
    if (device.bFile)
        return WritePdf(device, strDocName, pages, pstrError);
    // A device carries just the printer's name, so the printer is looked up again and may have
    // gone since it was chosen.
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQt(device.strName));
    if (info.isNull()) {
        if (pstrError)
            *pstrError = Utf8ToGbk("系统中已没有这台打印机。");
        return FALSE;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    // Moves the origin to the paper's corner. Without it Qt would start at the printable area and
    // ReplayPages would add the offset a second time.
    printer.setFullPage(true);
    printer.setDocName(ToQt(strDocName));
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (pstrError)
            *pstrError = Utf8ToGbk("打印机不接受打印作业。");
        return FALSE;
    }
    const bool bDone = ReplayPages(printer, painter, device, pages, printer.resolution());
    return painter.end() && bDone;
}

std::unique_ptr<CQtMirror> MakePreviewMirror(CQtScreen& screen, CWnd* pWnd)
{
    if (dynamic_cast<CPreviewPage*>(pWnd))
        return std::make_unique<CPreviewPageMirror>(screen, pWnd);
    return nullptr;
}
