#include "platform/sys/Gbk.h"

#include <cerrno>
#include <iconv.h>

namespace {
std::string Convert(std::string_view in, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(in);
    std::string out;
    out.resize(in.size() * 4 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    while (srcLeft > 0) {
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG) {
            size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
            continue;
        }
        // An invalid or cut-off sequence: one byte becomes '?', then go on.
        if (dstLeft == 0) {
            size_t used = size_t(dst - out.data());
            out.resize(out.size() * 2);
            dst = out.data() + used;
            dstLeft = out.size() - used;
        }
        *dst++ = '?';
        --dstLeft;
        ++src;
        --srcLeft;
    }
    out.resize(size_t(dst - out.data()));
    iconv_close(cd);
    return out;
}
}  // namespace

std::string GbkToUtf8(std::string_view gbk)
{
    return Convert(gbk, "GBK", "UTF-8");
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return Convert(utf8, "UTF-8", "GBK");
}
