#include "platform/qt/QtText.h"

#include <algorithm>

#include "platform/sys/Gbk.h"

QString ToQt(const std::string& gbk)
{
    // GBK's single bytes are ASCII: a text of those alone reads the same without the converter
    // (most of the program's texts: codes, numbers, station addresses).
    if (std::all_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return QString::fromLatin1(gbk.data(), qsizetype(gbk.size()));
    return QString::fromStdString(GbkToUtf8(gbk));
}

std::string FromQt(const QString& text)
{
    return Utf8ToGbk(text.toStdString());
}

QString WithoutMnemonic(const std::string& gbk)
{
    std::string out;
    for (size_t i = 0; i < gbk.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(gbk[i]);
        if (c >= 0x81 && c <= 0xFE && i + 1 < gbk.size()) {
            out += gbk[i];
            out += gbk[++i];
        } else if (c == '&') {
            if (i + 1 < gbk.size() && gbk[i + 1] == '&')
                out += gbk[++i];
        } else {
            out += gbk[i];
        }
    }
    return ToQt(out);
}

int QtLengthOfGbkPrefix(const std::string& gbk, int nBytes)
{
    if (nBytes <= 0)
        return 0;
    return int(ToQt(gbk.substr(0, std::min(size_t(nBytes), gbk.size()))).size());
}
